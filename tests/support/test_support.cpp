#include "tests/support/test_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/resources.h"
#include "platform/core/WClock.h"
#include "platform/core/WMessageLoop.h"
#include "platform/windows/WInput.h"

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

TempWorkingDir::TempWorkingDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "sorakage-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
    path_ = previous_;
    return;
  }
  path_ = pattern;
  std::filesystem::current_path(path_);
}

TempWorkingDir::~TempWorkingDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  if (path_ != previous_) std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempWorkingDir::FileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void WriteFileBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << name;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << name;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool FileExists(const std::string& name) { return std::filesystem::exists(name); }

void ProgramTest::SetUp() {
  HeadlessTest::SetUp();
  if (startInSetUp_) StartProgram();
}

void ProgramTest::StartProgram() {
  application_ = std::make_unique<ApplicationClass>();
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
