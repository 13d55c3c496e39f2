// The headless backend's message boxes: recorded, and answered from the test's queue or with
// their default button.

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/backend/message_box.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/headless_internal.h"

namespace {

struct BoxState {
  std::deque<int> answers;
  std::deque<headless::MessageBoxRecord> boxes;
};

BoxState& State() {
  static BoxState state;
  return state;
}

int DefaultAnswer(WMessageButtons buttons, int defaultButton) {
  static const std::vector<int> kButtons[] = {
      {1}, {1, 2}, {3, 4, 5}, {6, 7, 2}, {6, 7}, {4, 2},
  };
  const auto& set = kButtons[static_cast<int>(buttons)];
  return set[std::clamp(defaultButton, 0, static_cast<int>(set.size()) - 1)];
}

}  // namespace

namespace backend {

int MessageBox(WindowHandle, const std::string& textUtf8, const std::string& captionUtf8,
               WMessageButtons buttons, WMessageIcon icon, int defaultButton) {
  auto& state = State();
  state.boxes.push_back({textUtf8, captionUtf8, buttons, icon, defaultButton});
  if (state.answers.empty()) return DefaultAnswer(buttons, defaultButton);
  const int answer = state.answers.front();
  state.answers.pop_front();
  return answer;
}

}  // namespace backend

namespace headless {

void QueueMessageBoxAnswer(int buttonNumber) { State().answers.push_back(buttonNumber); }
const std::deque<MessageBoxRecord>& MessageBoxes() { return State().boxes; }

void internal::ResetMessageBoxes() { State() = BoxState{}; }
void internal::ForgetMessageBoxRecords() { State().boxes.clear(); }

}  // namespace headless
