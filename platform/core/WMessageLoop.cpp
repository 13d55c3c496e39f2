/*
 * Takes one item per call from three sources: the queue of posted calls, the backend's events and
 * the armed timers, with one shared state behind them. Timers enter and leave the armed list when
 * they are started and stopped, and backend events go to the installed sink. A quit is itself a
 * posted call that sets a flag; once it is set, nothing more is dispatched until the state is
 * reset.
 */
#include "platform/core/WMessageLoop.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/backend/events.h"
#include "platform/backend/time.h"
#include "platform/core/WClock.h"
#include "platform/core/internal/event_sink.h"
#include "platform/core/internal/timer_queue.h"

namespace {

struct LoopState {
  std::deque<std::function<void()>> posted;
  std::vector<WTimer*> armed;
  std::uint64_t nextSequence = 1;
  bool quitReceived = false;
  int quitCode = 0;
  WBackendEventSink sink = nullptr;
};

LoopState& State() {
  static LoopState state;
  return state;
}

void FireTimer(WTimer& timer) {
  // Disarmed first so that a handler may start the same timer again; stopping it afterwards would
  // cancel that new expiry.
  timer.Stop();
  WEventData event{WEventID::Timer};
  timer.CallEventHandlers(event);
}

void Dispatch(const backend::Event& event) {
  if (State().sink) State().sink(event);
}

}  // namespace

void WTimerQueue::Arm(WTimer& timer) {
  auto& state = State();
  // Grows with each arming: of two timers both due at 50000, the one armed first has the lower
  // number and fires first.
  timer.sequence_ = state.nextSequence++;
  state.armed.push_back(&timer);
}

void WTimerQueue::Disarm(WTimer& timer) { std::erase(State().armed, &timer); }

WTimer* WTimerQueue::Earliest() {
  WTimer* earliest = nullptr;
  for (WTimer* timer : State().armed) {
    if (!earliest || timer->dueMicros_ < earliest->dueMicros_ ||
        (timer->dueMicros_ == earliest->dueMicros_ && timer->sequence_ < earliest->sequence_)) {
      earliest = timer;
    }
  }
  return earliest;
}

void WTimerQueue::Clear() {
  // The timers outlive the list, so each is marked disarmed; otherwise a later Stop would report
  // an expiry that is gone.
  for (WTimer* timer : State().armed) timer->armed_ = false;
  State().armed.clear();
}

void WSetBackendEventSink(WBackendEventSink sink) { State().sink = sink; }

void WPostMessage(std::function<void()> message) { State().posted.push_back(std::move(message)); }

void WPostQuitMessage(int exitCode) {
  // Queued behind the calls already posted, which therefore still run before the quit takes
  // effect.
  WPostMessage([exitCode] {
    State().quitReceived = true;
    State().quitCode = exitCode;
  });
}

bool WQuitReceived() { return State().quitReceived; }
int WQuitExitCode() { return State().quitCode; }

void WResetMessageLoop() {
  WTimerQueue::Clear();
  auto& state = State();
  state.posted.clear();
  state.quitReceived = false;
  state.quitCode = 0;
}

bool WProcessNextMessage(std::int64_t deadlineMicros) {
  auto& state = State();
  if (state.quitReceived) return false;

  if (!state.posted.empty()) {
    // Moved out and popped before it runs, because the call may post more messages or reset the
    // queue.
    auto message = std::move(state.posted.front());
    state.posted.pop_front();
    message();
    return !state.quitReceived;
  }

  backend::Event event{};
  WTimer* timer = WTimerQueue::Earliest();
  if (timer && timer->DueMicros() <= backend::NowMicros()) {
    // A due expiry waits behind every input event: look for one without waiting first.
    if (backend::WaitEvent(backend::NowMicros(), event) == backend::WaitResult::GotEvent) {
      Dispatch(event);
    } else {
      FireTimer(*timer);
    }
    return true;
  }

  std::int64_t waitUntil = deadlineMicros;
  // A negative limit gives way to any timer's due time. With a deadline of 5000 and a timer due at
  // 3000, the wait ends at 3000.
  if (timer && (waitUntil < 0 || timer->DueMicros() < waitUntil)) waitUntil = timer->DueMicros();

  switch (backend::WaitEvent(waitUntil, event)) {
    case backend::WaitResult::GotEvent:
      Dispatch(event);
      return true;
    case backend::WaitResult::Timeout:
      // The wait ended at the earliest expiry or at the caller's deadline, whichever came first.
      if (timer && WTimerQueue::Earliest() == timer && timer->DueMicros() <= backend::NowMicros()) {
        FireTimer(*timer);
        return true;
      }
      // The caller's deadline came first; a timer not yet due stays armed for a later call.
      return false;
    case backend::WaitResult::Idle:
      return false;
  }
  return false;
}

int WRunMessageLoop() {
  while (WProcessNextMessage(-1)) {
  }
  return State().quitCode;
}

std::int64_t WClockMicros() { return backend::NowMicros(); }
