/*
 * Raises the application's events in order and reads the exit code last, so an end handler can
 * still set it.
 */
#include "platform/core/WExeApplication.h"

int WExeApplication::Execute() {
  CallEventHandlers(WEventID::Start);
  if (!runVetoed_) CallEventHandlers(WEventID::Run);
  CallEventHandlers(WEventID::End);
  return exitCode_;
}
