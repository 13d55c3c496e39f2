// The headless backend's message boxes: recorded, and answered from the test's queue, in which a
// press of Return, Esc or the close box does what it does on a real box of those buttons; with the
// queue empty, a box answers its Return button.

#include <deque>
#include <functional>
#include <vector>

#include "platform/backend/message_box.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/headless_internal.h"

namespace {

struct Input {
  bool isKey = false;
  int button = 0;
  WMessageBoxKey key = WMessageBoxKey::Return;
};

struct BoxState {
  std::deque<Input> inputs;
  std::deque<headless::MessageBoxRecord> boxes;
  std::string failure;
  std::function<void(const headless::MessageBoxRecord&)> observer;
};

BoxState& State() {
  static BoxState state;
  return state;
}

// The button set and the default button the portable code asked for, read back from the buttons.
void Describe(const std::vector<backend::MessageBoxButton>& buttons,
              headless::MessageBoxRecord& record) {
  for (int set = 0; set <= static_cast<int>(WMessageButtons::RetryCancel); ++set) {
    const WMessageBoxRules rules = WMessageBoxRulesFor(static_cast<WMessageButtons>(set), 0);
    bool same = rules.buttons.size() == buttons.size();
    for (std::size_t i = 0; same && i < buttons.size(); ++i)
      same = rules.buttons[i].id == buttons[i].id;
    if (same) record.buttons = static_cast<WMessageButtons>(set);
  }
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    record.labels.push_back(buttons[i].label);
    if (buttons[i].returnKey) record.defaultButton = i;
    if (buttons[i].escapeKey) record.escapeButton = buttons[i].id;
  }
}

}  // namespace

namespace backend {

int MessageBox(WindowHandle, const std::string& textUtf8, const std::string& captionUtf8,
               const std::vector<MessageBoxButton>& buttons, WMessageIcon icon,
               std::string& error) {
  auto& state = State();
  if (!state.failure.empty()) {
    error = state.failure;
    return kMessageBoxFailed;
  }
  headless::MessageBoxRecord record{textUtf8, captionUtf8, WMessageButtons::Ok, icon, 0};
  Describe(buttons, record);
  state.boxes.push_back(record);
  if (state.observer) state.observer(state.boxes.back());
  auto pressing = [&](bool MessageBoxButton::*flag) {
    for (const MessageBoxButton& button : buttons) {
      if (button.*flag) return button.id;
    }
    return 0;
  };
  while (!state.inputs.empty()) {
    const Input input = state.inputs.front();
    state.inputs.pop_front();
    if (!input.isKey) return input.button;
    switch (input.key) {
      case WMessageBoxKey::Return:
        if (const int id = pressing(&MessageBoxButton::returnKey)) return id;
        break;
      case WMessageBoxKey::Escape:
        if (const int id = pressing(&MessageBoxButton::escapeKey)) return id;
        break;  // ignored: the box stays and takes the next input
      case WMessageBoxKey::CloseBox:
        return kMessageBoxClosed;
    }
  }
  const int id = pressing(&MessageBoxButton::returnKey);
  return id ? id : buttons.empty() ? kMessageBoxClosed : buttons.front().id;
}

}  // namespace backend

namespace headless {

void QueueMessageBoxAnswer(int buttonNumber) { State().inputs.push_back({false, buttonNumber}); }
void QueueMessageBoxKey(WMessageBoxKey key) { State().inputs.push_back({true, 0, key}); }
void FailMessageBoxes(std::string reason) { State().failure = std::move(reason); }
const std::deque<MessageBoxRecord>& MessageBoxes() { return State().boxes; }
void OnMessageBox(std::function<void(const MessageBoxRecord&)> observer) {
  State().observer = std::move(observer);
}

void internal::ResetMessageBoxes() { State() = BoxState{}; }
void internal::ForgetMessageBoxRecords() { State().boxes.clear(); }

}  // namespace headless
