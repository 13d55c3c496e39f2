// The title screen through the real start-up on the headless backend, each case in a working
// folder of its own: the picture from Title.ask under "Hit Return Key", scaled when it has another
// size, and the "Cannot Open Title" box over a black frame for every way the file can fail.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/application.h"
#include "app/form1.h"
#include "render/frame.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/test_support.h"
#include "tools/askimage/ask_encoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const TestPicture& FullPicture() {
  static const TestPicture picture = PatternPicture(480, 640, 200, 42);
  return picture;
}
const TestPicture& HalfPicture() {
  static const TestPicture picture = PatternPicture(240, 320, 16, 43);
  return picture;
}

Bytes Packed(const Bytes& bmp) { return *askimage::Encode(bmp); }

// Runs start-up in a fresh working folder that `prepare` fills.
class TitleScreenTest : public ProgramTest {
 protected:
  void StartIn(const std::function<void(const std::filesystem::path&)>& prepare) {
    // A folder of its own, never one that another run of the suite on the machine may share.
    std::string pattern = (std::filesystem::temp_directory_path() / "title_screen_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    prepare(dir_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    ProgramTest::SetUp();
  }
  void SetUp() override {}  // each case starts the program itself, once its folder is ready
  void TearDown() override {
    if (application_) ProgramTest::TearDown();
    if (!previous_.empty()) std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  static void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  // The title line's pixels: white, in its rows, centred on column 240.
  void ExpectTitleLine(const std::vector<int>& lineColumns, const std::vector<int>& lineRows) {
    ASSERT_GT(lineColumns.size(), 100u) << "no title line";
    const auto [left, right] = std::minmax_element(lineColumns.begin(), lineColumns.end());
    const auto [top, bottom] = std::minmax_element(lineRows.begin(), lineRows.end());
    EXPECT_GE(*top, 505);
    EXPECT_LE(*bottom, 505 + PanelFont().CellHeight());
    EXPECT_NEAR((*left + *right) / 2.0, 240, 3);
  }

  std::filesystem::path dir_, previous_;
};

TEST_F(TitleScreenTest, ThePictureFillsTheFrameUnderTheTitleLine) {
  StartIn([](const std::filesystem::path& dir) {
    WriteFile(dir / "Title.ask", Packed(BuildBmp(FullPicture(), {.bitsPerPixel = 8})));
  });
  EXPECT_TRUE(headless::MessageBoxes().empty());
  const std::vector<std::uint32_t>& shown = window().pixels;
  ASSERT_EQ(shown.size(), 480u * 640u);
  std::vector<int> columns, rows;
  for (int y = 0; y < 640; ++y) {
    for (int x = 0; x < 480; ++x) {
      const std::uint32_t pixel = shown[y * 480 + x];
      if (pixel == FullPicture().At(x, y)) continue;
      ASSERT_EQ(pixel, kWhite) << "at " << x << "," << y << ": neither the picture nor the title line";
      columns.push_back(x);
      rows.push_back(y);
    }
  }
  ExpectTitleLine(columns, rows);
  EXPECT_FALSE(TimerArmed());
}

TEST_F(TitleScreenTest, APictureOfAnotherSizeIsStretchedToTheWholeFrame) {
  StartIn([](const std::filesystem::path& dir) {
    WriteFile(dir / "Title.ask", Packed(BuildBmp(HalfPicture(), {.bitsPerPixel = 24, .fileHeader = false})));
  });
  EXPECT_TRUE(headless::MessageBoxes().empty());
  const std::vector<std::uint32_t>& shown = window().pixels;
  std::vector<int> columns, rows;
  for (int y = 0; y < 640; ++y) {
    for (int x = 0; x < 480; ++x) {
      const std::uint32_t pixel = shown[y * 480 + x];
      if (pixel == HalfPicture().At(x / 2, y / 2)) continue;
      ASSERT_EQ(pixel, kWhite) << "at " << x << "," << y;
      columns.push_back(x);
      rows.push_back(y);
    }
  }
  ExpectTitleLine(columns, rows);
}

struct FailureCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> prepare;
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

std::vector<FailureCase> FailureCases() {
  auto file = [](Bytes bytes) {
    return [bytes](const std::filesystem::path& dir) {
      std::FILE* f = std::fopen((dir / "Title.ask").c_str(), "wb");
      if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    };
  };
  const Bytes good = Packed(BuildBmp(HalfPicture(), {.bitsPerPixel = 4}));
  Bytes cut = good;
  cut.pop_back();
  // A bitmap with a 108-byte information header, which the title picture may not have.
  Bytes v4 = BuildBmp(HalfPicture(), {.bitsPerPixel = 24, .fileHeader = false});
  v4[0] = 108;
  return {
      {"Missing", [](const std::filesystem::path&) {}},
      {"Empty", file({})},
      {"DecodedSizeZero", file({0, 0, 0, 0, 'B', 'M', 0})},
      {"CutShort", file(cut)},
      {"NotABitmapInside", file(Packed(Bytes(5000, 'x')))},
      {"InformationHeaderOf108Bytes", file(Packed(v4))},
      {"AFolder", [](const std::filesystem::path& dir) { std::filesystem::create_directory(dir / "Title.ask"); }},
      {"OnlyAnotherName", [](const std::filesystem::path& dir) {
         std::FILE* f = std::fopen((dir / "title.ask").c_str(), "wb");  // names are exact
         std::fclose(f);
       }},
  };
}

class TitleScreenFailure : public TitleScreenTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TitleScreenFailure, ShowsCannotOpenTitleOnceThenTheTitleLineOnBlack) {
  StartIn(GetParam().prepare);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  const headless::MessageBoxRecord& box = headless::MessageBoxes()[0];
  EXPECT_EQ(box.captionUtf8, "ERROR");
  EXPECT_EQ(box.textUtf8, "Cannot Open Title");
  EXPECT_EQ(box.buttons, WMessageButtons::Ok);
  EXPECT_EQ(box.icon, WMessageIcon::None);
  EXPECT_EQ(box.defaultButton, 0);

  std::vector<int> columns, rows;
  const std::vector<std::uint32_t>& shown = window().pixels;
  ASSERT_EQ(shown.size(), 480u * 640u);
  for (int y = 0; y < 640; ++y) {
    for (int x = 0; x < 480; ++x) {
      const std::uint32_t pixel = shown[y * 480 + x];
      if (pixel == kBlack) continue;
      ASSERT_EQ(pixel, kWhite) << "at " << x << "," << y;
      columns.push_back(x);
      rows.push_back(y);
    }
  }
  ExpectTitleLine(columns, rows);
  // Start-up went on: the game starts on Return.
  EXPECT_FALSE(TimerArmed());
  Press(vk::kReturn);
  EXPECT_TRUE(TimerArmed());
}

INSTANTIATE_TEST_SUITE_P(Title, TitleScreenFailure, ::testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
