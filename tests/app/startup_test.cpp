// Start-up and shutdown of the real program on the headless backend: every step it takes that
// the outside can see, in one journal (reads and saves through the file system, message boxes,
// media commands) with what the program held at each read and box; and the message-box routine's
// code tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "game/game.h"
#include "platform/files/WFiles.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/windows/WInput.h"
#include "tests/support/test_support.h"

namespace {

using namespace std::string_literals;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// What the program held at one moment of the journal.
struct Held {
  std::uint8_t tickInterval = 0;
  std::uint32_t fourthScore = 0;
  std::uint8_t soundEffectsOn = 0;
  std::array<PackedPoint, kStarCount> stars{};
  bool spritesLoaded = false;
  WRect windowRect;
  bool frameMade = false;
  int whiteShown = 0;  // white pixels on the screen: the title line once the title is shown
  bool gameReset = false;  // every enemy alive, as GameReset leaves them
  bool timerArmed = false;
};

// The journal: file reads and saves as the file system sees them, boxes as they open, and the
// media commands sent since the entry before, each put in its place when the next entry comes.
class Journal : public WPosixFileSystem {
 public:
  explicit Journal(std::unique_ptr<ApplicationClass>& application) : application_(application) {
    WSetFileSystem(this);
    headless::OnMessageBox(
        [this](const headless::MessageBoxRecord& box) { Add("box " + box.textUtf8); });
  }
  ~Journal() override {
    WSetFileSystem(nullptr);
    headless::OnMessageBox(nullptr);
  }

  bool ReadAll(const std::string& name, std::size_t maxBytes,
               std::vector<std::uint8_t>& bytes) override {
    Add("read " + name);
    return WPosixFileSystem::ReadAll(name, maxBytes, bytes);
  }
  bool Rename(WTempFile& temp, const std::string& name, std::string& error) override {
    Add("save " + name);
    return WPosixFileSystem::Rename(temp, name, error);
  }

  const std::vector<std::string>& Entries() {
    TakeMediaCommands();
    return entries_;
  }
  // What the program held when `entry` was written.
  const Held& At(const std::string& entry) {
    const auto it = std::find(entries_.begin(), entries_.end(), entry);
    EXPECT_NE(it, entries_.end()) << "no " << entry;
    static const Held kNone;
    return it == entries_.end() ? kNone : held_[it - entries_.begin()];
  }

 private:
  void TakeMediaCommands() {
    const std::vector<std::string>& commands = headless::MediaCommands();
    for (; mediaSeen_ < commands.size(); ++mediaSeen_) {
      entries_.push_back("media " + commands[mediaSeen_]);
      held_.emplace_back();
    }
  }
  void Add(const std::string& entry) {
    TakeMediaCommands();
    entries_.push_back(entry);
    Held now;
    if (application_ && application_->MainForm()) {
      ProgramState& state = application_->State();
      Form1& form = *application_->MainForm();
      now.tickInterval = state.game.options.tickInterval;
      now.fourthScore = state.highScores.FourthScore();
      now.soundEffectsOn = state.game.options.soundEffectsOn;
      now.stars = state.game.world.starPos;
      now.spritesLoaded = !state.sprites.ship.IsEmpty() &&
                          std::none_of(state.sprites.enemy.begin(), state.sprites.enemy.end(),
                                       [](const WIcon& icon) { return icon.IsEmpty(); });
      now.windowRect = form.GetRect();
      now.frameMade = state.frame.FrameBitmap.Width() == 480 &&
                      state.frame.FrameBitmap.Height() == 640;
      if (const headless::WindowRecord* window = headless::MainWindow()) {
        now.whiteShown = CountPixels(window->pixels, 480, kWhite);
      }
      now.gameReset = std::all_of(state.game.world.enemyState.begin(),
                                  state.game.world.enemyState.end(),
                                  [](std::uint8_t s) { return EnemyPhase(s) == 1; });
      now.timerArmed = form.timer_1() && form.timer_1()->IsArmed();
    }
    held_.push_back(now);
  }

