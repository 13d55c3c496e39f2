#pragma once
// The high-score window: a small modeless window owned by the main window that lists the four
// entries of the high-score table, each a name label and a score label, above an " OK " button.
// It opens for viewing (F4) or with a new entry (a death whose score qualifies, from KillPlayer):
// then the table makes room for the score at once, and a name box over the new row, pre-filled
// with the name of the place's previous holder, takes the player's name, which OK stores.
//
// At most one exists. It is built anew, control by control, at every opening and torn down whole
// when it closes: by OK (which first stores the name), by its close box, or by F4, which replaces
// it at once with a window for viewing. A new entry's name is stored only by OK; closed any other
// way, the entry keeps the pre-filled name. While a window exists the game's restarts after a
// death wait (DeathStep asks IsOpen); the game's timer runs on.
//
// Layout, in pixels (window sizes are outer sizes, frame and caption included; control positions
// are in the client area). The window's outer corner is 70 right of and 70 below the main
// window's outer corner. Row i (y from 5, each row the score label's height + 5 below the one
// before): the name label at left 20, fitted to "0123456789" and then given the name, so every
// name label is as wide as ten digits; the score label fitted to "%u" of the score, 30 right of
// the name label. R is the widest score label's right edge. The button, fitted to " OK ", stands
// below the rows at left (R + 5 - its width) / 2; the window is R + 10 wide and reaches 40 below
// the button. With a new entry in row j the labels below j move down with their entries, each
// score label fitted again; the name box covers name label j, 5 wider and 3 higher, in
// "12.ＭＳ Ｐゴシック.Bold.CharSet=128" with a limit of 10 bytes; score label j shows the new
// score, fitted; name label j is destroyed, so its empty place marks the new row. The window keeps
// the size worked out before, however wide the new score's label is. The labels and the button use
// the window's default font, the default control font (WControl.h).
//
// Style: a caption bar "ハイスコア" with a system menu and its close box, no sizing border, no
// minimise or maximise box, kept above its owner. Controls are named by kind and number as the
// form generator names them: label_1 to label_8 (the name and score label of each row in turn),
// textb_1 (the name box), cb_1 (the button).
//
// The focus (the game's own platform leaves it open): every opening takes the keyboard, as a
// window shown there does; opened with a new entry the name box has the focus with its text
// selected, so that typing replaces the pre-filled name and Return presses OK (the window's
// default button); opened for viewing OK has it, so that Return or Space closes the window. When
// the window goes, the main window gets the keyboard back.
//
// Teardown. Close ("CloseHighScoreWindow") runs from OK, from F4's opening and from the window's
// own DestroyEvent. The first two ask the window to close, and its DestroyEvent, arriving after
// they have forgotten it, finds another window or none and does nothing; run by the DestroyEvent
// itself, Close runs while the window is being destroyed. In every case the window's storage (the
// form and its controls) is released by a message posted to the loop, which runs once the window
// system and the handler on the stack (OK's ClickEvent among them) are done with it. Closing sets
// DeathCounter to 1 when it is not 0, so that a dead ship's 254 ticks before the automatic restart
// start again.
//
// For recorded games: an observer learns when the window closes by itself (its OK, its close box),
// the one closing that no key of the main window explains; and a window may be held shut against
// its own input (OK and the close box do nothing), while a recorded game plays it back.

#include <functional>
#include <memory>

#include "game/world.h"
#include "records/high_scores.h"

class WForm;

class HighScoreWindow {
 public:
  HighScoreWindow(HighScoreTable& table, GameWorld& world);
  ~HighScoreWindow();
  HighScoreWindow(const HighScoreWindow&) = delete;
  HighScoreWindow& operator=(const HighScoreWindow&) = delete;

  // `OpenHighScoreWindow`: closes a window that is open, then opens one owned by `mainWindow`,
  // with a new entry for the game's score when `newEntry` is set.
  void Open(WForm& mainWindow, bool newEntry);
  // `CloseHighScoreWindow`.
  void Close();
  // Whether a HighScoreWindow exists.
  bool IsOpen() const { return window_ != nullptr; }
  // The window while one exists, else nullptr.
  WForm* Form() const;

  // `StoreEnteredName`: the OK button's ClickEvent (the name box's text into its row, then the
  // teardown); nothing while held against its input.
  void StoreEnteredName();

  // Called after the window has closed by its OK or its close box (not by F4, nor with its owner).
  void OnClosedByItself(std::function<void()> observer) { closedByItself_ = std::move(observer); }
  // While held, OK and the close box do nothing; Close still closes.
  void HoldAgainstItsInput(bool hold) { held_ = hold; }

 private:
  struct Window;
  // The DestroyEvent of the window of opening number `opening`.
  void Destroyed(int opening);

  HighScoreTable& table_;
  GameWorld& world_;
  std::unique_ptr<Window> window_;  // the reference: none when no window exists
  int openings_ = 0;
  WForm* owner_ = nullptr;          // the main window of the last opening
  std::function<void()> closedByItself_;
  bool held_ = false;
};
