#include "tests/support/test_support.h"

#include <cstdio>

#include "app/resources.h"
#include "platform/core/WClock.h"
#include "platform/core/WMessageLoop.h"

void HeadlessTest::SetUp() { headless::Reset(startMillis_, ProgramResources()); }

void PumpPending() {
  while (WProcessNextMessage(WClockMicros())) {
  }
}

bool RunNextTimer() {
  PumpPending();
  return WProcessNextMessage(-1);
}

int CountPixels(const WBitmap& bitmap, std::uint32_t color, int x, int y, int w, int h) {
  if (w < 0) w = bitmap.Width() - x;
  if (h < 0) h = bitmap.Height() - y;
  int count = 0;
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) {
      if (bitmap.At(column, row) == color) ++count;
    }
  }
  return count;
}

int CountPixels(const std::vector<std::uint32_t>& pixels, int, std::uint32_t color) {
  int count = 0;
  for (std::uint32_t pixel : pixels) count += pixel == color;
  return count;
}

bool WritePpm(const std::string& path, const std::uint32_t* pixels, int width, int height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  for (int i = 0; i < width * height; ++i) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(pixels[i] >> 16),
                                  static_cast<unsigned char>(pixels[i] >> 8),
                                  static_cast<unsigned char>(pixels[i])};
    std::fwrite(rgb, 1, 3, file);
  }
  return std::fclose(file) == 0;
}

void ProgramTest::SetUp() {
  HeadlessTest::SetUp();
  application_ = std::make_unique<ApplicationClass>();
  application_->CallEventHandlers(WEventID::Start);
  ASSERT_NE(application_->MainForm(), nullptr);
}

void ProgramTest::TearDown() {
  application_->CallEventHandlers(WEventID::End);
  application_.reset();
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
