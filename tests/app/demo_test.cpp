// Recorded games: a demo reads back as it was written; one that is damaged or of another version is
// refused with a message that says which; the recorder takes the options as the program's files
// gave them and writes down keys, close requests, answers and the clock where they came; its
// recording played back makes the same world tick for tick; and the player keeps the keyboard out
// but for Esc, ends the game where the demo ends and stops a demo that has gone out of step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/demo.h"
#include "app/resources.h"
#include "platform/core/WMessageLoop.h"
#include "records/high_scores.h"
#include "records/settings.h"
#include "tests/support/test_support.h"

namespace {

using Kind = KeyScriptEvent::Kind;

KeyScriptEvent Key(long tick, Kind kind, std::uint32_t code) { return {tick, kind, code}; }
KeyScriptEvent Mods(long tick, WModifierState mods) {
  KeyScriptEvent event{tick, Kind::Mods};
  event.mods = mods;
  return event;
}
KeyScriptEvent Answer(long tick, bool yes) {
  KeyScriptEvent event{tick, Kind::Answer};
  event.yes = yes;
  return event;
}
KeyScriptEvent Clock(long tick, std::int32_t ms, long read) {
  KeyScriptEvent event{tick, Kind::Clock};
  event.clockMs = ms;
  event.read = read;
  return event;
}

DemoHeader OurHeader() {
  DemoHeader header;
  header.version = DemoProgramVersion();
  return header;
}

std::string HeaderLine(const std::string& fields) {
  return "# sorakage demo 1 version=" + std::string(DemoProgramVersion()) + " " + fields + "\n";
}
const std::string kFields = "clock=1000 interval=10 flash=on fourth=300 keys=38,40,37,39,90";

bool Read(const std::string& text, Demo& demo, std::string& error) {
  std::istringstream in(text);
  return ReadDemo(in, demo, error);
}

struct RoundTripCase {
  const char* name;
  Demo demo;
};
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class DemoRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(DemoRoundTrip, ReadsBackWhatWasWritten) {
  const std::string text = WriteDemo(GetParam().demo);
  Demo read;
  std::string error;
  ASSERT_TRUE(Read(text, read, error)) << error << "\n" << text;
  EXPECT_EQ(read, GetParam().demo) << text;
  EXPECT_EQ(WriteDemo(read), text);
}

RoundTripCase EveryKind() {
  Demo demo{OurHeader()};
  demo.events = {Key(1, Kind::Down, 13),
                 Key(1, Kind::Up, 13),
                 Clock(1, 1010, 2),
                 Mods(3, {true, false, false, false, false, false}),
                 Mods(3, {true, true, true, true, true, true}),
                 Mods(4, {}),
                 {7, Kind::Close},
                 Answer(7, false),
                 Clock(8, -5, 40),
                 Key(9, Kind::Down, 0),
                 Key(9, Kind::Down, 255),
                 Answer(9, true),
                 {9, Kind::End}};
  return {"EveryKind", demo};
}

RoundTripCase Extremes() {
  Demo demo{OurHeader()};
  demo.header.clockMs = std::numeric_limits<std::int32_t>::max();
  demo.header.tickInterval = 255;
  demo.header.screenFlash = false;
  demo.header.fourthScore = std::numeric_limits<std::uint32_t>::max();
  demo.header.bindings.keys = {0, 255, 13, 27, 16};
  demo.events = {Clock(1, std::numeric_limits<std::int32_t>::min(), 1),
                 Clock(std::numeric_limits<long>::max(), 0, std::numeric_limits<long>::max()),
                 {std::numeric_limits<long>::max(), Kind::End}};
  return {"Extremes", demo};
}

RoundTripCase EveryButton() {
  Demo demo{OurHeader()};
  for (int button = 0; button < kControllerButtonCount; ++button) {
    for (const Kind kind : {Kind::PadDown, Kind::PadUp}) {
      KeyScriptEvent event{2 + button, kind};
      event.button = static_cast<WControllerButton>(button);
      demo.events.push_back(event);
    }
  }
  demo.events.push_back({20, Kind::End});
  return {"EveryButton", demo};
}

RoundTripCase NothingButTheEnd() {
  Demo demo{OurHeader()};
  demo.header.tickInterval = 0;
  demo.events = {{1, Kind::End}};
  return {"NothingButTheEnd", demo};
}

INSTANTIATE_TEST_SUITE_P(Demos, DemoRoundTrip,
                         testing::Values(EveryKind(), EveryButton(), Extremes(), NothingButTheEnd()),
                         [](const auto& info) { return std::string(info.param.name); });

// The file's form is what other builds and people read: pinned byte for byte.
TEST(DemoFile, IsTheHeaderLineAndOneLineAnEvent) {
  Demo demo{OurHeader()};
  demo.header.clockMs = 1234;
  demo.header.tickInterval = 30;
  demo.header.screenFlash = false;
  demo.header.fourthScore = 412;
  demo.header.bindings.keys = {87, 83, 65, 68, 32};
  demo.events = {Key(1, Kind::Down, 13), Clock(1, 1264, 2), Mods(2, {true}), {5, Kind::Close},
                 Answer(5, true), {5, Kind::End}};
  EXPECT_EQ(WriteDemo(demo), "# sorakage demo 1 version=" + std::string(DemoProgramVersion()) +
                                 " clock=1234 interval=30 flash=off fourth=412 keys=87,83,65,68,32\n"
                                 "1 down 13\n1 clock 1264 2\n2 mods shift\n5 close\n5 answer yes\n"
                                 "5 end\n");
}

struct RefusedCase {
  const char* name;
  std::string text;
  const char* error;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class DemoRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(DemoRefused, SaysWhy) {
  Demo demo;
  std::string error;
  EXPECT_FALSE(Read(GetParam().text, demo, error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

const std::string kEnd = "1 end\n";

INSTANTIATE_TEST_SUITE_P(
    Demos, DemoRefused,
    testing::Values(
        RefusedCase{"Empty", "", "not a sorakage demo"},
        RefusedCase{"AKeyScript", "1 down 13\n1 end\n", "not a sorakage demo"},
        RefusedCase{"AnotherFormat",
                    "# sorakage demo 2 version=" + std::string(DemoProgramVersion()) + "\n" + kEnd,
                    "a demo of format '2'; this program reads format 1"},
        RefusedCase{"AnotherVersion", "# sorakage demo 1 version=0.0.7 " + kFields + "\n" + kEnd,
                    "recorded by sorakage 0.0.7; this is sorakage"},
        RefusedCase{"NoVersion", "# sorakage demo 1 " + kFields + "\n" + kEnd, "no version"},
        RefusedCase{"NoClock", HeaderLine("interval=10 flash=on fourth=300 keys=38,40,37,39,90") + kEnd,
                    "no clock"},
        RefusedCase{"BadClock", HeaderLine("clock=2147483648 interval=10 flash=on fourth=300 keys=38,40,37,39,90") + kEnd,
                    "damaged header: clock=2147483648"},
        RefusedCase{"ANegativeClock", HeaderLine("clock=-11 interval=10 flash=on fourth=300 keys=38,40,37,39,90") + kEnd,
                    "line 1: damaged header: clock=-11 (the first clock read, 0 to 2147483647 ms"},
        RefusedCase{"BadInterval", HeaderLine("clock=0 interval=256 flash=on fourth=300 keys=38,40,37,39,90") + kEnd,
                    "damaged header: interval=256"},
        RefusedCase{"BadFlash", HeaderLine("clock=0 interval=10 flash=1 fourth=300 keys=38,40,37,39,90") + kEnd,
                    "damaged header: flash=1"},
        RefusedCase{"BadFourth", HeaderLine("clock=0 interval=10 flash=on fourth=-1 keys=38,40,37,39,90") + kEnd,
                    "damaged header: fourth=-1"},
        RefusedCase{"FourKeys", HeaderLine("clock=0 interval=10 flash=on fourth=300 keys=38,40,37,39") + kEnd,
                    "damaged header: keys="},
        RefusedCase{"SixKeys", HeaderLine("clock=0 interval=10 flash=on fourth=300 keys=38,40,37,39,90,1") + kEnd,
                    "damaged header: keys="},
        RefusedCase{"UnknownField", HeaderLine(kFields + " speed=2") + kEnd, "unknown field 'speed'"},
        RefusedCase{"TwiceTheSameField", HeaderLine(kFields + " clock=5") + kEnd, "damaged header: 'clock=5'"},
        RefusedCase{"NoEndLine", HeaderLine(kFields) + "1 down 13\n", "cut short"},
        RefusedCase{"CutInALine", HeaderLine(kFields) + "1 down 13\n2 clo", "line 3: unknown event 'clo'"},
        RefusedCase{"ABadLine", HeaderLine(kFields) + "1 down 13\n1 down 300\n1 end\n", "line 3: key code"},
        RefusedCase{"AnEventAfterTheEnd", HeaderLine(kFields) + "1 end\n2 down 13\n", "line 3: an event after the end line"},
        RefusedCase{"ClockReadsGoingDown", HeaderLine(kFields) + "1 clock 5 5\n2 clock 6 3\n2 end\n",
                    "line 3: clock read 3 comes after read 5"},
        RefusedCase{"TicksGoingDown", HeaderLine(kFields) + "4 down 13\n3 up 13\n4 end\n",
                    "line 3: tick 3 comes after tick 4"}),
    [](const auto& info) { return std::string(info.param.name); });

// A world compared whole: every field a tick changes.
bool SameWorld(const GameWorld& a, const GameWorld& b) {
  return a.HeldKeys == b.HeldKeys && a.score == b.score && a.player == b.player &&
         a.DeathCounter == b.DeathCounter && a.shotActive == b.shotActive && a.shotPos == b.shotPos &&
         a.enemyState == b.enemyState && a.enemyPos == b.enemyPos && a.starPos == b.starPos;
}

// The program with a recorder or a player as its input, started when the case says so.
class DemoProgramTest : public ProgramTest {
 protected:
  DemoProgramTest() { startInSetUp_ = false; }

  void StartWith(ProgramInput& input) {
    input_ = &input;
    StartProgram();
  }

  // A second start in a fresh platform, as a later run of the program.
  void StartAgainWith(ProgramInput& input) {
    ProgramTest::TearDown();
    WResetMessageLoop();
    headless::Reset(startMillis_);
    RegisterProgramResources();
    StartWith(input);
  }

  // Lets the program run until nothing more can happen, noting the world after every tick.
  std::vector<GameWorld> RunToTheEnd() {
    std::vector<GameWorld> worlds;
    while (RunNextTimer()) worlds.push_back(game().world);
    return worlds;
  }

  void TickAndNote(int count) {
    for (int i = 0; i < count; ++i) {
      RunTicks(1);
      worlds_.push_back(game().world);
    }
  }

  std::vector<GameWorld> worlds_;
};

// The quit questions asked so far (start-up in a folder without Title.ask says so in a box too).
std::size_t QuitQuestions() {
  return std::count_if(headless::MessageBoxes().begin(), headless::MessageBoxes().end(),
                       [](const auto& box) { return box.textUtf8 == "本当に終了しますか？"; });
}

std::vector<KeyScriptEvent> WithoutClock(const std::vector<KeyScriptEvent>& events) {
  std::vector<KeyScriptEvent> kept;
  for (const KeyScriptEvent& event : events) {
    if (event.kind != Kind::Clock) kept.push_back(event);
  }
  return kept;
}

TEST_F(DemoProgramTest, RecordsTheOptionsTheFilesGaveAndEveryInputWhereItCame) {
  GameOptions options;
  options.tickInterval = 30;
  options.screenFlashOn = 0;
  KeyBindings bindings;
  bindings.keys = {87, 83, 65, 68, 32};  // W S A D and the space bar
  WriteFileBytes("WINDOW.DAT", SettingsFileBytes(200, 20, options, bindings));
  HighScoreTable table;
  SetBuiltInHighScores(table);
  table.entries[3].score = 7;
  WriteFileBytes("SCORE.DAT", HighScoreFileBytes(table));

  DemoRecorder recorder;
  StartWith(recorder);
  Press(vk::kReturn);
  TickAndNote(5);
  KeyDown(68);
  TickAndNote(3);
  headless::SetModifiers({true});
  headless::QueueMessageBoxAnswer(7);  // No
  headless::PushCloseRequest();
  PumpPending();
  TickAndNote(2);
  Quit();

  const Demo demo = recorder.Recording();
  DemoHeader header = OurHeader();
  header.clockMs = 1000;
  header.tickInterval = 30;
  header.screenFlash = false;
  header.fourthScore = 7;
  header.bindings = bindings;
  EXPECT_EQ(demo.header, header);
  // The quit question takes the keyboard: the keys still held (D, then Esc) go up in the main
  // window as it opens, written after its answer; after the answer that quits, nothing is.
  const std::vector<KeyScriptEvent> inputs = {
      Key(1, Kind::Down, 13),  Key(1, Kind::Up, 13), Key(6, Kind::Down, 68),
      {9, Kind::Close},        Answer(9, false),     Key(9, Kind::Up, 68),
      Key(11, Kind::Down, 27), {11, Kind::Close},    Answer(11, true),
      {11, Kind::End}};
  EXPECT_EQ(WithoutClock(demo.events), inputs);
  // Start-up reads the clock twice (the star field, the first game) at 1000; tick 1 comes 30 ms on.
  ASSERT_GE(demo.events.size(), 3u);
  EXPECT_EQ(demo.events[2], Clock(1, 1030, 2));
  // The modifiers are read only while the ship explodes, and the ship still lives.
  EXPECT_TRUE(std::none_of(demo.events.begin(), demo.events.end(),
                           [](const KeyScriptEvent& e) { return e.kind == Kind::Mods; }));

  // Played back in a later run, in a fresh folder's worth of defaults, it makes the same worlds.
  std::remove("WINDOW.DAT");
  std::remove("SCORE.DAT");
  startMillis_ = 50;  // the playback's own clock does not matter: the game reads the demo's
  DemoPlayer player(demo);
  StartAgainWith(player);
  EXPECT_EQ(game().options.tickInterval, 30);
  EXPECT_EQ(game().options.screenFlashOn, 0);
  EXPECT_EQ(game().bindings.keys, bindings.keys);
  EXPECT_EQ(state().highScores.FourthScore(), 7u);
  const std::vector<GameWorld> played = RunToTheEnd();
  ASSERT_EQ(played.size(), worlds_.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    EXPECT_TRUE(SameWorld(played[i], worlds_[i])) << "tick " << i + 1;
  }
  EXPECT_TRUE(player.Finished());
  EXPECT_EQ(player.Error(), "");
  EXPECT_FALSE(window().alive);
  // The demo answered its own questions; none was put to the player.
  EXPECT_EQ(QuitQuestions(), 0u);
}

Demo DemoOf(const std::string& body) {
  Demo demo;
  std::string error;
  EXPECT_TRUE(Read(HeaderLine(kFields) + body, demo, error)) << error;
  return demo;
}

TEST_F(DemoProgramTest, PlaybackHearsNoKeyButEscAndEndsWhereTheDemoEnds) {
  DemoPlayer player(DemoOf("1 down 13\n1 up 13\n40 end\n"));
  StartWith(player);
  PumpPending();
  ASSERT_TRUE(TimerArmed());
  RunTicks(3);
  const PackedPoint ship = game().world.player;
  KeyDown(vk::kRight);
  KeyDown(90);
  KeyDown(vk::kReturn);  // would pause
  RunTicks(5);
  EXPECT_EQ(game().world.player, ship);
  EXPECT_EQ(game().world.HeldKeys, (std::array<std::uint8_t, 5>{}));
  EXPECT_TRUE(TimerArmed());

  headless::QueueMessageBoxAnswer(7);  // No: the playback goes on
  KeyDown(vk::kEscape);
  EXPECT_EQ(QuitQuestions(), 1u);
  EXPECT_TRUE(TimerArmed());

  const std::size_t ticks = RunToTheEnd().size();
  EXPECT_EQ(ticks, 39u - 8u);
  EXPECT_FALSE(window().alive);
  EXPECT_EQ(QuitQuestions(), 1u);  // the end asked nothing
  EXPECT_TRUE(player.Finished());
  EXPECT_EQ(player.Error(), "");
}

TEST_F(DemoProgramTest, TheCloseBoxAsksThePlayerDuringPlayback) {
  DemoPlayer player(DemoOf("1 down 13\n1 up 13\n40 end\n"));
  StartWith(player);
  PumpPending();
  RunTicks(2);
  headless::QueueMessageBoxAnswer(6);  // Yes
  headless::PushCloseRequest();
  PumpPending();
  EXPECT_EQ(QuitQuestions(), 1u);
  EXPECT_FALSE(window().alive);
  EXPECT_FALSE(player.Finished());
  EXPECT_EQ(player.Error(), "");
}

// A qualifying death opens the high-score window, which takes the keyboard; the name typed there
// and OK close it, and the count before the restart starts again. The closing is in the demo, as
// the one input the main window's keys do not explain; played back, the window closes there,
// whatever the player does to it meanwhile, and the worlds are the same.
TEST_F(DemoProgramTest, AHighScoreWindowClosedByItsOkIsPlayedBackWhereItClosed) {
  HighScoreTable table;
  SetBuiltInHighScores(table);
  table.entries[3].score = 0;  // the first points qualify
  WriteFileBytes("SCORE.DAT", HighScoreFileBytes(table));
  DemoRecorder recorder;
  StartWith(recorder);
  Press(vk::kReturn);
  KeyDown(90);
  for (int i = 0; i < 3000 && !form().HighScoreWindowOpen(); ++i) TickAndNote(1);
  ASSERT_TRUE(form().HighScoreWindowOpen()) << "no qualifying death";
  TickAndNote(30);
  headless::PushText(headless::kFocusedWindow, "Rec");
  headless::PushKeyDown(headless::kFocusedWindow, vk::kReturn);
  PumpPending();
  ASSERT_FALSE(form().HighScoreWindowOpen());
  const long closedAt = static_cast<long>(worlds_.size()) + 1;
  TickAndNote(300);  // past the restart
  Quit();
  const Demo demo = recorder.Recording();
  EXPECT_EQ(std::count_if(demo.events.begin(), demo.events.end(),
                          [&](const KeyScriptEvent& e) {
                            return e.kind == Kind::ScoresClosed && e.tick == closedAt;
                          }),
            1);

  std::remove("SCORE.DAT");
  DemoPlayer player(demo);
  StartAgainWith(player);
  std::vector<GameWorld> played;
  while (RunNextTimer()) {
    played.push_back(game().world);
    // The player clicks the window's OK and its close box: the demo alone closes it.
    if (form().HighScoreWindowOpen()) {
      for (const headless::WindowRecord* record : headless::LiveWindows()) {
        if (record->captionUtf8 != "ハイスコア") continue;
        headless::ClickControl(record->handle, "cb_1");
        headless::PushCloseRequest(record->handle);
      }
    }
  }
  EXPECT_EQ(player.Error(), "");
  EXPECT_TRUE(player.Finished());
  ASSERT_EQ(played.size(), worlds_.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    ASSERT_TRUE(SameWorld(played[i], worlds_[i])) << "tick " << i + 1;
  }
}

struct OutOfStepCase {
  const char* name;
  const char* body;
  const char* error;
};
void PrintTo(const OutOfStepCase& c, std::ostream* out) { *out << c.name; }

class DemoOutOfStep : public DemoProgramTest, public testing::WithParamInterface<OutOfStepCase> {};

TEST_P(DemoOutOfStep, StopsThePlaybackAndSaysWhere) {
  DemoPlayer player(DemoOf(GetParam().body));
  StartWith(player);
  RunToTheEnd();
  EXPECT_FALSE(window().alive);
  EXPECT_NE(player.Error().find(GetParam().error), std::string::npos) << player.Error();
  EXPECT_EQ(QuitQuestions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Demos, DemoOutOfStep,
    testing::Values(
        // Paused at tick 3, and nothing in the demo resumes before its end.
        OutOfStepCase{"PausedForGood", "1 down 13\n3 down 13\n10 end\n",
                      "the game stands still after tick 2, but the demo goes on with line '10 end'"},
        // Read 2 is the first tick's first read of the clock, not the fifth tick's.
        OutOfStepCase{"AClockReadElsewhere", "1 down 13\n5 clock 2000 2\n9 end\n",
                      "clock read 2 in tick 1 does not meet line '5 clock 2000 2'"},
        OutOfStepCase{"AnAnswerWithoutAQuestion", "1 down 13\n4 answer no\n9 end\n",
                      "no quit question was asked for line '4 answer no'"},
        OutOfStepCase{"AQuestionWithoutAnAnswer", "1 down 13\n4 close\n9 end\n",
                      "the quit question of tick 4 has no answer line"},
        // A Shift the restart never read: the ship never died.
        OutOfStepCase{"ModifiersNobodyRead", "1 down 13\n4 mods shift\n9 end\n",
                      "tick 4 ended without reading line '4 mods shift'"},
        // A game without the first Return never runs its first tick.
        OutOfStepCase{"NoStart", "5 end\n", "the game stands still after tick 0"},
        OutOfStepCase{"AHighScoreWindowThatIsNotOpen", "1 down 13\n4 scores-closed\n9 end\n",
                      "no high-score window is open for line '4 scores-closed'"},
        OutOfStepCase{"TypedText", "1 down 13\n4 text Taro\n9 end\n",
                      "a recorded game types no text, but line '4 text Taro' does"},
        // The quit answered Yes ends the game before tick 4: the end line must say so.
        OutOfStepCase{"AnEndLineAfterTheQuit", "1 down 13\n4 down 27\n4 close\n4 answer yes\n999999999 end\n",
                      "the game quit before tick 4, but the demo goes on with line '999999999 end'"},
        OutOfStepCase{"AKeyAfterTheQuit", "1 down 13\n4 down 27\n4 close\n4 answer yes\n4 down 13\n4 end\n",
                      "the game quit before tick 4, but the demo goes on with line '4 down 13'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
