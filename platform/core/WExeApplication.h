#pragma once
// The application object: raises StartEvent, then RunEvent unless a start handler vetoed the run,
// then always EndEvent. The process exit code is the application's (0 unless a handler set one).

#include "platform/core/WEvent.h"

class WExeApplication : public WObject {
 public:
  // Called by main(); returns the exit code for the process.
  int Execute();

  void SetExitCode(int code) { exitCode_ = code; }
  int GetExitCode() const { return exitCode_; }
  // Called by a StartEvent handler: RunEvent is skipped, EndEvent still runs.
  void VetoRun() { runVetoed_ = true; }

 private:
  int exitCode_ = 0;
  bool runVetoed_ = false;
};
