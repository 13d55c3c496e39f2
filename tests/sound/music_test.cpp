// The music on the headless backend, whose media devices are scripted and record every command:
// the start sequence for each combination of sources, the random track, F2 with its caption and
// its stop on every press, start-up and shutdown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/random.h"
#include "game/world.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/windows/WInput.h"
#include "sound/music.h"
#include "tests/support/test_support.h"

namespace {

using Commands = std::vector<std::string>;

// TMSF positions as the log prints them: track + 256 x minute + 65536 x second.
std::string SeekTo(int device, int track) {
  // The track sits in the lowest byte with minute and second zero, so the position printed is the
  // track number itself: SeekTo(1, 4) gives "seek 1 to 4 wait -> ok".
  return "seek " + std::to_string(device) + " to " + std::to_string(track) + " wait -> ok";
}

// One row scripts the devices with its first three settings and states everything the start
// sequence must leave behind. The rows also pin the order of attempts: the CD is tried first, and
// BGM.mid only when no CD with tracks was found.
struct StartCase {
  const char* name;
  int cdTracks;  // -1: no CD device
  bool midiOpens;
  bool audioDevice;
  Commands commands;
  // 2 goes with a CD that opened and 1 with BGM.mid. A disc without tracks ends at 1 once BGM.mid
  // has opened in its place.
  int musicState;
  // Only the low 8 bits of the reported number survive: 300 - 256 = 44, and 256 becomes 0, which
  // then counts as a disc without tracks.
  int trackCount;
  int musicOn;
  bool drewRandom;
};

// GameRandom seeded with 1 gives 16838 first: track 16838 % 5 + 1 = 4 on five tracks,
// 16838 % 44 + 1 = 31 when a disc reports 300 (44 in the low 8 bits).
const StartCase kStartCases[] = {
    {"CdWithTracks", 5, true, true,
     {"open cdaudio wait -> 1", "set time format 1 tmsf -> ok", "number of tracks 1 -> 5",
      "stop 1 wait -> ok", SeekTo(1, 4), "play 1 -> ok"},
     2, 5, 1, true},
    {"CdReportingMoreThan255Tracks", 300, true, true,
     {"open cdaudio wait -> 1", "set time format 1 tmsf -> ok", "number of tracks 1 -> 300",
      "stop 1 wait -> ok", SeekTo(1, 31), "play 1 -> ok"},
     2, 44, 1, true},
    {"CdReporting256TracksCountsAsNone", 256, true, true,
     {"open cdaudio wait -> 1", "set time format 1 tmsf -> ok", "number of tracks 1 -> 256",
      "open BGM.mid wait -> 2", "play 2 -> ok"},
     1, 0, 1, false},
    {"CdWithoutTracks", 0, true, true,
     {"open cdaudio wait -> 1", "set time format 1 tmsf -> ok", "number of tracks 1 -> 0",
      "open BGM.mid wait -> 2", "play 2 -> ok"},
     1, 0, 1, false},
    // MusicState stays 2 from the CD, so play is still sent, to the CD the device still holds.
    {"CdWithoutTracksAndNoMidi", 0, false, true,
     {"open cdaudio wait -> 1", "set time format 1 tmsf -> ok", "number of tracks 1 -> 0",
      "open BGM.mid wait -> 0", "play 1 -> failed"},
     2, 0, 0, false},
    {"NoCd", -1, true, true, {"open cdaudio wait -> 0", "open BGM.mid wait -> 1", "play 1 -> ok"},
     1, 0, 1, false},
    {"NeitherSource", -1, false, true, {"open cdaudio wait -> 0", "open BGM.mid wait -> 0"}, 0, 0,
     0, false},
    {"NoAudioDevice", 5, true, false, {"open cdaudio wait -> 0", "open BGM.mid wait -> 0"}, 0, 0,
     0, false},
};

// Joins the headless fixture to the table rows, so that one test body runs once for each
// combination of sources.
class StartSequenceTest : public HeadlessTest, public ::testing::WithParamInterface<StartCase> {};

// The whole command log is compared, so an extra, missing or reordered command fails as surely as
// a wrong one. The fields are checked besides, because the log alone does not show what the music
// object remembers.
TEST_P(StartSequenceTest, OpensTheCdOrElseBgmMidAndPlaysWhatOpened) {
  const StartCase& c = GetParam();
  // The devices have to be scripted before the start sequence runs, since it opens them and asks
  // for the track count straight away.
  headless::SetCdTracks(c.cdTracks);
  headless::SetMidiOpens(c.midiOpens);
  headless::SetAudioDevice(c.audioDevice);
  BackgroundMusic music;
  music.MusicState = 7;  // whatever was there before: every path sets it
  // No row expects 9, so a path that forgot to set the count would be caught.
  music.cdTrackCount = 9;
  GameOptions options;
  GameRandom random;
  // The fixed seed makes the drawn track predictable, and it is also the value that the last check
  // compares the state with.
  random.Seed(1);
  MusicStartSequence(music, options, random);
  EXPECT_EQ(headless::MediaCommands(), c.commands);
  EXPECT_EQ(music.MusicState, c.musicState);
  EXPECT_EQ(music.cdTrackCount, c.trackCount);
  EXPECT_EQ(options.musicOn, c.musicOn);
  // An untouched generator still has its seed, 1, as its state, so a different state shows that a
  // number was drawn.
  EXPECT_EQ(random.State() != 1, c.drewRandom) << "a track is drawn only from a disc with tracks";
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Sources, StartSequenceTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Opens the CD by hand instead of through the start sequence, so that MusicState can be set apart
// from what the device really holds. The device is open throughout, which shows that MusicState
// alone decides whether GoToTrack sends anything.
TEST_F(HeadlessTest, GoToTrackMovesOnlyWhileTheCdIsHeld) {
  headless::SetCdTracks(9);
  BackgroundMusic music;
  ASSERT_TRUE(music.mediaDevice.Open("cdaudio", true));
  music.mediaDevice.SetTimeFormat(WMediaTimeFormat::Tmsf);
  // Drops the open and time format commands, leaving only what GoToTrack itself sends.
  headless::ClearMediaCommands();
  for (const int state : {0, 1}) {
    music.MusicState = static_cast<std::uint8_t>(state);
    GoToTrack(music, 3, 1, 2);
  }
  EXPECT_TRUE(headless::MediaCommands().empty());
  music.MusicState = 2;
  // Track 3, minute 1, second 2 gives 3 + 256 + 131072 = 131331. The stop comes before the seek,
  // and nothing is played afterwards.
  GoToTrack(music, 3, 1, 2);
  EXPECT_EQ(headless::MediaCommands(),
            (Commands{"stop 1 wait -> ok", "seek 1 to " + std::to_string(3 + 256 + 2 * 65536) +
                                               " wait -> ok"}));
}

// The real program, with the media scripted before start-up.
class MusicProgramTest : public ProgramTest {
 protected:
  MusicProgramTest() { startInSetUp_ = false; }  // each case starts the program itself
  // The script must be in place before StartProgram, because the program opens its music while
  // starting.
  void StartWith(int cdTracks, bool midiOpens) {
    headless::SetCdTracks(cdTracks);
    headless::SetMidiOpens(midiOpens);
    StartProgram();
  }
  BackgroundMusic& music() { return state().music; }
  // The commands recorded from `from` on.
  Commands Since(std::size_t from) {
    // Returns a copy, so the result stays valid when later key presses add to the log. `from` is a
    // log size noted earlier and must not exceed the present size.
    const Commands& all = headless::MediaCommands();
    return Commands(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
  }
};

TEST_F(MusicProgramTest, StartUpPlaysBgmMidOverTheTitleScreenWithoutACd) {
  StartWith(-1, true);
  EXPECT_EQ(headless::MediaCommands(),
            (Commands{"open cdaudio wait -> 0", "open BGM.mid wait -> 1", "play 1 -> ok"}));
  // This is the number that opening BGM.mid gave in the log above, not a count of devices.
  EXPECT_EQ(headless::PlayingMediaDevice(), 1u);
  EXPECT_EQ(music().MusicState, 1);
  EXPECT_FALSE(TimerArmed()) << "the title screen waits, music or not";
}

TEST_F(MusicProgramTest, F2StopsOnEveryPressAndShowsTheSwitchAsTheKeyLeftIt) {
  StartWith(-1, true);
  // Noting the log size before a press separates that press's commands from those of start-up.
  std::size_t mark = headless::MediaCommands().size();
  Press(vk::kF2);
  // F2 sends its stop without "wait", unlike the stop that the start sequence sends before a seek.
  EXPECT_EQ(Since(mark), (Commands{"stop 1 -> ok"}));
  EXPECT_EQ(window().captionUtf8, "BGM OFF");
  EXPECT_EQ(game().options.musicOn, 0);
  EXPECT_EQ(music().MusicState, 1) << "switching off leaves what the device holds";
  EXPECT_EQ(headless::PlayingMediaDevice(), 0u);

  mark = headless::MediaCommands().size();
  Press(vk::kF2);
  // The second press stops first although nothing is playing, then runs the full start sequence
  // from the CD attempt on.
  EXPECT_EQ(Since(mark), (Commands{"stop 1 -> ok", "open cdaudio wait -> 0",
                                   "open BGM.mid wait -> 1", "play 1 -> ok"}));
  EXPECT_EQ(window().captionUtf8, "BGM ON");
  EXPECT_EQ(game().options.musicOn, 1);
  EXPECT_EQ(headless::OpenMediaDevices(), 1) << "opened again, not once more";
}

// The key turns the switch from 0 to 1 and writes the caption from that value; the start sequence
// then finds no source and puts the switch back to 0. Each press therefore begins from off, and
// three presses in a row give the same result.
TEST_F(MusicProgramTest, WithNoSourceF2SaysOnEachTimeAndTheSwitchFallsBackOff) {
  StartWith(-1, false);
  EXPECT_EQ(game().options.musicOn, 0) << "at start-up the switch simply goes off";
  for (int press = 0; press < 3; ++press) {
    const std::size_t mark = headless::MediaCommands().size();
    Press(vk::kF2);
    // Nothing was ever opened, and the stop is sent all the same.
    EXPECT_EQ(Since(mark), (Commands{"stop 0 -> failed", "open cdaudio wait -> 0",
                                     "open BGM.mid wait -> 0"}))
        << "press " << press;
    EXPECT_EQ(window().captionUtf8, "BGM ON");
    EXPECT_EQ(game().options.musicOn, 0);
  }
}

TEST_F(MusicProgramTest, EachRestartOnACdDrawsANewTrackFromTheGameRandom) {
  StartWith(6, true);
  for (int restart = 0; restart < 4; ++restart) {
    Press(vk::kF2);  // off
    // A copy of the generator foretells the next draw without advancing the game's own. It is
    // taken between the two presses, so it holds the state from which the restart will draw.
    GameRandom next = game().random;
    // The same sum as the start sequence: the remainder 0 to 5 plus 1 gives a track from 1 to 6.
    const int track = next.Next() % 6 + 1;
    const std::size_t mark = headless::MediaCommands().size();
    Press(vk::kF2);  // on
    EXPECT_EQ(Since(mark), (Commands{"stop 1 -> ok", "open cdaudio wait -> 1",
                                     "set time format 1 tmsf -> ok", "number of tracks 1 -> 6",
                                     "stop 1 wait -> ok", SeekTo(1, track), "play 1 -> ok"}));
    EXPECT_EQ(game().random.State(), next.State()) << "one draw a start";
  }
  EXPECT_EQ(headless::OpenMediaDevices(), 1);
}

// The key handler and the game step share the window caption, so the music message lasts only
// until the next step.
TEST_F(MusicProgramTest, F2WhileTheGameRunsLeavesItRunning) {
  StartWith(-1, true);
  // The game has to be running first, as the timer is not armed on the title screen.
  Press(vk::kReturn);
  RunTicks(2);
  Press(vk::kF2);
  EXPECT_EQ(window().captionUtf8, "BGM OFF");
  EXPECT_TRUE(TimerArmed());
  RunTicks(1);
  EXPECT_EQ(window().captionUtf8, "SCORE :0") << "the next step writes the score line over it";
}

TEST_F(MusicProgramTest, QuittingStopsThenClosesWithoutWaiting) {
  StartWith(3, true);
  const std::size_t mark = headless::MediaCommands().size();
  // The answer is queued before the key press, because the confirmation box is answered while the
  // press is being handled.
  headless::QueueMessageBoxAnswer(6);  // Yes
  Press(vk::kEscape);
  // Shutdown commands mean something only once the window is gone, so the case ends here if it is
  // still alive.
  ASSERT_FALSE(window().alive);
  EXPECT_EQ(Since(mark), (Commands{"stop 1 -> ok", "close 1 -> ok"}));
  EXPECT_EQ(headless::OpenMediaDevices(), 0);
}

TEST_F(MusicProgramTest, AQuitDeclinedLeavesTheMusicAlone) {
  StartWith(3, true);
  const std::size_t mark = headless::MediaCommands().size();
  headless::QueueMessageBoxAnswer(7);  // No
  Press(vk::kEscape);
  EXPECT_TRUE(Since(mark).empty());
  // The track begun at start-up still plays on device 1, so asking the question does not interrupt
  // it.
  EXPECT_EQ(headless::PlayingMediaDevice(), 1u);
}

}  // namespace
