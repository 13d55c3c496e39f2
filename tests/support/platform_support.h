#pragma once
// The platform's own test helpers: a fresh headless platform for each case, pumping the message
// loop on the virtual clock, pixel and file helpers. They link the platform and no game code.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/WBitmap.h"
#include "platform/headless/HeadlessControl.h"

// The resources of the platform's tests: window template 1000, shaped as a main window (a tool
// window captioned "Sorakage", no sizing border, no minimise or maximise box, icon 100, picture
// box 102), and icon 100.
const WResourceTable& PlatformTestResources();

// Every case starts from a fresh platform (headless::Reset) with its clock at startMillis_ and
// the resources of Resources().
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override;
  virtual const WResourceTable& Resources() const { return PlatformTestResources(); }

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

