// The main window on the headless backend: start-up to the title screen, the tick loop on the
// virtual clock, the frame reaching the window, the quit question and a start-up without display.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/windows/WInput.h"
#include "app/resources.h"
#include "platform/core/WMessageLoop.h"
#include "platform/headless/HeadlessDisplays.h"
#include "render/frame.h"
#include "tests/support/test_support.h"

namespace {

using MainWindowTest = ProgramTest;

TEST_F(MainWindowTest, StartUpShowsTheTitleScreenInA480By640ClientAndWaits) {
  const headless::WindowRecord& w = window();
  EXPECT_TRUE(w.alive);
  EXPECT_TRUE(w.shown);
  EXPECT_TRUE(w.toolWindow);
  EXPECT_TRUE(w.hasIcon);
  EXPECT_EQ(w.captionUtf8, "Sorakage");
  EXPECT_EQ(w.clientWidth, 480);
  EXPECT_EQ(w.clientHeight, 640);
  EXPECT_EQ(form().GetRect(), (WRect{200, 20, 485, 665}));
  EXPECT_EQ(form().pictb_1()->GetRect(), (WRect{0, 0, 480, 640}));

  // The title line is the only thing on the black frame: white letters centred on column 240,
  // below row 505.
  ASSERT_EQ(w.pixels.size(), 480u * 640u);
  int left = 480, right = -1, top = 640;
  for (int y = 0; y < 640; ++y) {
    for (int x = 0; x < 480; ++x) {
      const std::uint32_t pixel = w.pixels[y * 480 + x];
      ASSERT_TRUE(pixel == kBlack || pixel == kWhite) << x << "," << y;
      if (pixel == kWhite) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
      }
    }
  }
  ASSERT_GE(right, 0) << "no title line";
  EXPECT_GE(top, 505);
  EXPECT_LT(top, 505 + PanelFont().CellHeight());
  EXPECT_NEAR((left + right) / 2.0, 240, 3);

  EXPECT_FALSE(TimerArmed());
  EXPECT_FALSE(RunNextTimer()) << "no game step before Return";
}

TEST_F(MainWindowTest, ReturnStartsTheGameAndEachStepComesOneIntervalAfterTheLast) {
  Press(vk::kReturn);
  std::vector<std::int64_t> clocks;
  for (int i = 0; i < 3; ++i) {
    RunTicks(1);
    clocks.push_back(headless::ClockMicros() / 1000);
  }
  EXPECT_EQ(clocks, (std::vector<std::int64_t>{1010, 1020, 1030}));
  EXPECT_EQ(window().captionUtf8, "SCORE :0");
  // Each step hands the frame to the window once.
  const int presents = window().presentCount;
  RunTicks(2);
  EXPECT_EQ(window().presentCount, presents + 2);
  EXPECT_EQ(window().pixels, std::vector<std::uint32_t>(state().frame.FrameBitmap.Pixels(),
                                                        state().frame.FrameBitmap.Pixels() + 480 * 640));
}

// A step hands over only what it drew and what it cleared of the step before, and the window
// still gets every frame whole: through shots, kills, explosions, a death and the restart, what
// the window has after each step is the frame bitmap.
TEST_F(MainWindowTest, EachStepSendsOnlyWhatChangedAndTheWindowHoldsTheWholeFrame) {
  Press(vk::kReturn);
  KeyDown('Z');
  const WBitmap& frame = std::as_const(state().frame.FrameBitmap);
  const int before = window().changedOnlyCount;
  bool died = false, scored = false;
  for (int tick = 0; tick < 600; ++tick) {
    RunTicks(1);
    died = died || game().world.DeathCounter != 0;
    scored = scored || game().world.score > 0;
    ASSERT_EQ(window().pixels, std::vector<std::uint32_t>(frame.Pixels(), frame.Pixels() + 480 * 640))
        << "after step " << tick;
  }
  EXPECT_TRUE(died) << "the run is meant to reach a death and its restart";
  EXPECT_TRUE(scored);
  EXPECT_GE(window().changedOnlyCount - before, 590) << "nearly every step sends only its changes";
}

