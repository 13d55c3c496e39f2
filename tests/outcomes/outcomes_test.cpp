// Stored outcomes: recorded runs of the runner and frames of the real program, compared with what
// they give now (see stored_outcome.h for the files and the refresh switch).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/startup.h"
#include "platform/graphics/WColor.h"
#include "platform/windows/WInput.h"
#include "platform/windows/WMessageBox.h"
#include "tests/outcomes/stored_outcome.h"
#include "tests/support/test_support.h"
#include "tools/sim/sim_runner.h"

namespace {

const std::string kOutcomes = SORAKAGE_OUTCOMES_DIR;
constexpr const char* kRefreshHint =
    "\nIf the change is intended, look at it and refresh the stored outcomes: "
    "SORAKAGE_REFRESH_OUTCOMES=1 ctest --preset default -R StoredOutcomes";

std::vector<KeyScriptEvent> ReadKeys(const std::string& script) {
  std::istringstream in(script);
  std::vector<KeyScriptEvent> events;
  std::string error;
  EXPECT_TRUE(ParseKeyScript(in, events, error)) << error;
  return events;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// ---- Runs of the runner, one report line a tick ----

struct RunCase {
  const char* name;  // NAME.keys holds the key script, NAME.jsonl.gz the report
  std::int64_t clockMs;
  long ticks;
  int intervalMs = 10;
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class StoredOutcomesRun : public testing::TestWithParam<RunCase> {};

TEST_P(StoredOutcomesRun, ReportsTheStoredWorldAfterEveryTick) {
  const RunCase& run = GetParam();
  SimOptions options;
  options.clockMs = run.clockMs;
  options.ticks = run.ticks;
  options.intervalMs = run.intervalMs;
  std::string report;
  const SimResult result =
      RunSimulation(options, ReadKeys(ReadFile(kOutcomes + "/" + run.name + ".keys")), [&](const SimTick& tick) {
        AppendWorldJson(report, tick);
        report += '\n';
      });
  ASSERT_TRUE(result.started);
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.ticks, run.ticks) << "the run stopped early";

  const std::string stored = kOutcomes + "/" + run.name + ".jsonl.gz";
  if (RefreshingOutcomes()) {
    ASSERT_TRUE(WriteGzipText(stored, report)) << "cannot write " << stored;
    GTEST_SKIP() << "refreshed " << stored;
  }
  std::string expected, error;
  ASSERT_TRUE(ReadGzipText(stored, expected, error)) << error << kRefreshHint;
  if (const auto difference = FirstReportDifference(expected, report)) {
    const std::string actualPath = std::string(run.name) + ".actual.jsonl";
    std::ofstream(actualPath, std::ios::binary) << report;
    ADD_FAILURE() << run.name << ": " << *difference << "\nThis run's report is in " << actualPath
                  << kRefreshHint;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, StoredOutcomesRun,
                         testing::Values(RunCase{"play-and-die", 2500, 450},
                                         RunCase{"chain-explosions", 4165, 300},
                                         RunCase{"pause-and-options", 1234, 300}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// ---- Frames: a window's client area after a key script ----

// Compares a picture with NAME.png, or writes it there when refreshing.
void ExpectStoredPicture(const std::string& name, const Picture& actual) {
  const std::string stored = kOutcomes + "/" + name + ".png";
  if (RefreshingOutcomes()) {
    ASSERT_TRUE(WritePng(stored, actual)) << "cannot write " << stored;
    GTEST_SKIP() << "refreshed " << stored;
  }
  Picture expected;
  std::string error;
  ASSERT_TRUE(ReadPng(stored, expected, error)) << error << kRefreshHint;
  if (const auto difference = FirstPixelDifference(expected, actual)) {
    const std::string actualPath = name + ".actual.png";
    WritePng(actualPath, actual);
    ADD_FAILURE() << name << ": " << *difference << "\nThis run's picture is in " << actualPath
                  << kRefreshHint;
  }
}


struct FrameCase {
  const char* name;  // NAME.png
  std::int64_t startMillis;
  // Run as the runner runs its key file (without the runner's own Return: the title waits for
  // one), for `ticks` game steps; the events listed for the tick after the last are applied too.
  const char* keys;
  int ticks;
  // The window whose client area is compared.
  const headless::WindowRecord* (*window)() = headless::MainWindow;
  // A change to the program's state after start-up, before the keys.
  void (*prepare)(ProgramState& state) = nullptr;
};

// The high-score window while one is open.
const headless::WindowRecord* HighScoreWindow() {
  for (const headless::WindowRecord* record : headless::LiveWindows()) {
    if (record->captionUtf8 == "ハイスコア") return record;
  }
  return nullptr;
}

// Every score after the first three 0, so that the first death with a point opens the name box.
void FourthScoreZero(ProgramState& state) { state.highScores.entries[3].score = 0; }

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class StoredOutcomesFrame : public ProgramTest, public testing::WithParamInterface<FrameCase> {
 protected:
  StoredOutcomesFrame() { startMillis_ = GetParam().startMillis; }

  void Apply(const KeyScriptEvent& event) {
    switch (event.kind) {
      case KeyScriptEvent::Kind::Down: KeyDown(event.code); break;
      case KeyScriptEvent::Kind::Up: KeyUp(event.code); break;
      case KeyScriptEvent::Kind::Mods: headless::SetModifiers(event.mods); break;
      case KeyScriptEvent::Kind::Text:
        headless::PushText(headless::kFocusedWindow, event.text);
        PumpPending();
        break;
      default: FAIL() << "a frame's key script holds keys, modifiers and text only";
    }
  }

  void Play(const std::vector<KeyScriptEvent>& events, int ticks) {
    std::size_t next = 0;
    for (int tick = 1; tick <= ticks + 1; ++tick) {
      while (next < events.size() && events[next].tick <= tick) Apply(events[next++]);
      if (tick <= ticks) RunTicks(1);
    }
  }
};

TEST_P(StoredOutcomesFrame, ShowsTheStoredPicture) {
  const FrameCase& frame = GetParam();
  if (frame.prepare) frame.prepare(state());
  Play(ReadKeys(frame.keys), frame.ticks);
  ASSERT_FALSE(HasFatalFailure());
  const headless::WindowRecord* window = frame.window();
  ASSERT_NE(window, nullptr) << "no such window";
  const Picture actual{window->clientWidth, window->clientHeight, window->pixels};
  ASSERT_EQ(actual.pixels.size(), static_cast<std::size_t>(actual.width) * actual.height)
      << "the window has not presented its client area";

  ExpectStoredPicture(frame.name, actual);
}

// The start of the chain-explosions run: at tick 54 a chain has ten enemies exploding at once,
// and at tick 55 the largest of them, at full size, flashes the screen white.
constexpr const char* kSweep =
    "1 down 13\n1 down 90\n2 down 37\n14 up 37\n27 down 39\n39 up 39\n52 down 37\n64 up 37\n";

// The start of the play-and-die run, and a name typed once its first death has opened the name box.
constexpr const char* kDeathWithAName =
    "1 down 13\n1 down 90\n5 down 37\n30 up 37\n60 down 38\n86 text 山田\n";

INSTANTIATE_TEST_SUITE_P(
    Frames, StoredOutcomesFrame,
    testing::Values(FrameCase{"title", 1000, "", 0},
                    FrameCase{"help-panel", 2500, "1 down 13\n1 down 90\n5 down 37\n31 down 13\n", 30},
                    FrameCase{"mid-game", 4165, kSweep, 54},
                    FrameCase{"screen-flash", 4165, kSweep, 55},
                    // F4 on the title screen: the built-in table, its Japanese names, OK focused.
                    FrameCase{"high-score-window", 1000, "1 down 115\n", 0, HighScoreWindow},
                    // The play-and-die run's first death (tick 84, 12 points) in place 3, and a
                    // name typed over the pre-filled one.
                    FrameCase{"high-score-entry", 2500, kDeathWithAName, 86, HighScoreWindow,
                              FourthScoreZero}),
    [](const auto& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// ---- The game's three message boxes and the four icons, as the platform draws them ----

struct BoxCase {
  const char* name;  // NAME.png
  const char* titleUtf8;
  const char* textUtf8;
  PromptButtons buttons;
  PromptIcon icon;
};
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class StoredOutcomesBox : public HeadlessTest, public testing::WithParamInterface<BoxCase> {};

// The box as it shows when it opens (the default button focused), its client area.
TEST_P(StoredOutcomesBox, ShowsTheStoredPicture) {
  const BoxCase& c = GetParam();
  MessagePrompt(nullptr, WString::FromUtf8(c.titleUtf8), WString::FromUtf8(c.textUtf8), c.buttons,
                c.icon, PromptDefault::First, PromptModality::Task);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  const headless::WindowRecord* box = headless::Window(headless::MessageBoxes()[0].window);
  ASSERT_NE(box, nullptr);
  ExpectStoredPicture(c.name, Picture{box->clientWidth, box->clientHeight, box->pixels});
}

INSTANTIATE_TEST_SUITE_P(
    GameBoxes, StoredOutcomesBox,
    testing::Values(BoxCase{"box-out-of-memory", "ERROR", "Out of Memory", PromptButtons::Ok,
                            PromptIcon::Stop},
                    BoxCase{"box-cannot-open-title", "ERROR", "Cannot Open Title",
                            PromptButtons::Ok, PromptIcon::None},
                    BoxCase{"box-quit-question", "確認", "本当に終了しますか？",
                            PromptButtons::YesNo, PromptIcon::Question}),
    [](const auto& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// The four icons side by side on the dialog face, each in its 32 x 32 square, 8 pixels apart.
TEST(StoredOutcomesIcons, ShowTheStoredPicture) {
  const WMessageIcon icons[] = {WMessageIcon::Information, WMessageIcon::Question,
                                WMessageIcon::Exclamation, WMessageIcon::Stop};
  Picture picture{8 + 40 * 4, 48, {}};
  const WPixel face = WColor(scheme_color::kButtonFace).DrawValue();
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, face);
  EXPECT_EQ(WMessageIconImage(WMessageIcon::None), nullptr);
  for (int i = 0; i < 4; ++i) {
    const WIconImage* image = WMessageIconImage(icons[i]);
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * 32 + x;
        if (image->mask[at]) continue;
        picture.pixels[static_cast<std::size_t>(8 + y) * picture.width + 8 + 40 * i + x] =
            kIconPalette[image->color[at] & 0x0F] & 0xFFFFFF;
      }
    }
  }
  ExpectStoredPicture("message-icons", picture);
}

// ---- The comparisons themselves: a diff that names the wrong place misleads whoever reads it ----

TEST(StoredOutcomeDiff, NamesTheFirstDifferingTickAndTheInnermostField) {
  const std::string a = "{\"tick\":1,\"score\":0,\"enemies\":[[33,16,0],[34,32,16]],\"caption\":\"S\"}\n"
                        "{\"tick\":2,\"score\":1,\"enemies\":[[33,16,16],[34,32,32]],\"caption\":\"S,[\"}\n";
  std::string b = a;
  b.replace(b.find("[34,32,32]"), 10, "[66,32,32]");
  EXPECT_EQ(FirstReportDifference(a, b),
            "tick 2, field enemies[1][0]: expected 34, actual 66 "
            "(in enemies[1]: expected [34,32,32], actual [66,32,32])");
  std::string c = a;
  c.replace(c.find("\"S,[\""), 5, "\"S,]\"");
  EXPECT_EQ(FirstReportDifference(a, c), "tick 2, field caption: expected \"S,[\", actual \"S,]\"");
  EXPECT_EQ(FirstReportDifference(a, a.substr(0, a.find('\n') + 1)),
            "expected 2 ticks, actual 1 (the first 1 agree)");
  EXPECT_EQ(FirstReportDifference(a, a), std::nullopt);
  EXPECT_EQ(FirstJsonDifference("{\"a\":[1,2]}", "{\"a\":[1,2,3]}"),
            "field a: expected 2 members, actual 3");
  EXPECT_EQ(FirstJsonDifference("{\"a\":1,\"b\":2}", "{\"a\":1,\"c\":2}"),
            "expected the field b, actual the field c");
}

TEST(StoredOutcomeDiff, NamesTheFirstDifferingPixelAndHowManyDiffer) {
  Picture a{3, 2, {0, 0, 0, 0, 0, 0}};
  Picture b = a;
  b.pixels[4] = 0xFF0000;
  b.pixels[5] = 0x00FF00;
  EXPECT_EQ(FirstPixelDifference(a, b), "pixel (1, 1): expected 0x000000, actual 0xFF0000; 2 pixels differ");
  EXPECT_EQ(FirstPixelDifference(a, a), std::nullopt);
  EXPECT_EQ(FirstPixelDifference(a, Picture{2, 3, a.pixels}), "size: expected 3x2, actual 2x3");
}

TEST(StoredOutcomeFiles, PngAndGzipGiveBackWhatWasWritten) {
  Picture picture{5, 4, {}};
  for (int i = 0; i < 20; ++i) picture.pixels.push_back(static_cast<std::uint32_t>(i * 0x0A1B2C) & 0xFFFFFF);
  ASSERT_TRUE(WritePng("roundtrip.png", picture));
  Picture back;
  std::string error;
  ASSERT_TRUE(ReadPng("roundtrip.png", back, error)) << error;
  EXPECT_EQ(back, picture);

  const std::string text = "{\"tick\":1}\n{\"tick\":2}\n";
  ASSERT_TRUE(WriteGzipText("roundtrip.jsonl.gz", text));
  std::string read;
  ASSERT_TRUE(ReadGzipText("roundtrip.jsonl.gz", read, error)) << error;
  EXPECT_EQ(read, text);
  EXPECT_FALSE(ReadPng("roundtrip.jsonl.gz", back, error));
  EXPECT_NE(error.find("not a PNG"), std::string::npos) << error;
}

}  // namespace
