#pragma once
// The modal message box, built from the platform's own controls and shown through the window
// backend like every other form. It behaves as the system message box of the window system the
// game was made for:
// - the buttons, left to right: OK; OK, Cancel; Abort, Retry, Ignore; Yes, No, Cancel; Yes, No;
//   Retry, Cancel; labelled as a Japanese system labels them, the mnemonic underlined: "OK",
//   "キャンセル", "はい(Y)", "いいえ(N)", "中止(A)", "再試行(R)", "無視(I)";
// - the default button, `defaultButton` counted from 0 (a number past the last button means the
//   first), has the focus when the box opens and shows the default look;
// - Tab and Shift+Tab, and the arrow keys, move the focus among the buttons; Return and Space
//   press the focused button; Y, N, A, R and I press theirs, with Alt or without;
// - Esc and the close box answer Cancel in a box that has a Cancel button and OK in the OK-only
//   box; a Yes/No or an Abort/Retry/Ignore box ignores both;
// - the text is wrapped to lines no wider than kMessageTextWidth, in the dialog font of the
//   controls, right of the icon; the box is centred over its owner on the owner's display, or on
//   the first display when it has no owner;
// - modal: while it shows, every other form of the program takes no key presses, clicks or close
//   requests (WWindow.h), whatever the modality asks, and the form the user activates gives the
//   keyboard back to the box; the box's own message loop goes on delivering timer expiries, posted
//   messages and repaints. Afterwards the form that had the keyboard before gets it back.
// The owner is used only while it is shown and enabled. A box that cannot be shown at all (no
// display) writes its text and the reason to standard error and answers with its default button,
// so that the program goes on as it would after a press of Return. A quit message arriving while
// the box shows closes it with the same answer (and ends the loop that runs the box).

#include <vector>

#include "platform/graphics/WResource.h"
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
  const char* name;   // English, the button control's name: "Ok", "Cancel", "Yes"...
  const char* label;  // UTF-8, with "&" before the mnemonic
};

// What a box of a button set does with the keys and its close box.
struct WMessageBoxRules {
  std::vector<WMessageBoxButton> buttons;  // left to right
  int defaultIndex = 0;                    // the button focused at first, which Return presses
  int escapeAnswer = 0;                    // the button Esc and the close box answer; 0: ignored
  int DefaultAnswer() const { return buttons[defaultIndex].id; }
};

WMessageBoxRules WMessageBoxRulesFor(WMessageButtons buttons, int defaultButton);

// The widest a line of the box's text grows before it wraps; the box's margins and sizes.
constexpr int kMessageTextWidth = 360;
constexpr int kMessageMargin = 12;
constexpr int kMessageButtonWidth = 75, kMessageButtonHeight = 23, kMessageButtonGap = 6;

// The icon's picture: the platform's own art, or nullptr for None.
const WIconImage* WMessageIconImage(WMessageIcon icon);

// Shows the box and gives the pressed button's number (message_button).
int WMessageBox(WWindow* owner, const WString& text, const WString& caption,
                WMessageButtons buttons, WMessageIcon icon, int defaultButton,
                WMessageModality modality);
