#pragma once
// The controllers' state between the backend's events and the forms (WControllers.h). Internal to
// platform/.

#include "platform/backend/events.h"

class WForm;

struct WControllerHub {
  // A controller event of the backend (ControllerAdded to ControllerAxis).
  static void Deliver(const backend::Event& event);
  // `form` is losing the keyboard: the buttons it heard go down go up for it now.
  static void FormLosesKeyboard(WForm& form);
  // Every controller forgotten, without an event (the platform's reset).
  static void ForgetAll();
};
