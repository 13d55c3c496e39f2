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
    mainForm_ = std::make_unique<Form1>(state_);
    created = mainForm_->Create();
  } catch (const std::bad_alloc&) {
    // Memory ran out while the program came up (startup.h): say so and end without saving
    // anything. The window was never shown, so the box has no owner.
    MessagePrompt(mainForm_.get(), "ERROR", "Out of Memory", PromptButtons::Ok, PromptIcon::Stop,
                  PromptDefault::First, PromptModality::Task);
  }
  if (!created) {
    mainForm_.reset();
    SetExitCode(-1);
    VetoRun();
  } else {
    state_.input->MainWindowCreated(*mainForm_);
  }
  return true;
}

bool ApplicationClass::RunHandler() {
  SetExitCode(WRunMessageLoop());
  return true;
}

bool ApplicationClass::EndHandler() {
  mainForm_.reset();
  return true;
}
