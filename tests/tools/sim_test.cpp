// The headless runner: its key script, its clock and its report.

#include <gtest/gtest.h>

#include <sstream>

#include "app/demo.h"
#include "app/program_state.h"
#include "tools/sim/sim_runner.h"
#include "tools/sim/world_ranges.h"

namespace {

// One script and the part of the message it must produce; a wanted message also pins the line
// number.
struct ScriptCase {
  const char* text;
  const char* error;  // nullptr: accepted
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
  // Shows line feeds as \n, so that a script of several lines prints as one.
  for (const char* p = c.text; *p; ++p) *out << (*p == '\n' ? std::string("\\n") : std::string(1, *p));
}

class KeyScriptTest : public testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScriptTest, AcceptsWellFormedLinesAndNamesTheFirstBadOne) {
  std::istringstream in(GetParam().text);
  std::vector<KeyScriptEvent> events;
  std::string error;
  const bool ok = ParseKeyScript(in, events, error);
  if (GetParam().error) {
    EXPECT_FALSE(ok);
    // Looks for a part of the message only, so its tail can change without touching the cases.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  } else {
    EXPECT_TRUE(ok) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, KeyScriptTest,
    testing::Values(ScriptCase{"1 down 38\n2 up 38\n\n# comment\n3 mods shift,ctrl\n4 mods none\n", nullptr},
                    ScriptCase{"1 down 38\r\n\r\n   \n  # indented comment\r\n2 up 38\r\n", nullptr},
                    ScriptCase{"1 down 38\n2 sideways 38\n", "line 2: unknown event"},
                    ScriptCase{"1 down 256\n", "line 1: key code"},
                    ScriptCase{"1 down x\n", "line 1: key code"},
                    ScriptCase{"0 down 38\n", "line 1: expected"},
                    ScriptCase{"1 down\n", "line 1: expected"},
                    ScriptCase{"1 down 38 39\n", "line 1: expected"},
                    ScriptCase{"1 mods shift,meta\n", "line 1: modifiers"},
                    // Each number is the whole word: no sign, nothing glued on.
                    ScriptCase{"1down 38\n", "line 1: expected"},
                    ScriptCase{"+1 down 38\n", "line 1: expected"},
                    ScriptCase{"1 down +38\n", "line 1: key code"},
                    ScriptCase{"99999999999999999999 down 38\n", "line 1: expected"},
                    ScriptCase{"1 mods shift,\n", "line 1: modifiers"},
                    ScriptCase{"1 mods ,shift\n", "line 1: modifiers"},
                    ScriptCase{"1 mods shift,,ctrl\n", "line 1: modifiers"},
                    ScriptCase{"1 text 山田\n2 text Taro\n", nullptr},
                    ScriptCase{"1 text\n", "line 1: expected"},
                    ScriptCase{"1 text Taro Yamada\n", "line 1: expected"},
                    // Events run in file order, each before its tick: a tick that goes down would be
                    // applied late, so it is refused.
                    ScriptCase{"3 down 38\n3 up 38\n7 down 37\n", nullptr},
                    ScriptCase{"5 down 38\n\n3 up 38\n", "line 3: tick 3 comes after tick 5"},
                    ScriptCase{"1 pad down a\n2 pad up rshoulder\n3 pad down left\n", nullptr},
                    ScriptCase{"1 pad down\n", "line 1: expected"},
                    ScriptCase{"1 pad press a\n", "line 1: a controller line"},
                    ScriptCase{"1 pad down select\n", "line 1: a controller line"},
                    ScriptCase{"1 pad down A\n", "line 1: a controller line"},
                    ScriptCase{"1 pad down a b\n", "line 1: expected"}));

// A NUL byte inside a word must not end the number early and let the bytes after it through.
TEST(KeyScript, RefusesAKeyCodeWithBytesAfterANul) {
  // The NUL is added as a single character, because a literal with it inside would be cut off
  // there when made into a string.
  std::istringstream in(std::string("1 down 38") + '\0' + "xyz\n");
  std::vector<KeyScriptEvent> events;
  std::string error;
  EXPECT_FALSE(ParseKeyScript(in, events, error));
  EXPECT_NE(error.find("line 1: key code"), std::string::npos) << error;
  // The refused line must leave no event behind, not even one with the number read so far.
  EXPECT_TRUE(events.empty());
}

TEST(KeyScript, ReadsModifierLists) {
  std::istringstream in("5 mods shift,lbutton,rbutton\n");
  std::vector<KeyScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseKeyScript(in, events, error));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].tick, 5);
  EXPECT_EQ(events[0].kind, KeyScriptEvent::Kind::Mods);
  // The flags are given by position: the first, fourth and sixth are the three words of the line,
  // and the others must stay clear.
  EXPECT_EQ(events[0].mods, (WModifierState{true, false, false, true, false, true}));
}

