/*
 * Starts, drives and ends the program for a test case: StartProgram builds the application and
 * fires its Start event, the key and tick helpers feed it input, and TearDown fires End before
 * destroying it.
 */
#include "tests/support/test_support.h"

#include "platform/windows/WInput.h"

void ProgramTest::SetUp() {
  HeadlessTest::SetUp();
  if (startInSetUp_) StartProgram();
}

void ProgramTest::StartProgram() {
  application_ = std::make_unique<ApplicationClass>();
  // Set before the Start event, so its handlers already find this input.
  if (input_) application_->State().input = input_;
  application_->CallEventHandlers(WEventID::Start);
  ASSERT_NE(application_->MainForm(), nullptr);
}

void ProgramTest::TearDown() {
  if (!application_) return;
  application_->CallEventHandlers(WEventID::End);
  application_.reset();
}

void ProgramTest::Quit() {
  // Queued first, because Press pumps the question up at once.
  headless::QueueMessageBoxAnswer(6);  // Yes
  Press(vk::kEscape);
  ASSERT_FALSE(window().alive) << "the window did not close";
}

void ProgramTest::KeyDown(std::uint32_t key) {
  headless::PushKeyDown(key);
  PumpPending();
}

void ProgramTest::KeyUp(std::uint32_t key) {
  headless::PushKeyUp(key);
  PumpPending();
}

void ProgramTest::Press(std::uint32_t key) {
  KeyDown(key);
  KeyUp(key);
}

void ProgramTest::RunTicks(int count) {
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(TimerArmed()) << "the game is not running before tick " << i + 1;
    ASSERT_TRUE(RunNextTimer());
  }
}
