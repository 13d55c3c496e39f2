#pragma once
// The application object: StartEvent creates the main window, RunEvent runs the message loop,
// EndEvent deletes the main window. It owns what lives for the whole run.

#include "app/program_state.h"
#include "platform/core/WExeApplication.h"

class ApplicationClass : public WExeApplication {
 public:
  ApplicationClass();
  ~ApplicationClass() override;

  ProgramState& State() { return state_; }

 private:
  bool StartHandler();
  bool RunHandler();
  bool EndHandler();

  ProgramState state_;
};