// Runs a simulation and returns one JSON line for each tick. It also expects a started run without
// an error, so runs that should fail call RunSimulation directly.
std::vector<std::string> Simulate(const SimOptions& options, const std::vector<KeyScriptEvent>& events = {}) {
  std::vector<std::string> lines;
  const SimResult result = RunSimulation(options, events, [&](const SimTick& tick) {
    std::string line;
    AppendWorldJson(line, tick);
    lines.push_back(line);
  });
  EXPECT_TRUE(result.started);
  // The observer must have been called exactly once for each tick counted.
  EXPECT_EQ(result.ticks, static_cast<long>(lines.size()));
  EXPECT_EQ(result.error, "");
  return lines;
}

TEST(Simulation, TheFirstTickRunsOneIntervalAfterTheStartClockAndReportsTheWholeWorld) {
  SimOptions options;
  options.ticks = 2;
  options.clockMs = 777;
  options.intervalMs = 20;
  const auto lines = Simulate(options);
  ASSERT_EQ(lines.size(), 2u);
  // Searching backwards from position 0 can only match at the start, so this compares the line's
  // beginning. The clock there is 777 + 20 = 797, as the first tick comes one full interval after
  // the start.
  EXPECT_EQ(lines[0].rfind("{\"tick\":1,\"clock\":797,\"score\":0,\"player\":[0,608],\"death\":0,"
                           "\"held\":[0,0,0,0,0],\"shots\":[[0,0,0],",
                           0),
            0u)
      << lines[0];
  EXPECT_NE(lines[1].find("{\"tick\":2,\"clock\":817,"), std::string::npos);
  EXPECT_NE(lines[1].find(",\"caption\":\"SCORE :"), std::string::npos);
}

TEST(Simulation, TheSameClockAndKeysReplayTheSameGame) {
  SimOptions options;
  options.ticks = 300;
  options.clockMs = 4242;
  // The codes 90, 39 and 38 are Z, right and up.
  std::vector<KeyScriptEvent> events = {{1, KeyScriptEvent::Kind::Down, 90}, {10, KeyScriptEvent::Kind::Down, 39},
                                     {40, KeyScriptEvent::Kind::Up, 39},  {41, KeyScriptEvent::Kind::Down, 38}};
  const auto first = Simulate(options, events);
  const auto second = Simulate(options, events);
  ASSERT_EQ(first.size(), 300u);
  EXPECT_EQ(first, second);
  // A single millisecond must be enough to give another game; otherwise the equality above would
  // prove little.
  options.clockMs = 4243;
  EXPECT_NE(Simulate(options, events), first) << "the clock seeds the game";
}

