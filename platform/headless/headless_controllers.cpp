// The headless backend's game controllers: those plugged in as their events are delivered, and a
// record of the rumbles asked of them.

#include <deque>
#include <map>

#include "platform/backend/controllers.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/headless_internal.h"

namespace {

struct ControllersState {
  std::map<int, bool> plugged;  // device: whether it has motors
  std::deque<headless::RumbleRecord> rumbles;
};

ControllersState& State() {
  static ControllersState state;
  return state;
}

}  // namespace

namespace backend {

void RumbleControllers(std::uint16_t lowFrequency, std::uint16_t highFrequency,
                       std::uint32_t durationMs) {
  for (const auto& [device, rumble] : State().plugged) {
    if (rumble) State().rumbles.push_back({device, lowFrequency, highFrequency, durationMs});
  }
}

}  // namespace backend

namespace headless {

const std::deque<RumbleRecord>& Rumbles() { return State().rumbles; }

namespace internal {

void ResetControllers() { State() = ControllersState{}; }
void ForgetRumbleRecords() { State().rumbles.clear(); }
void ControllerPlugged(int device, bool rumble) { State().plugged[device] = rumble; }
void ControllerPulled(int device) { State().plugged.erase(device); }

}  // namespace internal

}  // namespace headless
