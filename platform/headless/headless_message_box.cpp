// The headless backend's message boxes. The box is the portable code's own form; this side
// recognises it (a modal window) as it is shown, records what it shows, read from its controls,
// and, whenever the box waits with no event left, plays the test's next scripted input into it
// as real events (Return when none is left and no timer is armed either).

#include <deque>
#include <functional>
#include <vector>

#include "platform/headless/HeadlessControl.h"
#include "platform/headless/headless_internal.h"
#include "platform/windows/WInput.h"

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
  backend::WindowHandle open = 0;  // the box shown last
};

BoxState& State() {
  static BoxState state;
  return state;
}

constexpr const char* kIconNames[] = {"", "Information", "Question", "Exclamation", "Stop"};

headless::MessageBoxRecord Describe(backend::WindowHandle handle) {
  headless::MessageBoxRecord record{};
  record.window = handle;
  if (const headless::WindowRecord* window = headless::Window(handle))
    record.captionUtf8 = window->captionUtf8;
  record.icon = WMessageIcon::None;
  std::vector<std::string> names;
  for (const headless::ControlRecord& control : headless::Controls(handle)) {
    switch (control.kind) {
      case WControlKind::Label:
        record.textUtf8 = control.textUtf8;
        break;
      case WControlKind::Icon:
        for (int icon = 1; icon < static_cast<int>(std::size(kIconNames)); ++icon) {
          if (control.name == kIconNames[icon]) record.icon = static_cast<WMessageIcon>(icon);
        }
        break;
      case WControlKind::CommandButton:
        if (control.focused) record.defaultButton = static_cast<int>(names.size());
        names.push_back(control.name);
        record.labels.push_back(control.textUtf8);
        break;
      default:
        break;
    }
  }
  for (int set = 0; set <= static_cast<int>(WMessageButtons::RetryCancel); ++set) {
    const WMessageBoxRules rules = WMessageBoxRulesFor(static_cast<WMessageButtons>(set), 0);
    bool same = rules.buttons.size() == names.size();
    for (std::size_t i = 0; same && i < names.size(); ++i) same = names[i] == rules.buttons[i].name;
    if (!same) continue;
    record.buttons = static_cast<WMessageButtons>(set);
    record.escapeButton = rules.escapeAnswer;
  }
  return record;
}

// The events of one scripted input into the box; none for a button the box does not have.
std::vector<backend::Event> EventsOf(const Input& input, backend::WindowHandle box) {
  auto key = [box](backend::EventKind kind, std::uint32_t code) {
    backend::Event event{kind, box};
    event.virtualKey = code;
    return event;
  };
  if (input.isKey) {
    switch (input.key) {
      case WMessageBoxKey::Return:
        return {key(backend::EventKind::KeyDown, vk::kReturn), key(backend::EventKind::KeyUp, vk::kReturn)};
      case WMessageBoxKey::Escape:
        return {key(backend::EventKind::KeyDown, vk::kEscape), key(backend::EventKind::KeyUp, vk::kEscape)};
      case WMessageBoxKey::CloseBox:
        return {backend::Event{backend::EventKind::CloseRequest, box}};
    }
  }
  for (int set = 0; set <= static_cast<int>(WMessageButtons::RetryCancel); ++set) {
    for (const WMessageBoxButton& button :
         WMessageBoxRulesFor(static_cast<WMessageButtons>(set), 0).buttons) {
      if (button.id != input.button) continue;
      for (const headless::ControlRecord& control : headless::Controls(box)) {
        if (control.kind != WControlKind::CommandButton || control.name != button.name) continue;
        backend::Event down{backend::EventKind::MouseDown, box}, up{backend::EventKind::MouseUp, box};
        down.x = up.x = control.rect.x + control.rect.w / 2;
        down.y = up.y = control.rect.y + control.rect.h / 2;
        return {down, up};
      }
      return {};
    }
  }
  return {};
}

}  // namespace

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

const std::string& internal::MessageBoxFailure() { return State().failure; }

void internal::MessageBoxShown(backend::WindowHandle box) {
  auto& state = State();
  state.open = box;
  state.boxes.push_back(Describe(box));
  if (state.observer) state.observer(state.boxes.back());
  internal::SetFocus(box, true);
}

bool internal::FeedMessageBox(bool idle) {
  auto& state = State();
  const WindowRecord* box = Window(state.open);
  if (!box || !box->alive || !box->shown) {
    state.open = 0;
    return false;
  }
  // The user acts when the box waits: the next scripted input, or Return when none is left and
  // nothing else could happen.
  Input input{true, 0, WMessageBoxKey::Return};
  if (state.inputs.empty() && !idle) return false;
  if (!state.inputs.empty()) {
    input = state.inputs.front();
    state.inputs.pop_front();
  }
  for (const backend::Event& event : EventsOf(input, state.open)) internal::PushEvent(event);
  return true;
}

}  // namespace headless