// The key script's controller lines go through the platform as a plugged-in controller's buttons
// and play as the keys they stand for; recorded and played back, they make the same run, to the
// last frame.
TEST(Simulation, ControllerLinesPlayAsTheKeysTheyStandForAndPlayBackTheSame) {
  using Kind = KeyScriptEvent::Kind;
  SimOptions options;
  options.ticks = 400;
  options.clockMs = 5150;
  // Fills the button by name after the tick and kind, leaving the key, modifiers and text at their
  // defaults.
  auto pad = [](long tick, Kind kind, WControllerButton button) {
    KeyScriptEvent event{tick, kind};
    event.button = button;
    return event;
  };
  // A, left, up and Start stand for the codes 90, 37, 38 and 13 in the list below, at the same
  // ticks. Start goes down at 80 to pause; the press listed for 90 resumes, so all 400 ticks still
  // run.
  const std::vector<KeyScriptEvent> buttons = {
      pad(1, Kind::PadDown, WControllerButton::A),          pad(4, Kind::PadDown, WControllerButton::DpadLeft),
      pad(30, Kind::PadUp, WControllerButton::DpadLeft),    pad(31, Kind::PadDown, WControllerButton::DpadUp),
      pad(80, Kind::PadDown, WControllerButton::Start),     pad(80, Kind::PadUp, WControllerButton::Start),
      pad(90, Kind::PadDown, WControllerButton::Start),     pad(91, Kind::PadUp, WControllerButton::Start),
      pad(120, Kind::PadUp, WControllerButton::DpadUp),     pad(200, Kind::PadUp, WControllerButton::A)};
  const std::vector<KeyScriptEvent> keys = {
      {1, Kind::Down, 90},  {4, Kind::Down, 37},   {30, Kind::Up, 37}, {31, Kind::Down, 38},
      {80, Kind::Down, 13}, {80, Kind::Up, 13},    {90, Kind::Down, 13}, {91, Kind::Up, 13},
      {120, Kind::Up, 38},  {200, Kind::Up, 90}};
  const auto played = Simulate(options, buttons);
  ASSERT_EQ(played.size(), 400u);
  EXPECT_EQ(played, Simulate(options, keys));

  DemoRecorder recorder;
  options.recorder = &recorder;
  std::vector<WPixel> recordedFrame, playedFrame;
  // Each tick overwrites the frame with a copy of the current pixels, so the last one is left when
  // the run ends. The vector is held by reference and must outlive the run.
  auto lastFrame = [](std::vector<WPixel>& frame) {
    return [&frame](const SimTick& tick) {
      const WBitmap& bitmap = tick.state.frame.FrameBitmap;
      frame.assign(bitmap.Pixels(), bitmap.Pixels() + bitmap.Width() * bitmap.Height());
    };
  };
  ASSERT_EQ(RunSimulation(options, buttons, lastFrame(recordedFrame)).error, "");
  const Demo demo = recorder.Recording();
  // The recording keeps the controller button itself and not the key it plays as.
  EXPECT_NE(WriteDemo(demo).find("\n80 pad down start\n"), std::string::npos) << WriteDemo(demo);
  // The same options now play instead of record. No events are passed below, so the keys can come
  // from the demo alone.
  options.recorder = nullptr;
  options.demo = &demo;
  EXPECT_EQ(Simulate(options), played);
  ASSERT_EQ(RunSimulation(options, {}, lastFrame(playedFrame)).error, "");
  EXPECT_EQ(playedFrame, recordedFrame);
}

TEST(Simulation, EventsAfterAPauseAreAppliedUntilTheGameRunsAgain) {
  SimOptions options;
  options.ticks = 5;
  options.clockMs = 100;
  // Return before tick 3 pauses; the Return listed for tick 9 resumes, and tick 3 follows it.
  std::vector<KeyScriptEvent> events = {{3, KeyScriptEvent::Kind::Down, 13}, {9, KeyScriptEvent::Kind::Down, 13}};
  const auto lines = Simulate(options, events);
  ASSERT_EQ(lines.size(), 5u);
  // 100 + 3 x 10 = 130: the pause adds nothing to the clock, and tick 3 comes one interval after
  // tick 2.
  EXPECT_NE(lines[2].find("\"tick\":3,\"clock\":130,"), std::string::npos) << lines[2];
}

