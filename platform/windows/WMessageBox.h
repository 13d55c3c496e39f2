#pragma once
// The modal message box. The box itself is the backend's (SDL's own on the SDL backend); which
// buttons it has, which one Return presses and what Esc and the close box do are decided here, as
// the window system the game was made for decides them:
// - the buttons, left to right: OK; OK, Cancel; Abort, Retry, Ignore; Yes, No, Cancel; Yes, No;
//   Retry, Cancel;
// - Return presses the default button, `defaultButton` counted from 0; a number past the last
//   button means the first;
// - Esc answers Cancel in a box that has a Cancel button and OK in the OK-only box; a Yes/No or an
//   Abort/Retry/Ignore box ignores it;
// - the close box answers as Esc does; where Esc is ignored the close box does not work either:
//   the box closed that way is shown again until a button is pressed.
// A box that cannot be shown at all (no display, no font for it) writes its text and the reason
// to standard error and answers with its default button, so that the program goes on as it would
// after a press of Return.

#include <vector>

#include "platform/text/WString.h"

class WWindow;

enum class WMessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class WMessageIcon { None, Information, Question, Exclamation, Stop };
enum class WMessageModality { Task, System, NoFocus, Owner };

// The button numbers a box answers with.
namespace message_button {
constexpr int kOk = 1, kCancel = 2, kAbort = 3, kRetry = 4, kIgnore = 5, kYes = 6, kNo = 7,
              kClose = 8, kHelp = 9, kOther = 10;
}  // namespace message_button

struct WMessageBoxButton {
  int id;
  const char* label;
};

// What a box of a button set does with the keys and its close box.
struct WMessageBoxRules {
  std::vector<WMessageBoxButton> buttons;  // left to right
  int defaultIndex = 0;                    // the button Return presses
  int escapeAnswer = 0;                    // the button Esc and the close box answer; 0: ignored
  int DefaultAnswer() const { return buttons[defaultIndex].id; }
};

WMessageBoxRules WMessageBoxRulesFor(WMessageButtons buttons, int defaultButton);

enum class WMessageBoxKey { Return, Escape, CloseBox };
// The button that a key (or the close box) answers with, or 0 when the box ignores it.
int WMessageBoxAnswer(const WMessageBoxRules& rules, WMessageBoxKey key);

// Shows the box and gives the pressed button's number (message_button); any other outcome is 10.
// The owner is used only while it is visible and enabled. Every box is modal for the whole program:
// the message loop does not run while it is open.
int WMessageBox(WWindow* owner, const WString& text, const WString& caption,
                WMessageButtons buttons, WMessageIcon icon, int defaultButton,
                WMessageModality modality);
