#pragma once
// How the program comes up and goes down: four procedures of the main window and the one routine
// through which it shows message boxes.
//
// - Form1::StartupSequence runs inside the main window's CreateEvent, before the window is shown,
//   in fifteen steps: (1) no high-score window is open; (2) the settings, WINDOW.DAT over the
//   defaults, InputMode and the CD track count 0; (3) the high scores, SCORE.DAT over the built-in
//   table; (4) the sound-file probe of BAKUON.wav; (5) the star table; (6) SeedStarField; (7) the
//   ship's sprite; (8) the shot and enemy tables; (9) the six enemy sprites; (10) the window
//   geometry; (11) the FrameBitmap; (12, 13) the title screen, with "Cannot Open Title" when the
//   picture cannot be shown; (14) GameReset; (15) the music, when its switch is on. The window
//   timer is never started: the title screen waits for Return or F1.
// - Form1::ConfirmQuit is the main window's CloseEvent handler: it stops the timer and asks; on
//   "No" it starts the timer with the tick interval, whatever ran before (title screen, paused
//   game, key configuration), and reports the close as handled; on any other answer it lets the
//   default close handler destroy the window.
// - Form1::ShutdownSequence runs inside DestroyEvent: the media device stopped and then closed,
//   neither waiting, then WINDOW.DAT, then SCORE.DAT, each written even when nothing changed and a
//   failed save costing only that file.
//
// Running out of memory during start-up. The tables of steps 5 and 8 are the fixed arrays of the
// GameWorld, which exists with the program's state before the window does, so those steps have
// nothing left to allocate; what start-up does allocate (file buffers, sprite and frame pixels)
// throws std::bad_alloc when memory runs out. That unwinds out of StartupSequence, so no further
// step runs, and the application's StartEvent handler shows "Out of Memory" (title "ERROR", OK,
// the stop icon) and ends the run with exit code -1: the window is never shown, its destroy
// handlers never run, nothing is saved. A title picture too large for memory is not such a
// failure: it is a title that cannot be opened.

#include "platform/text/WString.h"
#include "platform/windows/WMessageBox.h"

class WWindow;

// Shows a modal message box and returns the name of the button that closed it: "Ok", "Cancel",
// "Abort", "Retry", "Ignore", "Yes", "No", "Close", or "Help" for any other outcome (a box that
// could not be shown included). Each code picks its column of the table below on its own; a code
// outside 0-5 means OK, no icon, the first button, modal for the task.
//
//   code  buttons               icon         default  modality
//   0     OK                    none         first    task
//   1     OK, Cancel            information  second   system
//   2     Abort, Retry, Ignore  question     third    no keyboard focus
//   3     Yes, No, Cancel       exclamation  fourth   task
//   4     Yes, No               exclamation  first    owner
//   5     Retry, Cancel         stop         first    owner
//
// A default past the last button of its set is the first button (the message box's own rule).
// The codes have names, so that a call reads as what it shows; a value without a name is still
// a code of the table (the icon 4 is the exclamation mark again, the modality 3 the task's, 5 the
// owner's), and any other value is taken as the table says.
enum class PromptButtons : int { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3,
                                 YesNo = 4, RetryCancel = 5 };
enum class PromptIcon : int { None = 0, Information = 1, Question = 2, Exclamation = 3, Stop = 5 };
enum class PromptDefault : int { First = 0, Second = 1, Third = 2, Fourth = 3 };
enum class PromptModality : int { Task = 0, System = 1, NoFocus = 2, Owner = 4 };

WString MessagePrompt(WWindow* owner, const WString& title, const WString& text,
                      PromptButtons buttons, PromptIcon icon, PromptDefault defaultButton,
                      PromptModality modality);
// The name MessagePrompt gives the box's answer (a button number of WMessageBox.h).
WString MessagePromptAnswerName(int pressed);

// What MessagePrompt asks of the message box for the four codes.
struct MessagePromptStyle {
  WMessageButtons buttons;
  WMessageIcon icon;
  int defaultButton;  // counted from 0
  WMessageModality modality;
  friend bool operator==(const MessagePromptStyle&, const MessagePromptStyle&) = default;
};
MessagePromptStyle MessagePromptStyleFor(int buttons, int icon, int defaultButton, int modality);