// Every interval byte runs; the speed key's wrap from 246 gives 0, which runs at 10 ms.
TEST(Simulation, AnIntervalThatWrapsToZeroRunsOnAtTenMilliseconds) {
  SimOptions options;
  options.ticks = 5;
  options.clockMs = 0;
  options.intervalMs = 246;
  // Code 116 is F5, which adds 10 to the interval: 246 + 10 = 256, which is 0 in a byte.
  const auto lines = Simulate(options, {{3, KeyScriptEvent::Kind::Down, 116}});
  ASSERT_EQ(lines.size(), 5u);
  // The key arrives while the old interval is still running, so tick 3 comes at 3 x 246 = 738.
  // Ticks 4 and 5 follow 10 ms apart, at 748 and 758.
  EXPECT_NE(lines[2].find("\"tick\":3,\"clock\":738,"), std::string::npos) << lines[2];
  EXPECT_NE(lines[4].find("\"tick\":5,\"clock\":758,"), std::string::npos) << lines[4];
}

TEST(Simulation, StopsWhenTheWindowCloses) {
  SimOptions options;
  options.ticks = 50;
  // Esc before tick 3; the quit question answers its default button, Yes.
  const auto lines = Simulate(options, {{3, KeyScriptEvent::Kind::Down, 27}});
  // The events of a tick run before it, so tick 3 is never reached and only two are reported.
  EXPECT_EQ(lines.size(), 2u);
}

TEST(Simulation, AFrameThatCannotBeWrittenEndsTheRunWithAReason) {
  SimOptions options;
  options.ticks = 5;
  // The folder does not exist, so the very first frame fails. That tick has already run and is
  // counted.
  options.framesDir = "/nonexistent/frames";
  const SimResult result = RunSimulation(options, {}, [](const SimTick&) {});
  EXPECT_EQ(result.ticks, 1);
  EXPECT_NE(result.error.find("cannot write the frame of tick 1"), std::string::npos) << result.error;
}

TEST(Simulation, AQuitQuestionAnsweredNoLetsTheGameRunOn) {
  SimOptions options;
  options.ticks = 50;
  const auto lines =
      Simulate(options, {{3, KeyScriptEvent::Kind::Answer}, {3, KeyScriptEvent::Kind::Down, 27}});
  EXPECT_EQ(lines.size(), 50u);
}

TEST(Simulation, ZeroingTheScoresLeavesTheNames) {
  SimOptions options;
  options.ticks = 3;
  // The scores are zeroed just before tick 3, so ticks 1 and 2 still show the starting table and
  // tick 3 shows the result.
  options.zeroScoresEvery = 3;
  std::array<std::uint32_t, 4> before{}, after{};
  std::array<std::array<char, 11>, 4> names{};
  RunSimulation(options, {}, [&](const SimTick& tick) {
    const auto& entries = tick.state.highScores.entries;
    const bool applied = tick.tick >= 3;  // before tick 3
    for (int i = 0; i < 4; ++i) {
      (applied ? after : before)[i] = entries[i].score;
      // The names are kept from the ticks before the change, and tick 3 is compared with them.
      if (!applied) names[i] = entries[i].name;
      else EXPECT_EQ(entries[i].name, names[i]);
    }
  });
  EXPECT_EQ(before, (std::array<std::uint32_t, 4>{600, 500, 400, 300}));
  EXPECT_EQ(after, (std::array<std::uint32_t, 4>{}));
}

struct RangeCase {
  const char* broken;  // what BrokenRange names, or "" for a world within every range
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*change)(GameWorld&);
};

// The empty string marks a world that passes and is printed as a word, so that the case does not
// look blank.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << (*c.broken ? c.broken : "none"); }

class WorldRangeTest : public testing::TestWithParam<RangeCase> {};

