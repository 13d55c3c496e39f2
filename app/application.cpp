#include "app/application.h"

#include <new>

#include "app/form1.h"
#include "app/startup.h"
#include "platform/core/WMessageLoop.h"

ApplicationClass::ApplicationClass() {
  AddEventHandlers({
      {WEventID::Start, [this](WObject&, WEventData&) { return StartHandler(); }},
      {WEventID::Run, [this](WObject&, WEventData&) { return RunHandler(); }},
      {WEventID::End, [this](WObject&, WEventData&) { return EndHandler(); }},
  });
}

ApplicationClass::~ApplicationClass() { EndHandler(); }

bool ApplicationClass::StartHandler() {
  bool created = false;
  try {
    SetMainForm(new Form1(state_));
    created = MainForm()->Create();
  } catch (const std::bad_alloc&) {
    // Memory ran out while the program came up: say so and end without saving anything.
    MessagePrompt(nullptr, "ERROR", "Out of Memory", 0, 5, 0, 0);
  }
  if (!created) {
    delete MainForm();
    SetMainForm(nullptr);
    SetExitCode(-1);
    VetoRun();
  }
  return true;
}

bool ApplicationClass::RunHandler() {
  SetExitCode(WRunMessageLoop());
  return true;
}

bool ApplicationClass::EndHandler() {
  delete MainForm();
  SetMainForm(nullptr);
  return true;
}
