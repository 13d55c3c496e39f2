// The program with its data files, on the headless backend in a fresh working directory: start-up
// reads WINDOW.DAT and then SCORE.DAT and places the window; quitting writes WINDOW.DAT and then
// SCORE.DAT, changed or not, on Yes as on Return; a failed save or an allocation failure never
// costs the old files.

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "app/resources.h"
#include "platform/windows/WInput.h"
#include "platform/core/WMessageLoop.h"
#include "platform/files/WFiles.h"
#include "platform/headless/HeadlessDisplays.h"
#include "platform/headless/HeadlessMedia.h"
#include "records/high_scores.h"
#include "tests/support/failing_files.h"
#include "tests/support/test_support.h"

namespace {

using namespace std::string_literals;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

const std::vector<std::uint8_t> kDefaultWindowDat =
    Bytes("200 20 \x01\x01\x01\x0D\x0A\x26\x28\x25\x27\x5A"s);
const std::vector<std::uint8_t> kDefaultScoreDat = Bytes(
    "\x83\x7E\x83\x88\0\0\0\0\0\0\0"
    "NORIE\0\0\0\0\0\0"
    "\x83\x6D\x83\x8A\x83\x47\0\0\0\0\0"
    "SAYAKO\0\0\0\0\0"
    "600\r\n500\r\n400\r\n300\r\n"s);

// Reads and saves in their order, through the file system in use.
class RecordingFiles : public WPosixFileSystem {
 public:
  std::vector<std::string> log;
  bool ReadAll(const std::string& name, std::size_t maxBytes,
               std::vector<std::uint8_t>& bytes) override {
    log.push_back("read " + name);
    return WPosixFileSystem::ReadAll(name, maxBytes, bytes);
  }
  bool Rename(WTempFile& temp, const std::string& name, std::string& error) override {
    log.push_back("save " + name);
    return WPosixFileSystem::Rename(temp, name, error);
  }
};

// Files put in place before the program starts; the program starts when the case says so.
class DataFilesTest : public ProgramTest {
 protected:
  DataFilesTest() { startInSetUp_ = false; }
  // The effects switch is on only when the sound file opens; any bytes will do for that.
  void PutSoundFile() { WriteFileBytes("BAKUON.wav", Bytes("RIFF")); }

