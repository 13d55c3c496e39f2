/*
 * Gives the platform tests a small set of resources and drives the message loop for them, besides
 * pixel counting and file helpers. PlatformTest resets the headless platform with those resources
 * before each case; a test then uses PumpPending for work already due and RunNextTimer to move on
 * to the next expiry. TempWorkingDir changes the working directory of the whole process, so the
 * file helpers, which take relative names, act inside it while it lives.
 */
#include "tests/support/platform_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/WClock.h"
#include "platform/core/WMessageLoop.h"
#include "platform/windows/WFormTemplate.h"
#include "platform/windows/WInput.h"

namespace {

// The template is built on first use and kept for the whole run, so the pointer handed out stays
// valid across platform resets. An id other than 1000 gives null.
const WFormTemplate* FindForm(int id) {
  static const WFormTemplate kMainWindow = [] {
    WFormTemplate form;
    form.id = 1000;
    form.caption = "Sorakage";
    form.rect = {200, 20, 485, 665};
    form.toolWindow = true;
    form.sizingBorder = false;
    form.minimizeBox = form.maximizeBox = false;
    form.iconId = 100;
    form.controls = {{102, WControlKind::PictureBox, {0, 0, 0, 0}, true}};
    return form;
  }();
  return id == kMainWindow.id ? &kMainWindow : nullptr;
}

const WIconImage* FindIcon(int id) {
  static const WIconImage kIcon = [] {
    WIconImage icon;
    icon.color.fill(15);  // white, no transparent pixel
    return icon;
  }();
  return id == 100 ? &kIcon : nullptr;
}

}  // namespace

const WResourceTable& PlatformTestResources() {
  static const WResourceTable table{&FindForm, &FindIcon};
  return table;
}

// Resources() is virtual, so a derived fixture can supply its own table. startMillis_ is read
// here, so it has to be set earlier, for instance in the constructor.
void PlatformTest::SetUp() { headless::Reset(startMillis_, Resources()); }

void PumpPending() {
  // The clock is read again on each pass and serves as the limit, so handling continues until
  // nothing due by now is left.
  while (WProcessNextMessage(WClockMicros())) {
  }
}

bool RunNextTimer() {
  // Pending work is cleared first, so that the one message processed next is the timer expiry and
  // not an older message.
  PumpPending();
  return WProcessNextMessage(-1);
}

int CountPixels(const WBitmap& bitmap, std::uint32_t color, int x, int y, int w, int h) {
  // A negative size means up to the edge: with width 100 and x = 30, w becomes 70. The box is not
  // clipped, so explicit sizes must fit the bitmap.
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
    // PPM wants red, green, blue in that order; the top byte of the pixel is dropped.
    const unsigned char rgb[3] = {static_cast<unsigned char>(pixels[i] >> 16),
                                  static_cast<unsigned char>(pixels[i] >> 8),
                                  static_cast<unsigned char>(pixels[i])};
    std::fwrite(rgb, 1, 3, file);
  }
  // Closing flushes the buffer, so a full disk may show up only here.
  return std::fclose(file) == 0;
}

TempWorkingDir::TempWorkingDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "sorakage-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer, and afterwards `pattern`
  // holds the real name.
  if (!mkdtemp(pattern.data())) {
    ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
    // Equal paths tell the destructor that there is no folder of its own to remove.
    path_ = previous_;
    return;
  }
  path_ = pattern;
  std::filesystem::current_path(path_);
}

TempWorkingDir::~TempWorkingDir() {
  std::error_code ignored;
  // The process leaves the folder before deleting it. The error_code forms report failure without
  // throwing, which a destructor must not do.
  std::filesystem::current_path(previous_, ignored);
  if (path_ != previous_) std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempWorkingDir::FileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order, so sorting lets tests compare against a fixed list.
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
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_TRUE(in.good()) << "cannot read " << name;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool FileExists(const std::string& name) { return std::filesystem::exists(name); }