  std::unique_ptr<ApplicationClass>& application_;
  std::vector<std::string> entries_;
  std::vector<Held> held_;
  std::size_t mediaSeen_ = 0;
};

class StartupTest : public ProgramTest {
 protected:
  StartupTest() { startInSetUp_ = false; }
};

// One run, up and down, with everything in place but the title picture (whose box marks the
// title step) and a CD of 99 tracks (whose track, drawn from the random source, tells whether the
// music came after GameReset reseeded it).
TEST_F(StartupTest, RunsEveryStepInItsOrderOnTheWayUpAndOnTheWayDown) {
  WriteFileBytes("WINDOW.DAT", Bytes("300 400 \x01\x01\x01\x14&(%'Z"s));
  WriteFileBytes("SCORE.DAT", Bytes(std::string(44, 'n') + "9\n8\n7\n7\n"));
  WriteFileBytes("BAKUON.wav", Bytes("RIFF"));
  headless::SetCdTracks(99);
  Journal journal(application_);
  StartProgram();

  // The same steps on a copy, from the same clock (the virtual clock stands still through
  // start-up): the stars SeedStarField places, then what GameReset deals and the track it leaves.
  Game replica;
  replica.host = &form();
  SeedStarField(replica);
  const std::array<PackedPoint, kStarCount> stars = replica.world.starPos;
  GameRandom beforeReset = replica.random;
  GameReset(replica);
  const int track = replica.random.Next(99) + 1;
  ASSERT_NE(beforeReset.Next(99) + 1, track) << "the case cannot tell music before GameReset";

  const std::vector<std::string> up = {
      "read WINDOW.DAT",
      "read SCORE.DAT",
      "read BAKUON.wav",
      "box Cannot Open Title",
      "media open cdaudio wait -> 1",
      "media set time format 1 tmsf -> ok",
      "media number of tracks 1 -> 99",
      "media stop 1 wait -> ok",
      "media seek 1 to " + std::to_string(track) + " wait -> ok",
      "media play 1 -> ok",
  };
  EXPECT_EQ(journal.Entries(), up);

  // Settings before high scores before the probe.
  EXPECT_EQ(journal.At("read WINDOW.DAT").tickInterval, 10);
  EXPECT_EQ(journal.At("read SCORE.DAT").tickInterval, 20);
  EXPECT_NE(journal.At("read SCORE.DAT").fourthScore, 7u);
  EXPECT_EQ(journal.At("read BAKUON.wav").fourthScore, 7u);
  // The stars, the sprites, the window geometry and the frame after the probe and before the
  // title; the title's frame shown only after its box; GameReset and the timer after that.
  const Held& probe = journal.At("read BAKUON.wav");
  EXPECT_EQ(probe.stars, (std::array<PackedPoint, kStarCount>{}));
  EXPECT_FALSE(probe.spritesLoaded);
  EXPECT_FALSE(probe.frameMade);
  const Held& title = journal.At("box Cannot Open Title");
  EXPECT_EQ(title.soundEffectsOn, 1);
  EXPECT_EQ(title.stars, stars);
  EXPECT_TRUE(title.spritesLoaded);
  EXPECT_EQ(title.windowRect, (WRect{300, 400, 485, 665}));
  EXPECT_TRUE(title.frameMade);
  EXPECT_EQ(title.whiteShown, 0);
  EXPECT_FALSE(title.gameReset);
  EXPECT_FALSE(title.timerArmed);

  EXPECT_GT(CountPixels(window().pixels, 480, kWhite), 100) << "the title screen is shown";
  EXPECT_TRUE(window().shown);
  EXPECT_EQ(game().world.enemyState, replica.world.enemyState);
  EXPECT_EQ(game().world.enemyPos, replica.world.enemyPos);
  EXPECT_FALSE(TimerArmed()) << "the title screen waits";

  Quit();
  std::vector<std::string> down = up;
  for (const std::string entry : {"box 本当に終了しますか？", "media stop 1 -> ok",
                                  "media close 1 -> ok", "save WINDOW.DAT", "save SCORE.DAT"}) {
    down.push_back(entry);
  }
  EXPECT_EQ(journal.Entries(), down);
  EXPECT_FALSE(journal.At("box 本当に終了しますか？").timerArmed);
}

// The message-box routine's four codes, each its own column.
struct PromptCase {
  const char* name;
  int code;
  MessagePromptStyle style;  // what codes all equal to `code` ask for
  int returnAnswer;          // the button Return presses in that set
};
void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

class MessagePromptCodes : public HeadlessTest, public testing::WithParamInterface<PromptCase> {};

TEST_P(MessagePromptCodes, PickTheButtonsIconDefaultAndModalityOfTheirRow) {
  const PromptCase& c = GetParam();
  EXPECT_EQ(MessagePromptStyleFor(c.code, c.code, c.code, c.code), c.style);
  EXPECT_EQ(MessagePromptStyleFor(c.code, 0, 0, 0).buttons, c.style.buttons);
  EXPECT_EQ(MessagePromptStyleFor(0, c.code, 0, 0).icon, c.style.icon);
  EXPECT_EQ(MessagePromptStyleFor(0, 0, c.code, 0).defaultButton, c.style.defaultButton);
  EXPECT_EQ(MessagePromptStyleFor(0, 0, 0, c.code).modality, c.style.modality);

  // The box shown is the one asked for; unanswered, it answers the button Return presses, which
  // is the default button.
  static const char* const kNames[] = {"", "Ok", "Cancel", "Abort", "Retry", "Ignore",
                                       "Yes", "No", "Close", "Help"};
  const WString answer = MessagePrompt(
      nullptr, WString("T"), WString("t"), static_cast<PromptButtons>(c.code),
      static_cast<PromptIcon>(c.code), static_cast<PromptDefault>(c.code),
      static_cast<PromptModality>(c.code));
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  const headless::MessageBoxRecord& box = headless::MessageBoxes()[0];
  EXPECT_EQ(box.captionUtf8, "T");
  EXPECT_EQ(box.textUtf8, "t");
  EXPECT_EQ(box.buttons, c.style.buttons);
  EXPECT_EQ(box.icon, c.style.icon);
  EXPECT_EQ(answer, WString(kNames[c.returnAnswer]));
}

using enum WMessageButtons;
using enum WMessageIcon;
using enum WMessageModality;
INSTANTIATE_TEST_SUITE_P(
    Table, MessagePromptCodes,
    testing::Values(PromptCase{"Code0", 0, {Ok, None, 0, Task}, 1},
                    PromptCase{"Code1", 1, {OkCancel, Information, 1, System}, 2},
                    PromptCase{"Code2", 2, {AbortRetryIgnore, Question, 2, NoFocus}, 5},
                    // The fourth button of a three-button set is no button: the first is.
                    PromptCase{"Code3", 3, {YesNoCancel, Exclamation, 3, Task}, 6},
                    PromptCase{"Code4", 4, {YesNo, Exclamation, 0, Owner}, 6},
                    PromptCase{"Code5", 5, {RetryCancel, Stop, 0, Owner}, 4},
                    PromptCase{"Code6", 6, {Ok, None, 0, Task}, 1},
                    PromptCase{"CodeMinus1", -1, {Ok, None, 0, Task}, 1},
                    PromptCase{"Code1000", 1000, {Ok, None, 0, Task}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Every outcome of the box by its number, with "Help" for the button of that name and for
// anything else; Yes has a name of its own. (A box that could not be shown answers its default
// button: tests/platform/message_box_test.cpp.)
TEST(MessagePromptAnswerNames, NameThePressedButton) {
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "Ok"},     {2, "Cancel"}, {3, "Abort"}, {4, "Retry"}, {5, "Ignore"}, {6, "Yes"},
      {7, "No"},     {8, "Close"},  {9, "Help"},  {10, "Help"}, {11, "Help"}, {-7, "Help"},
  };
  std::set<std::string> buttonNames;
  for (const auto& [pressed, name] : cases) {
    const WString answer = MessagePromptAnswerName(pressed);
    EXPECT_EQ(answer, WString(name.c_str())) << "button " << pressed;
    if (pressed >= 1 && pressed <= 9) buttonNames.insert(answer.ToUtf8());
  }
  EXPECT_EQ(buttonNames.size(), 9u) << "every button its own name";
}

// Each button of the Yes/No/Cancel box, clicked, is named by what it is.
using MessagePromptTest = HeadlessTest;

TEST_F(MessagePromptTest, NamesTheClickedButton) {
  for (const auto& [pressed, name] : {std::pair{6, "Yes"}, {7, "No"}, {2, "Cancel"}}) {
    headless::QueueMessageBoxAnswer(pressed);
    EXPECT_EQ(MessagePrompt(nullptr, WString("T"), WString("t"), PromptButtons::YesNoCancel,
                            PromptIcon::None, PromptDefault::First, PromptModality::Task),
              WString(name));
  }
}

}  // namespace
