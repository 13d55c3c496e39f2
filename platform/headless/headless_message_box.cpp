// The headless backend's message boxes: recorded, and answered from the test's queue or with
// their default button.

#include <deque>
#include <functional>
#include <vector>

#include "platform/backend/message_box.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/headless_internal.h"

namespace {

struct BoxState {
  std::deque<int> answers;
  std::deque<headless::MessageBoxRecord> boxes;
  std::function<void(const headless::MessageBoxRecord&)> observer;
};

BoxState& State() {
  static BoxState state;
  return state;
}

int DefaultAnswer(WMessageButtons buttons, int defaultButton) {
  static const std::vector<int> kButtons[] = {
      {1}, {1, 2}, {3, 4, 5}, {6, 7, 2}, {6, 7}, {4, 2},
  };
  // A default past the last button is the first, as on the SDL backend and the window system
  // the game was made for.
  const auto& set = kButtons[static_cast<int>(buttons)];
  return defaultButton >= 0 && defaultButton < static_cast<int>(set.size()) ? set[defaultButton]
                                                                            : set[0];
}

}  // namespace

namespace backend {

int MessageBox(WindowHandle, const std::string& textUtf8, const std::string& captionUtf8,
               WMessageButtons buttons, WMessageIcon icon, int defaultButton) {
  auto& state = State();
  state.boxes.push_back({textUtf8, captionUtf8, buttons, icon, defaultButton});
  if (state.observer) state.observer(state.boxes.back());
  if (state.answers.empty()) return DefaultAnswer(buttons, defaultButton);
  const int answer = state.answers.front();
  state.answers.pop_front();
  return answer;
}

}  // namespace backend

namespace headless {

void QueueMessageBoxAnswer(int buttonNumber) { State().answers.push_back(buttonNumber); }
const std::deque<MessageBoxRecord>& MessageBoxes() { return State().boxes; }
void OnMessageBox(std::function<void(const MessageBoxRecord&)> observer) {
  State().observer = std::move(observer);
}

void internal::ResetMessageBoxes() { State() = BoxState{}; }
void internal::ForgetMessageBoxRecords() { State().boxes.clear(); }

}  // namespace headless