// Each range at its edges: the last value inside passes, the first outside is named.
TEST_P(WorldRangeTest, NamesTheFirstBrokenRange) {
  GameWorld world;
  // Puts the player and the stars within their ranges first, so that only the case's own change
  // can break one.
  world.player.Set(0, 608);
  for (int i = 0; i < kStarCount; ++i) world.starPos[i].Set(i * 20, i * 30);
  GetParam().change(world);
  EXPECT_EQ(BrokenRange(world), GetParam().broken);
}

// Player x goes in steps of 16 up to 480, so 8 is off the grid and 496 past its end. Shots sit 8
// further right: 488 = 8 + 30 x 16 passes, while 16 is off the grid and 504 too far. An inactive
// shot or an enemy in state 0 may be anywhere, as the passing cases with wild positions show.
INSTANTIATE_TEST_SUITE_P(
    Edges, WorldRangeTest,
    testing::Values(
        RangeCase{"", [](GameWorld& w) { w.player.Set(480, 640); }},
        RangeCase{"player position", [](GameWorld& w) { w.player.Set(496, 0); }},
        RangeCase{"player position", [](GameWorld& w) { w.player.Set(0, -16); }},
        RangeCase{"player position", [](GameWorld& w) { w.player.Set(8, 608); }},
        RangeCase{"", [](GameWorld& w) { w.shotActive[2] = 1, w.shotPos[2].Set(488, 0); }},
        RangeCase{"", [](GameWorld& w) { w.shotActive[2] = 0, w.shotPos[2].Set(3, -40); }},
        RangeCase{"shot 2", [](GameWorld& w) { w.shotActive[2] = 1, w.shotPos[2].Set(8, -1); }},
        RangeCase{"shot 2", [](GameWorld& w) { w.shotActive[2] = 1, w.shotPos[2].Set(16, 100); }},
        RangeCase{"shot 2", [](GameWorld& w) { w.shotActive[2] = 1, w.shotPos[2].Set(504, 100); }},
        RangeCase{"", [](GameWorld& w) { w.enemyState[5] = EnemyState(7, 5), w.enemyPos[5].Set(480, 640); }},
        RangeCase{"", [](GameWorld& w) { w.enemyState[5] = 0, w.enemyPos[5].Set(-300, 900); }},
        RangeCase{"enemy 5", [](GameWorld& w) { w.enemyState[5] = EnemyState(1, 6); }},
        RangeCase{"enemy 5", [](GameWorld& w) { w.enemyState[5] = EnemyState(1, 0), w.enemyPos[5].Set(-1, 0); }},
        RangeCase{"enemy 5", [](GameWorld& w) { w.enemyState[5] = EnemyState(2, 4), w.enemyPos[5].Set(0, 641); }},
        RangeCase{"", [](GameWorld& w) { w.starPos[9].Set(479, 640); }},
        RangeCase{"star 9", [](GameWorld& w) { w.starPos[9].Set(480, 0); }},
        RangeCase{"star 9", [](GameWorld& w) { w.starPos[9].Set(0, 641); }}));

// A range broken after a tick ends the run there, with the range and the tick named.
TEST(Simulation, ARangeCheckedRunNamesTheFirstBrokenRange) {
  SimOptions options;
  options.ticks = 10;
  options.checkRanges = true;
  long observed = 0;
  const SimResult result = RunSimulation(options, {}, [&](const SimTick& tick) {
    ++observed;
    // The observer gets a const state, so the cast is needed to spoil the running world. The
    // ranges are checked after the observer returns, which is why the error names tick 4 itself,
    // and 7 is off the player's 16-pixel grid.
    if (tick.tick == 4) const_cast<ProgramState&>(tick.state).game.world.player.SetX(7);
  });
  EXPECT_EQ(result.ticks, 4);
  EXPECT_EQ(observed, 4);
  EXPECT_EQ(result.error, "player position out of range after tick 4");
}