// Every step sets the score line; the window system hears of it only when it changes.
TEST_F(MainWindowTest, TheTickLoopSetsAnUnchangedScoreLineOnce) {
  Press(vk::kReturn);
  RunTicks(20);
  ASSERT_EQ(game().world.score, 0u);
  ASSERT_EQ(game().world.DeathCounter, 0);
  EXPECT_EQ(window().captionHistory, (std::vector<std::string>{"SCORE :0"}));
  Press(vk::kF6);
  RunTicks(5);
  ASSERT_EQ(game().world.DeathCounter, 0);
  EXPECT_EQ(window().captionHistory,
            (std::vector<std::string>{"SCORE :0", "画面フラッシュ OFF", "SCORE :0"}));
}

TEST_F(MainWindowTest, ANewIntervalTakesEffectWhenTheLoopNextArmsTheTimer) {
  Press(vk::kReturn);
  RunTicks(1);                 // at 1010, the next expiry is armed for 1020
  Press(vk::kF5);              // 20 ms from the next start on
  EXPECT_EQ(window().captionUtf8, "Interval = 20 [msec]");
  RunTicks(2);
  EXPECT_EQ(headless::ClockMicros() / 1000, 1040);  // 1020, then 1040
}

TEST_F(MainWindowTest, ARestartInsideAStepStillLeavesTheNextStepOneIntervalLater) {
  Press(vk::kReturn);
  RunTicks(1);
  game().world.DeathCounter = 254;  // the next death step restarts by itself
  RunTicks(1);
  ASSERT_EQ(game().world.DeathCounter, 0);
  const std::int64_t restartedAt = headless::ClockMicros();
  RunTicks(1);
  EXPECT_EQ(headless::ClockMicros() - restartedAt, 10'000) << "the 30 ms start is replaced";
}

TEST_F(MainWindowTest, EscAsksBeforeQuittingAndNoKeepsTheGameRunning) {
  // On the title screen, a declined quit starts the game without Return.
  // (The boxes of start-up, such as a missing title picture's, come before.)
  const std::size_t before = headless::MessageBoxes().size();
  headless::QueueMessageBoxAnswer(7);  // No
  Press(vk::kEscape);
  ASSERT_EQ(headless::MessageBoxes().size(), before + 1);
  const headless::MessageBoxRecord& box = headless::MessageBoxes().back();
  EXPECT_EQ(box.captionUtf8, "確認");
  EXPECT_EQ(box.textUtf8, "本当に終了しますか？");
  EXPECT_EQ(box.buttons, WMessageButtons::YesNo);
  EXPECT_EQ(box.icon, WMessageIcon::Question);
  EXPECT_EQ(box.defaultButton, 0);
  EXPECT_TRUE(form().IsValid());
  EXPECT_TRUE(TimerArmed());

  // Any other answer closes: the window goes and the loop ends with exit code 0.
  headless::QueueMessageBoxAnswer(6);  // Yes
  headless::PushCloseRequest();        // the close box
  PumpPending();
  EXPECT_FALSE(window().alive);
  EXPECT_TRUE(WQuitReceived());
  EXPECT_EQ(WQuitExitCode(), 0);
}

// No on the quit question starts the timer with the tick interval whatever ran before, so the
// title screen starts the game without Return and a paused game resumes; no step runs while the
// question is open.
struct DeclinedQuitCase {
  const char* name;
  bool started;  // Return on the title screen
  bool paused;   // Return again
};
void PrintTo(const DeclinedQuitCase& c, std::ostream* out) { *out << c.name; }

class DeclinedQuitTest : public MainWindowTest,
                         public testing::WithParamInterface<DeclinedQuitCase> {};

TEST_P(DeclinedQuitTest, StartsTheTimerWithTheTickIntervalAndTheGameRuns) {
  const DeclinedQuitCase& c = GetParam();
  Press(vk::kF5);  // 20 ms
  if (c.started) {
    Press(vk::kReturn);
    RunTicks(3);
  }
  if (c.paused) Press(vk::kReturn);
  ASSERT_EQ(TimerArmed(), c.started && !c.paused);
  const std::uint32_t score = game().world.score;
  const PackedPoint star = game().world.starPos[0];

  bool armedWhileAsking = true;
  headless::OnMessageBox([&](const headless::MessageBoxRecord&) { armedWhileAsking = TimerArmed(); });
  headless::QueueMessageBoxAnswer(7);  // No
  const std::int64_t askedAt = headless::ClockMicros();
  Press(vk::kEscape);
  headless::OnMessageBox(nullptr);
  EXPECT_FALSE(armedWhileAsking) << "the timer is stopped before the question";
  ASSERT_TRUE(form().IsValid());
  ASSERT_TRUE(TimerArmed());

  RunTicks(1);
  EXPECT_EQ(headless::ClockMicros() - askedAt, 20'000) << "one tick interval after the answer";
  EXPECT_EQ(window().captionUtf8, "SCORE :" + std::to_string(score));
  EXPECT_NE(game().world.starPos[0], star) << "the stars move: the game runs";
  RunTicks(2);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeclinedQuitTest,
                         testing::Values(DeclinedQuitCase{"OnTheTitleScreen", false, false},
                                         DeclinedQuitCase{"InAPausedGame", true, true},
                                         DeclinedQuitCase{"InARunningGame", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, AQuitQuestionAnsweredWithNoButtonOfItsOwnWaitsForReturn) {
  Press(vk::kReturn);
  RunTicks(1);
  headless::QueueMessageBoxAnswer(10);  // no such button: the box waits, and Return answers Yes
  Press(vk::kEscape);
  EXPECT_FALSE(window().alive);
}

// The quit question is a Yes/No box: Esc and its close box do nothing there, Return answers Yes.
TEST_F(MainWindowTest, TheQuitQuestionIgnoresEscAndItsCloseBoxAndReturnAnswersYes) {
  Press(vk::kReturn);
  RunTicks(1);
  const std::size_t before = headless::MessageBoxes().size();  // start-up's, without Title.ask
  headless::QueueMessageBoxKey(WMessageBoxKey::Escape);
  headless::QueueMessageBoxKey(WMessageBoxKey::CloseBox);
  headless::QueueMessageBoxAnswer(7);  // No, at last
  Press(vk::kEscape);
  EXPECT_TRUE(window().alive);
  EXPECT_TRUE(TimerArmed()) << "No: the game runs on";
  EXPECT_EQ(headless::MessageBoxes().size(), before + 1) << "one box, which waited through both";

  headless::QueueMessageBoxKey(WMessageBoxKey::Return);
  Press(vk::kEscape);
  EXPECT_FALSE(window().alive) << "Return presses Yes, the default button";
}

TEST_F(MainWindowTest, AQuitQuestionThatCannotBeShownSaysWhyAndClosesAsItsDefaultYes) {
  headless::FailMessageBoxes("no font for the box");
  testing::internal::CaptureStderr();
  Press(vk::kEscape);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(window().alive);
  EXPECT_NE(said.find("本当に終了しますか？"), std::string::npos) << said;
  EXPECT_NE(said.find("no font for the box"), std::string::npos) << said;
}

TEST_F(MainWindowTest, TheApplicationOwnsTheMainWindowUntilEndEvent) {
  ASSERT_NE(application_->MainForm(), nullptr);
  EXPECT_TRUE(application_->MainForm()->IsValid());
  application_->CallEventHandlers(WEventID::End);
  EXPECT_EQ(application_->MainForm(), nullptr);
  EXPECT_FALSE(window().alive) << "deleting the main window destroys its native window";
  EXPECT_EQ(game().host, nullptr) << "the rules are left without a host";
}

// A tick interval of 0, as a settings byte may hold it, runs the game at 10 ms and leaves the keys
// and the close box working.
TEST_F(MainWindowTest, AZeroTickIntervalRunsAtTenMillisecondsAndKeepsTheKeys) {
  game().options.tickInterval = 0;
  Press(vk::kReturn);
  RunTicks(3);
  EXPECT_EQ(headless::ClockMicros() / 1000, 1030);
  Press(vk::kF6);
  EXPECT_EQ(window().captionUtf8, "画面フラッシュ OFF");
  const std::size_t boxes = headless::MessageBoxes().size();
  headless::PushCloseRequest();  // the quit question answers its default button, Yes
  PumpPending();
  EXPECT_EQ(headless::MessageBoxes().size(), boxes + 1);
  EXPECT_FALSE(window().alive);
}

// F5 at 246 wraps to 0 in 8 bits; the step already armed keeps 246, the next ones run at 10.
TEST_F(MainWindowTest, TheSpeedKeyWrappingToZeroGoesOnAtTenMilliseconds) {
  game().options.tickInterval = 246;
  Press(vk::kReturn);
  RunTicks(1);
  Press(vk::kF5);
  EXPECT_EQ(game().options.tickInterval, 0);
  EXPECT_EQ(window().captionUtf8, "Interval = 0 [msec]");
  std::vector<std::int64_t> clocks;
  for (int i = 0; i < 3; ++i) {
    RunTicks(1);
    clocks.push_back(headless::ClockMicros() / 1000);
  }
  EXPECT_EQ(clocks, (std::vector<std::int64_t>{1492, 1502, 1512}));
  Press(vk::kF5);
  EXPECT_EQ(window().captionUtf8, "Interval = 10 [msec]");
}

// The screen saver is off exactly while the game runs. The backend hears of changes only: the
// tick loop's own stop and start, a restart's 30 ms start inside a step and the option keys tell
// it nothing.
TEST_F(MainWindowTest, TheScreenSaverIsOffWhileTheGameRunsAndOnWhileItWaits) {
  using Changes = std::vector<bool>;
  EXPECT_TRUE(headless::ScreenSaverAllowed()) << "the title screen";
  EXPECT_EQ(headless::ScreenSaverChanges(), Changes{});

  Press(vk::kReturn);  // play
  EXPECT_FALSE(headless::ScreenSaverAllowed());
  RunTicks(5);
  Press(vk::kF6);
  Press(vk::kF5);
  RunTicks(5);
  EXPECT_EQ(headless::ScreenSaverChanges(), Changes{false});

  Press(vk::kReturn);  // pause
  EXPECT_TRUE(headless::ScreenSaverAllowed());
  Press(vk::kF6);
  Press(vk::kReturn);  // resume
  EXPECT_FALSE(headless::ScreenSaverAllowed());
  // A step that restarts the game stops the timer and arms it at 30 ms inside the loop, which then
  // arms it with the tick interval.
  game().world.DeathCounter = 254;
  RunTicks(1);
  ASSERT_EQ(game().world.DeathCounter, 0) << "no restart";
  RunTicks(1);
  EXPECT_EQ(headless::ScreenSaverChanges(), (Changes{false, true, false}));

  Quit();  // the quit question stops the timer; Yes closes
  EXPECT_FALSE(window().alive);
  EXPECT_TRUE(headless::ScreenSaverAllowed());
  EXPECT_EQ(headless::ScreenSaverChanges(), (Changes{false, true, false, true}));
}

// A declined quit and the key configuration stop the timer for as long as they wait.
TEST_F(MainWindowTest, TheScreenSaverIsAllowedWhileAQuestionOrTheKeyConfigurationWaits) {
  using Changes = std::vector<bool>;
  headless::QueueMessageBoxAnswer(7);  // No: the game runs on, even from the title screen
  Press(vk::kEscape);
  EXPECT_EQ(headless::ScreenSaverChanges(), Changes{false});
  Press(vk::kF7);
  EXPECT_TRUE(headless::ScreenSaverAllowed()) << "waiting for the first key of the configuration";
  for (std::uint32_t key : {vk::kUp, vk::kDown, vk::kLeft, vk::kRight, std::uint32_t{'Z'}}) {
    Press(key);
  }
  EXPECT_FALSE(headless::ScreenSaverAllowed()) << "the configuration's end starts the game";
  EXPECT_EQ(headless::ScreenSaverChanges(), (Changes{false, true, false}));
}

TEST(StartWithoutDisplay, EndsWithExitCodeMinusOneAndAMessage) {
  headless::Reset(0, ProgramResources());
  headless::FailWindowCreation(true);
  ApplicationClass application;
  testing::internal::CaptureStderr();
  EXPECT_EQ(application.Execute(), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create a window"), std::string::npos);
  EXPECT_EQ(application.MainForm(), nullptr);
}

}  // namespace
