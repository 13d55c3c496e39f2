#pragma once
// The game's test helpers: the platform's (platform_support.h) with the program's resources, and
// the real program started on the headless backend.

#include <memory>

#include "app/application.h"
#include "app/form1.h"
#include "app/resources.h"
#include "tests/support/platform_support.h"

// A fresh headless platform for each case, with the program's resources.
class HeadlessTest : public PlatformTest {
 protected:
  const WResourceTable& Resources() const override { return ProgramResources(); }
};
// The real program started on the headless backend (StartEvent run: the title screen is up, the
// timer stopped), without its message loop; tests pump the loop themselves. Each case runs in a
// fresh empty working directory, so the program finds no WINDOW.DAT or SCORE.DAT unless the case
// puts them there; a fixture that clears startInSetUp_ does so first and then calls StartProgram.
class ProgramTest : public HeadlessTest {
 protected:
  ProgramTest() { startMillis_ = 1000; }
  void SetUp() override;
  void TearDown() override;
  void StartProgram();
  // Esc and Yes on the quit question: the window closes and ShutdownSequence runs.
  void Quit();

  // Key down (and up) through the message loop, as the window would receive them.
  void Press(std::uint32_t key);
  void KeyDown(std::uint32_t key);
  void KeyUp(std::uint32_t key);
  // Runs `count` timer expiries; fails the test when the timer was not armed.
  void RunTicks(int count);

  Form1& form() { return *application_->MainForm(); }
  ProgramState& state() { return application_->State(); }
  Game& game() { return state().game; }
  const headless::WindowRecord& window() { return *headless::MainWindow(); }
  bool TimerArmed() {
    return application_->MainForm() && form().timer_1() && form().timer_1()->IsArmed();
  }

  TempWorkingDir workDir_;
  std::unique_ptr<ApplicationClass> application_;
  bool startInSetUp_ = true;
  ProgramInput* input_ = nullptr;  // the program's input when set (a demo's recorder or player)
};