TEST(Simulation, StopsWhenTheGameIsPausedForGood) {
  SimOptions options;
  options.ticks = 50;
  // No later event resumes the game, so no timer would ever fire again. The run must end after
  // tick 3 instead of waiting for the 50 ticks asked for.
  const auto lines = Simulate(options, {{4, KeyScriptEvent::Kind::Down, 13}});
  EXPECT_EQ(lines.size(), 3u);
}

TEST(KeyScript, ReadsATypedWord) {
  std::istringstream in("7 text 山田\n");
  std::vector<KeyScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseKeyScript(in, events, error)) << error;
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, KeyScriptEvent::Kind::Text);
  EXPECT_EQ(events[0].text, "山田");
}

// A qualifying death opens the high-score window as in the game: the ship's explosion then cycles
// past 255 without a restart; the name typed goes to the name box, which has the keyboard, and the
// window's OK stores it; the count then starts again from 1.
TEST(Simulation, AQualifyingDeathWaitsForTheNameAsTheGameDoes) {
  SimOptions options;
  options.ticks = 700;
  options.clockMs = 1000;
  // With 0 in fourth place even a small score qualifies, so the first death opens the window.
  options.fourthScore = 0;
  std::vector<KeyScriptEvent> events = {{1, KeyScriptEvent::Kind::Down, 90}};
  // The first death with this clock comes at tick 288 with 11 points.
  std::vector<std::string> dying = Simulate(options, events);
  // Holds the number of the tick where the count first reads 1, one more than the index because
  // ticks start at 1; 0 means that none was found.
  long death = 0;
  for (std::size_t i = 0; i < dying.size() && !death; ++i) {
    if (dying[i].find("\"death\":1,") != std::string::npos) death = static_cast<long>(i) + 1;
  }
  ASSERT_GT(death, 0) << "no death in the run";
  ASSERT_LT(death + 300, 700);
  // Without a name the explosion runs past its 254 steps: the counter wraps and no game starts.
  EXPECT_NE(dying[death + 260 - 1].find("\"death\":"), std::string::npos);
  // Tick death + 260 lies past the 254 steps after which a game restarts, so a restarted game
  // would read 0 here.
  EXPECT_EQ(dying[death + 260 - 1].find("\"death\":0,"), std::string::npos) << "restarted under the window";

  // Well after the death, when the window is open, and before the 254 steps are over.
  const long typed = death + 100;
  // The text must come before the closing in the list: both belong to one tick, and OK stores what
  // the box holds at that moment.
  events.push_back({typed, KeyScriptEvent::Kind::Text, 0, {}, "Sim"});
  events.push_back({typed, KeyScriptEvent::Kind::ScoresClosed});
  // Only tested for null after the run and not read through; whatever is needed from the state is
  // copied inside the observer.
  const ProgramState* seen = nullptr;
  std::string storedName;
  std::vector<int> deathCounters;
  const SimResult result = RunSimulation(options, events, [&](const SimTick& tick) {
    seen = &tick.state;
    deathCounters.push_back(tick.state.game.world.DeathCounter);
    // Index 3 is the fourth place, read in the very tick before which the window was closed.
    if (tick.tick == typed) storedName = tick.state.highScores.entries[3].Name().ToUtf8();
  });
  ASSERT_EQ(result.ticks, 700);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(storedName, "Sim") << "typed into the name box (place 3), stored by OK";
  // Closed before tick `typed`, the count starts again from 1: that tick's death step makes it 2,
  // and the 254th death step after the closing restarts the game.
  EXPECT_EQ(deathCounters[typed - 1], 2);
  // The count goes up by one each tick: 2 at tick `typed` gives 2 + 252 = 254 at tick typed + 252,
  // and the next step starts the new game. The - 1 turns a tick number into an index.
  EXPECT_EQ(deathCounters[typed + 252 - 1], 254);
  EXPECT_EQ(deathCounters[typed + 253 - 1], 0) << "the restart";
}

}  // namespace
