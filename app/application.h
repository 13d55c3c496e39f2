#pragma once
// The application object: StartEvent creates the main window, RunEvent runs the message loop,
// EndEvent deletes the main window. It owns what lives for the whole run, the main window with it.

#include <memory>

#include "app/program_state.h"
#include "platform/core/WExeApplication.h"

class Form1;

class ApplicationClass : public WExeApplication {
 public:
  ApplicationClass();
  ~ApplicationClass() override;

  ProgramState& State() { return state_; }
  // The main window from StartEvent to EndEvent; nullptr before, after, and when it could not be
  // made.
  Form1* MainForm() const { return mainForm_.get(); }

 private:
  bool StartHandler();
  bool RunHandler();
  bool EndHandler();

  ProgramState state_;
  std::unique_ptr<Form1> mainForm_;  // after state_: the window's handlers use the state
};