  // A second run in the same folder, as the player starting the game again.
  void Restart() {
    ProgramTest::TearDown();
    WResetMessageLoop();
    headless::Reset(startMillis_);
    RegisterProgramResources();
    StartProgram();
  }
};

TEST_F(DataFilesTest, AFirstRunStartsFromTheDefaultsAndWritesBothFilesOnQuitting) {
  PutSoundFile();
  StartProgram();
  EXPECT_EQ(form().GetRect(), (WRect{200, 20, 485, 665}));
  EXPECT_EQ(window().outerX, 200) << "the outer corner, as the window system has it";
  EXPECT_EQ(window().outerY, 20);
  EXPECT_EQ(game().options.soundEffectsOn, 1);
  EXPECT_EQ(game().options.musicOn, 1);
  EXPECT_EQ(game().options.screenFlashOn, 1);
  EXPECT_EQ(game().options.tickInterval, 10);
  EXPECT_EQ(game().bindings.keys, (std::array<std::uint32_t, 5>{38, 40, 37, 39, 90}));
  EXPECT_EQ(HighScoreFileBytes(state().highScores), kDefaultScoreDat);
  EXPECT_EQ(workDir_.FileNames(), std::vector<std::string>{"BAKUON.wav"}) << "nothing written yet";

  Quit();
  EXPECT_EQ(ReadFileBytes("WINDOW.DAT"), kDefaultWindowDat);
  EXPECT_EQ(ReadFileBytes("SCORE.DAT"), kDefaultScoreDat);
  EXPECT_EQ(workDir_.FileNames(),
            (std::vector<std::string>{"BAKUON.wav", "SCORE.DAT", "WINDOW.DAT"}));
}

TEST_F(DataFilesTest, WithoutTheSoundFileTheEffectsAreSavedOffUnlessSwitchedOnWithF3) {
  StartProgram();
  EXPECT_EQ(game().options.soundEffectsOn, 0);
  Restart();  // nothing saved: the first run did not quit
  Quit();
  std::vector<std::uint8_t> want = kDefaultWindowDat;
  want[7] = 0x00;
  EXPECT_EQ(ReadFileBytes("WINDOW.DAT"), want);

  Restart();
  EXPECT_EQ(game().options.soundEffectsOn, 0);
  Press(vk::kF3);
  Quit();
  EXPECT_EQ(ReadFileBytes("WINDOW.DAT"), kDefaultWindowDat);
}

TEST_F(DataFilesTest, StoredSettingsPlaceTheWindowAndSetOptionsAndKeysAndAreWrittenBack) {
  PutSoundFile();
  WriteFileBytes("WINDOW.DAT", Bytes("300 400 \x02\x02\x01\x14WSADX"s));
  StartProgram();
  EXPECT_EQ(form().GetRect(), (WRect{300, 400, 485, 665}));
  EXPECT_EQ(game().options.soundEffectsOn, 1) << "any nonzero byte, with the sound file";
  EXPECT_EQ(game().options.musicOn, 0) << "only 0x01 is on";
  EXPECT_EQ(game().options.screenFlashOn, 1);
  EXPECT_EQ(game().options.tickInterval, 20);
  EXPECT_EQ(game().bindings.keys, (std::array<std::uint32_t, 5>{'W', 'S', 'A', 'D', 'X'}));

  // The window where it stands now, the switches as they stand now.
  form().SetLeft(-50);
  form().SetTop(900);
  Quit();
  EXPECT_EQ(ReadFileBytes("WINDOW.DAT"), Bytes("-50 900 \x01\x00\x01\x14WSADX"s));
}

TEST_F(DataFilesTest, AKeyBoundToReturnSurvivesARestart) {
  StartProgram();
  game().bindings.keys = {38, 13, 37, 39, 13};  // down and shot on Return
  Quit();
  EXPECT_EQ(ReadFileBytes("WINDOW.DAT"), Bytes("200 20 \x00\x01\x01\x0D\x0A\x26\x0D\x25\x27\x0D"s));
  Restart();
  EXPECT_EQ(game().bindings.keys, (std::array<std::uint32_t, 5>{38, 13, 37, 39, 13}));
  KeyDown(vk::kReturn);  // the first action bound to the key
  EXPECT_EQ(game().world.HeldKeys, (std::array<std::uint8_t, 5>{0, 1, 0, 0, 0}));
}

// The interval is the byte the file holds, outside the speed key's steps too; the speed key then
// counts on from it in 8 bits.
struct IntervalCase {
  const char* name;
  std::uint8_t stored;
  std::vector<int> afterF5;
};

class StoredIntervalTest : public DataFilesTest,
                           public testing::WithParamInterface<IntervalCase> {};

TEST_P(StoredIntervalTest, IsTheRawByte) {
  std::string file = "200 20 \x01\x01\x01"s;
  file += static_cast<char>(GetParam().stored);
  file += "&(%'Z";
  WriteFileBytes("WINDOW.DAT", Bytes(file));
  StartProgram();
  EXPECT_EQ(game().options.tickInterval, GetParam().stored);
  for (const int want : GetParam().afterF5) {
    Press(vk::kF5);
    EXPECT_EQ(game().options.tickInterval, want);
    EXPECT_EQ(window().captionUtf8, "Interval = " + std::to_string(want) + " [msec]");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredIntervalTest,
                         testing::Values(IntervalCase{"Zero", 0, {10, 20}},
                                         IntervalCase{"TwoHundredFortySix", 246, {0, 10}},
                                         IntervalCase{"Fifty", 50, {10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFilesTest, AStoredPlaceOffEveryDisplayIsBroughtOntoTheNearest) {
  headless::SetDisplays({WRect{0, 0, 1920, 1080}, WRect{1920, 0, 1280, 1024}});
  WriteFileBytes("WINDOW.DAT", Bytes("2500 100 "s));
  StartProgram();
  EXPECT_EQ(form().GetRect(), (WRect{2500, 100, 485, 665})) << "on the second display: kept";

  headless::SetDisplays({WRect{0, 0, 1920, 1080}});
  Restart();
  headless::SetDisplays({WRect{0, 0, 1920, 1080}});  // Reset brought back the default
  EXPECT_EQ(form().GetRect(), (WRect{1435, 100, 485, 665})) << "the second display is gone";
}

TEST_F(DataFilesTest, HighScoresFromTheFileAreUsedAndAChangedTableIsWrittenOnQuitting) {
  const std::string names = "ABC\0\0\0\0\0\0\0\0"s + "DEF\0\0\0\0\0\0\0\0"s +
                            "GHI\0\0\0\0\0\0\0\0"s + "JKL\0\0\0\0\0\0\0\0"s;
  WriteFileBytes("SCORE.DAT", Bytes(names + "0\n0\n0\n0\n"));
  StartProgram();
  EXPECT_EQ(state().highScores.FourthScore(), 0u);
  EXPECT_EQ(form().FourthHighScore(), 0u);
  EXPECT_EQ(state().highScores.entries[2].Name(), WString("GHI"));

  const std::optional<int> at = InsertHighScore(state().highScores, 7);
  ASSERT_EQ(at, 0);
  SetHighScoreName(state().highScores, *at, WString("Z"));
  Quit();
  EXPECT_EQ(ReadFileBytes("SCORE.DAT"),
            Bytes("Z\0C\0\0\0\0\0\0\0\0"s + "ABC\0\0\0\0\0\0\0\0"s + "DEF\0\0\0\0\0\0\0\0"s +
                  "GHI\0\0\0\0\0\0\0\0"s + "7\r\n0\r\n0\r\n0\r\n"));
}

TEST_F(DataFilesTest, QuittingRewritesFilesThatDidNotChangeByteForByte) {
  PutSoundFile();
  // A Return binding, bytes after a name's terminator, an empty name, a score above 2^31.
  const std::vector<std::uint8_t> window =
      Bytes("-7 300 \x01\x00\x00\x0D\x0A\x0D\x31\x32\x33\x0D"s);
  const std::vector<std::uint8_t> scores = Bytes(
      "ABCDEFGHIJ\0"
      "KLM\0NOPQRS\0"
      "\x83\x7E\0xyz\0\0\0\0\0"
      "\0\0\0\0\0\0\0\0\0\0\0"
      "4000000000\r\n3\r\n2\r\n1\r\n"s);
  WriteFileBytes("WINDOW.DAT", window);
  WriteFileBytes("SCORE.DAT", scores);
  StartProgram();
  RecordingFiles files;
  UseFileSystem use(files);
  Quit();
  EXPECT_EQ(files.log, (std::vector<std::string>{"save WINDOW.DAT", "save SCORE.DAT"}))
      << "both files are written, though nothing changed";
  EXPECT_EQ(ReadFileBytes("WINDOW.DAT"), window);
  EXPECT_EQ(ReadFileBytes("SCORE.DAT"), scores);
}

// Return on the quit question presses its default button, Yes: the program ends with 0 and both
// files are written.
TEST_F(DataFilesTest, ReturnOnTheQuitQuestionQuitsAndWritesBothFiles) {
  StartProgram();
  Press(vk::kReturn);
  RunTicks(5);
  const std::size_t boxes = headless::MessageBoxes().size();
  Press(vk::kEscape);  // no answer queued: the box takes Return
  ASSERT_EQ(headless::MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(headless::MessageBoxes().back().defaultButton, 0) << "Yes";
  EXPECT_FALSE(window().alive);
  EXPECT_TRUE(WQuitReceived());
  EXPECT_EQ(WQuitExitCode(), 0);
  EXPECT_EQ(ReadFileBytes("WINDOW.DAT"), Bytes("200 20 \x00\x01\x01\x0D\x0A\x26\x28\x25\x27\x5A"s));
  EXPECT_EQ(ReadFileBytes("SCORE.DAT"), kDefaultScoreDat);
}

// F7 on the title screen, before any game: the keys bound then are the ones saved, and they come
// back at the next start.
TEST_F(DataFilesTest, KeysBoundBeforeTheFirstGameAreSavedAndComeBack) {
  PutSoundFile();
  StartProgram();
  Press(vk::kF7);
  for (const std::uint32_t key : {0x57u, 0x53u, 0x41u, 0x44u, vk::kSpace}) Press(key);  // W S A D
  ASSERT_TRUE(TimerArmed()) << "the game runs after the fifth key";
  RunTicks(2);
  EXPECT_EQ(window().captionUtf8, "SCORE :0");
  Quit();
  EXPECT_EQ(ReadFileBytes("WINDOW.DAT"), Bytes("200 20 \x01\x01\x01\x0D\x0AWSAD "s));
  Restart();
  EXPECT_EQ(game().bindings.keys, (std::array<std::uint32_t, 5>{'W', 'S', 'A', 'D', ' '}));
}

TEST_F(DataFilesTest, SettingsComeBeforeHighScoresOnTheWayUpAndOnTheWayDown) {
  RecordingFiles files;
  UseFileSystem use(files);
  StartProgram();
  EXPECT_EQ(files.log,
            (std::vector<std::string>{"read WINDOW.DAT", "read SCORE.DAT", "read BAKUON.wav"}));
  Quit();
  EXPECT_EQ(files.log, (std::vector<std::string>{"read WINDOW.DAT", "read SCORE.DAT",
                                                 "read BAKUON.wav", "save WINDOW.DAT",
                                                 "save SCORE.DAT"}));
}

class FailedQuitSaveTest : public DataFilesTest, public testing::WithParamInterface<Step> {};

TEST_P(FailedQuitSaveTest, LeavesBothEarlierFilesAsTheyWereAndNoTemporaryFile) {
  const std::vector<std::uint8_t> window = Bytes("10 10 \x01\x01\x00\x28\x26\x28\x25\x27\x5A"s);
  const std::vector<std::uint8_t> scores =
      Bytes(std::string(44, 'n') + "9\r\n8\r\n7\r\n6\r\n");
  WriteFileBytes("WINDOW.DAT", window);
  WriteFileBytes("SCORE.DAT", scores);
  StartProgram();
  Press(vk::kF6);                                      // flash back on
  InsertHighScore(state().highScores, 100);            // a new best
  FailingFiles files(GetParam());
  UseFileSystem use(files);
  testing::internal::CaptureStderr();
  Quit();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(WQuitReceived());
  EXPECT_EQ(WQuitExitCode(), 0) << "a failed save does not change the exit";
  EXPECT_EQ(ReadFileBytes("WINDOW.DAT"), window);
  EXPECT_EQ(ReadFileBytes("SCORE.DAT"), scores);
  EXPECT_EQ(workDir_.FileNames(), (std::vector<std::string>{"SCORE.DAT", "WINDOW.DAT"}));
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_NE(said.find("WINDOW.DAT"), std::string::npos) << said;
  EXPECT_NE(said.find("SCORE.DAT"), std::string::npos) << said;
  EXPECT_EQ(headless::MessageBoxes().back().textUtf8, "本当に終了しますか？")
      << "no box for a failed save, only the question";
}

TEST_P(FailedQuitSaveTest, OfTheSettingsStillSavesTheHighScores) {
  const std::vector<std::uint8_t> window = Bytes("10 10 "s);
  WriteFileBytes("WINDOW.DAT", window);
  StartProgram();
  FailingFiles files(GetParam(), "WINDOW.DAT");
  UseFileSystem use(files);
  testing::internal::CaptureStderr();
  Quit();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadFileBytes("WINDOW.DAT"), window);
  EXPECT_EQ(ReadFileBytes("SCORE.DAT"), kDefaultScoreDat);
  EXPECT_EQ(workDir_.FileNames(), (std::vector<std::string>{"SCORE.DAT", "WINDOW.DAT"}));
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedQuitSaveTest,
                         testing::Values(Step::CreateTemp, Step::Write, Step::Flush, Step::Rename),
                         StepName);

// Memory running out while the program comes up, at the first read of the named file.
class OutOfMemoryFiles : public RecordingFiles {
 public:
  explicit OutOfMemoryFiles(std::string at) : at_(std::move(at)) {}
  bool ReadAll(const std::string& name, std::size_t maxBytes,
               std::vector<std::uint8_t>& bytes) override {
    const bool read = RecordingFiles::ReadAll(name, maxBytes, bytes);
    if (name == at_) throw std::bad_alloc();
    return read;
  }

 private:
  std::string at_;
};

class OutOfMemoryTest : public DataFilesTest, public testing::WithParamInterface<const char*> {};

TEST_P(OutOfMemoryTest, EndsWithMinusOneAfterTheBoxAndLeavesBothFilesUntouched) {
  const std::vector<std::uint8_t> window = Bytes("1 2 \x00\x01\x00\x32\x26\x28\x25\x27\x5A"s);
  const std::vector<std::uint8_t> scores = Bytes(std::string(44, 'n') + "9 8 7 6");
  WriteFileBytes("WINDOW.DAT", window);
  WriteFileBytes("SCORE.DAT", scores);
  PutSoundFile();
  headless::SetCdTracks(5);
  OutOfMemoryFiles files(GetParam());
  UseFileSystem use(files);
  application_ = std::make_unique<ApplicationClass>();
  EXPECT_EQ(application_->Execute(), -1);
  application_.reset();
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  const headless::MessageBoxRecord& box = headless::MessageBoxes()[0];
  EXPECT_EQ(box.textUtf8, "Out of Memory");
  EXPECT_EQ(box.captionUtf8, "ERROR");
  EXPECT_EQ(box.buttons, WMessageButtons::Ok);
  EXPECT_EQ(box.icon, WMessageIcon::Stop);
  EXPECT_EQ(box.defaultButton, 0);
  // No step after the failing one: nothing more read, no music, no window shown, nothing saved.
  EXPECT_EQ(files.log.back(), "read "s + GetParam());
  EXPECT_EQ(std::count_if(files.log.begin(), files.log.end(),
                          [](const std::string& entry) { return entry.starts_with("save"); }),
            0);
  EXPECT_TRUE(headless::MediaCommands().empty());
  ASSERT_NE(headless::MainWindow(), nullptr);
  EXPECT_FALSE(headless::MainWindow()->shown);
  EXPECT_FALSE(headless::MainWindow()->alive);
  EXPECT_EQ(ReadFileBytes("WINDOW.DAT"), window);
  EXPECT_EQ(ReadFileBytes("SCORE.DAT"), scores);
  EXPECT_EQ(workDir_.FileNames(),
            (std::vector<std::string>{"BAKUON.wav", "SCORE.DAT", "WINDOW.DAT"}));
}

INSTANTIATE_TEST_SUITE_P(AtTheReadOf, OutOfMemoryTest,
                         testing::Values("WINDOW.DAT", "SCORE.DAT", "BAKUON.wav"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
