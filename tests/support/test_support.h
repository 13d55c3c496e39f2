#pragma once
// Shared test helpers: a fresh headless platform for each case, pumping the message loop on the
// virtual clock, and pixel helpers.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/WBitmap.h"
#include "platform/headless/HeadlessControl.h"

// Every case starts from a fresh platform (headless::Reset) with its clock at startMillis_ and the
// program's resources.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override;

  std::int64_t startMillis_ = 0;
};

// Dispatches posted messages, injected events and expiries due now, without moving the clock.
void PumpPending();
// Lets the clock run to the next timer expiry and dispatches it (after anything pending).
// Returns false when nothing is armed.
bool RunNextTimer();

// Pixels as 0x00RRGGBB.
constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00,
                        kLightGrey = 0xC0C0C0;

// How many pixels of `bitmap` within the box have `color`.
int CountPixels(const WBitmap& bitmap, std::uint32_t color, int x = 0, int y = 0, int w = -1,
                int h = -1);
int CountPixels(const std::vector<std::uint32_t>& pixels, int width, std::uint32_t color);

// Writes a binary PPM, for looking at a failing case.
bool WritePpm(const std::string& path, const std::uint32_t* pixels, int width, int height);

// A fresh empty folder as the working directory for the object's life; afterwards the previous
// working directory comes back and the folder goes with everything in it.
class TempWorkingDir {
 public:
  TempWorkingDir();
  ~TempWorkingDir();
  TempWorkingDir(const TempWorkingDir&) = delete;
  TempWorkingDir& operator=(const TempWorkingDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The names of the files in it, sorted.
  std::vector<std::string> FileNames() const;

 private:
  std::filesystem::path previous_, path_;
};

// Whole files as bytes, by name relative to the working directory. ReadFileBytes gives an empty
// vector for a missing file and fails the test.
void WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFileBytes(const std::string& name);
bool FileExists(const std::string& name);

#include <memory>

#include "app/application.h"
#include "app/form1.h"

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
