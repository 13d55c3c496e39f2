// The headless backend's events: those the tests inject, delivered in order; with none left, a
// wait runs the virtual clock to its deadline at once.

#include <deque>

#include "platform/backend/events.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/headless_internal.h"

namespace {

struct PendingEvent {
  backend::EventKind kind;
  std::uint32_t virtualKey;
};

std::deque<PendingEvent>& Pending() {
  static std::deque<PendingEvent> events;
  return events;
}

}  // namespace

namespace backend {

WaitResult WaitEvent(std::int64_t deadline, Event& out) {
  auto& events = Pending();
  if (!events.empty()) {
    const PendingEvent next = events.front();
    events.pop_front();
    out = Event{next.kind, headless::internal::MainHandle(), next.virtualKey};
    return WaitResult::GotEvent;
  }
  if (deadline < 0) return WaitResult::Idle;
  headless::AdvanceClockTo(deadline);
  return WaitResult::Timeout;
}

}  // namespace backend

namespace headless {

void PushKeyDown(std::uint32_t virtualKey) {
  Pending().push_back({backend::EventKind::KeyDown, virtualKey});
}
void PushKeyUp(std::uint32_t virtualKey) { Pending().push_back({backend::EventKind::KeyUp, virtualKey}); }
void PushCloseRequest() { Pending().push_back({backend::EventKind::CloseRequest, 0}); }
bool HasPendingEvents() { return !Pending().empty(); }

void internal::ResetEvents() { Pending().clear(); }

}  // namespace headless
