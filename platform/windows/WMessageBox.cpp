#include "platform/windows/WMessageBox.h"

#include <cstdio>

#include "platform/backend/message_box.h"
#include "platform/windows/WWindow.h"
#include "platform/windows/internal/window_registry.h"

namespace {

using namespace message_button;

const std::vector<WMessageBoxButton>& ButtonSet(WMessageButtons buttons) {
  static const std::vector<WMessageBoxButton> kSets[] = {
      {{kOk, "OK"}},
      {{kOk, "OK"}, {kCancel, "Cancel"}},
      {{kAbort, "Abort"}, {kRetry, "Retry"}, {kIgnore, "Ignore"}},
      {{kYes, "Yes"}, {kNo, "No"}, {kCancel, "Cancel"}},
      {{kYes, "Yes"}, {kNo, "No"}},
      {{kRetry, "Retry"}, {kCancel, "Cancel"}},
  };
  const auto index = static_cast<std::size_t>(buttons);
  return index < std::size(kSets) ? kSets[index] : kSets[0];
}

// How often a box whose close box does not work is shown again before it counts as one that
// cannot be shown: only a backend that closes it by itself, over and over, gets that far.
constexpr int kMostShowings = 1000;

}  // namespace

WMessageBoxRules WMessageBoxRulesFor(WMessageButtons buttons, int defaultButton) {
  WMessageBoxRules rules;
  rules.buttons = ButtonSet(buttons);
  const int count = static_cast<int>(rules.buttons.size());
  rules.defaultIndex = defaultButton >= 0 && defaultButton < count ? defaultButton : 0;
  for (const WMessageBoxButton& button : rules.buttons) {
    if (button.id == kCancel) rules.escapeAnswer = kCancel;
  }
  if (count == 1 && rules.buttons[0].id == kOk) rules.escapeAnswer = kOk;
  return rules;
}

int WMessageBoxAnswer(const WMessageBoxRules& rules, WMessageBoxKey key) {
  return key == WMessageBoxKey::Return ? rules.DefaultAnswer() : rules.escapeAnswer;
}

int WMessageBox(WWindow* owner, const WString& text, const WString& caption,
                WMessageButtons buttons, WMessageIcon icon, int defaultButton, WMessageModality) {
  const WMessageBoxRules rules = WMessageBoxRulesFor(buttons, defaultButton);
  std::vector<backend::MessageBoxButton> shown;
  for (int i = 0; i < static_cast<int>(rules.buttons.size()); ++i) {
    const WMessageBoxButton& button = rules.buttons[i];
    shown.push_back(
        {button.id, button.label, i == rules.defaultIndex, button.id == rules.escapeAnswer});
  }
  const std::string textUtf8 = text.ToUtf8(), captionUtf8 = caption.ToUtf8();
  std::string error = "it was closed over and over without an answer";
  for (int showing = 0; showing < kMostShowings; ++showing) {
    std::string reason;
    const int pressed = backend::MessageBox(WWindowRegistry::OwnerHandle(owner), textUtf8,
                                            captionUtf8, shown, icon, reason);
    if (pressed == backend::kMessageBoxClosed) {
      if (rules.escapeAnswer != 0) return rules.escapeAnswer;
      continue;  // no working close box: the box is shown again
    }
    if (pressed != backend::kMessageBoxFailed)
      return pressed >= 1 && pressed <= 9 ? pressed : kOther;
    error = reason.empty() ? "the window system gave no reason" : reason;
    break;
  }
  std::fprintf(stderr, "message box \"%s\": %s\ncannot show the box (%s); it answers %s\n",
               captionUtf8.c_str(), textUtf8.c_str(), error.c_str(),
               rules.buttons[rules.defaultIndex].label);
  return rules.DefaultAnswer();
}
