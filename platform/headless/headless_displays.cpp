/*
 * Keeps the list of displays and the screen saver's state in one static value, which the backend
 * calls and the test calls share. ResetDisplays replaces that value whole, so the defaults in the
 * struct are what a test starts from.
 */
#include "platform/backend/windows.h"
#include "platform/headless/HeadlessDisplays.h"
#include "platform/headless/headless_internal.h"

namespace {

const std::vector<WRect> kDefaultDisplays{{0, 0, 1920, 1080}};

struct DisplaysState {
  std::vector<WRect> displays = kDefaultDisplays;
  bool screenSaverAllowed = true;
  std::vector<bool> screenSaverChanges;
};

DisplaysState& State() {
  static DisplaysState state;
  return state;
}

std::vector<WRect>& Displays() { return State().displays; }

}  // namespace

namespace backend {

std::vector<WRect> DisplayBounds() { return Displays(); }

void AllowScreenSaver(bool allow) {
  auto& state = State();
  // After a reset, the calls false, false, true leave the entries false, true.
  if (allow == state.screenSaverAllowed) return;
  state.screenSaverAllowed = allow;
  state.screenSaverChanges.push_back(allow);
}

}  // namespace backend

namespace headless {

void SetDisplays(std::vector<WRect> displays) { Displays() = std::move(displays); }

bool ScreenSaverAllowed() { return State().screenSaverAllowed; }
const std::vector<bool>& ScreenSaverChanges() { return State().screenSaverChanges; }

namespace internal {
void ResetDisplays() { State() = DisplaysState{}; }
}  // namespace internal

}  // namespace headless
