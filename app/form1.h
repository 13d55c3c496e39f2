#pragma once
// The main window. Form1Base is the form generator's part (the generator names that class
// __Form1_Base, a name C++ reserves for the implementation): it owns the window timer and the
// picture box and carries the fixed create, close and destroy handlers. Form1 adds the game's
// handlers (quit confirmation, keys, controllers, timer) and is the host the game rules and the
// key handlers run in.
//
// Keys and the controllers' buttons reach the game through the window's KeySources
// (input/key_sources.h); the window takes every controller button it hears, so none of them
// becomes a dialog key here. The restart's Shift is the live modifier state of the program's
// input with the controllers' B held as Shift. The inputs a recorded game keeps are shown first to
// the taps of the program's input (InputWindow, app/program_input.h).

#include <memory>
#include <vector>

#include "app/program_state.h"
#include "game/game.h"
#include "records/high_score_window.h"
#include "input/key_sources.h"
#include "input/keyboard.h"
#include "platform/core/WTimer.h"
#include "platform/windows/WPictureBox.h"

class Form1Base : public WForm {
 public:
  Form1Base();
  ~Form1Base() override;

  // Creates the window from ID_Form1 with the 10-point font; CreateEvent builds it.
  bool Create();

  WTimer* timer_1() const { return timer_1_.get(); }
  WPictureBox* pictb_1() const { return pictb_1_.get(); }

 protected:
  virtual void AttachFormHandlers() = 0;
  virtual void DetachFormHandlers() = 0;
  virtual void StartupSequence() = 0;
  virtual void ShutdownSequence() = 0;

 private:
  bool CreateHandler();
  bool DefaultCloseHandler();
  bool DestroyHandler();

  std::unique_ptr<WTimer> timer_1_;
  std::unique_ptr<WPictureBox> pictb_1_;
  int baseHandlers_ = 0;
};

class Form1 : public Form1Base, public GameHost, public ProgramHost, public InputWindow {
 public:
  explicit Form1(ProgramState& state);
  ~Form1() override;

  ProgramState& State() override { return state_; }
  // The high-score window, owned by this window (records/high_score_window.h).
  HighScoreWindow& HighScores() override { return highScoreWindow_; }

  // GameHost
  std::int32_t GameClock() override;
  void PlayExplosionSound() override;
  void RumbleShipExplosion() override;
  bool ShiftAloneHeld() override;
  bool StopTimer() override;
  void StartTimer(unsigned intervalMs) override;
  std::uint32_t FourthHighScore() override;
  bool HighScoreWindowOpen() override;
  void OpenHighScoreWindow(bool newEntry) override;
  void ShowFrame() override;
  void SetCaption(const WString& caption) override;

  // ProgramHost and InputWindow
  void PostCloseRequest() override;

  // InputWindow
  void AddTap(std::weak_ptr<const Tap> tap) override;
  std::weak_ptr<const void> Life() const override { return LifeToken(); }
  bool IsOpen() const override { return IsValid(); }
  void Input(const WEventData& event) override;
  bool Running() const override { return timer_1() && timer_1()->IsArmed(); }

 protected:
  void AttachFormHandlers() override;
  void DetachFormHandlers() override;
  void StartupSequence() override;
  void ShutdownSequence() override;

 private:
  bool ConfirmQuit();
  bool TickLoop();
  // The taps that live, newest first; `input` kept from the game when one of them keeps it.
  std::vector<std::shared_ptr<const Tap>> Taps() const;
  bool TapsKeep(const WEventData& event) const;
  // The title screen, drawn and shown as every screen is: open, draw, close, show.
  void ShowTitleScreen();
  // The screen saver stays off exactly while the game runs, that is while the window timer is
  // armed: allowed on the title screen, while paused, configuring keys or asking to quit.
  void FollowTimerWithScreenSaver();

  ProgramState& state_;
  HighScoreWindow highScoreWindow_;
  KeySources keys_;
  std::vector<std::weak_ptr<const Tap>> taps_;  // oldest first
  bool inTickLoop_ = false;  // the loop's own stop and start are one running game, not a pause
  int formHandlers_ = 0;
  int timerHandlers_ = 0;
};
