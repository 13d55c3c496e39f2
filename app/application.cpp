#include "app/application.h"

#include <new>

#include "app/form1.h"
#include "platform/WMessageLoop.h"

ApplicationClass::ApplicationClass() {
  AddEventHandlers({
      {WEventID::Start, [this](WObject&, WEventData&) { return StartHandler(); }},
      {WEventID::Run, [this](WObject&, WEventData&) { return RunHandler(); }},
      {WEventID::End, [this](WObject&, WEventData&) { return EndHandler(); }},
  });
}

ApplicationClass::~ApplicationClass() { EndHandler(); }

bool ApplicationClass::StartHandler() {
  Form1* form = new (std::nothrow) Form1(state_);
  SetMainForm(form);
  if (!form || !form->Create()) {
    delete form;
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
