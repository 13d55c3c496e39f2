// The order of a step, its frame and the loop's wait, on the headless backend's virtual clock: a
// step hands its frame over and goes on; the frame reaches the screen when the loop next finds no
// event waiting, before it waits; a show slower than the interval delays the next step, and two
// steps never run without a show between them.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/WClock.h"
#include "platform/core/WMessageLoop.h"
#include "platform/core/WTimer.h"
#include "platform/windows/WWindow.h"
#include "tests/support/platform_support.h"

namespace {

using headless::LoopStep;

// A form whose timer runs steps as the game's tick loop does: stop (done by the loop), repaint the
// window, start again with the interval. Each step notes when it began and what the window had
// shown when its repaint returned.
class PresentOrderTest : public PlatformTest {
 protected:
  struct Step {
    std::int64_t beganMicros;
    bool frameWaitingAfterShow;
    int shownBefore, shownAfterShow;
  };

  void SetUp() override {
    PlatformTest::SetUp();
    WFormStyle style;
    style.sizingBorder = style.minimizeBox = style.maximizeBox = false;
    ASSERT_TRUE(form_.Create(nullptr, WRect{0, 0, 64, 48}, "steps", style));
    form_.Show();
    PumpPending();
    window_ = headless::MainWindow();
    timer_.AddEventHandlers({{WEventID::Timer, [this](WObject&, WEventData&) {
                                const int shownBefore = window_->shownCount;
                                const std::int64_t began = WClockMicros();
                                for (int i = 0; i < showsPerStep_; ++i) form_.Repaint();
                                steps_.push_back({began, window_->frameWaiting, shownBefore,
                                                  window_->shownCount});
                                if (static_cast<int>(steps_.size()) < stepsWanted_) {
                                  timer_.Start(kIntervalMs);
                                }
                                return false;
                              }}});
    headless::RecordLoop(true);
  }

  // Runs `count` steps from now through the message loop; the loop then waits once more.
  void RunSteps(int count) {
    stepsWanted_ = count;
    timer_.Start(kIntervalMs);
    while (WProcessNextMessage(-1)) {
    }
  }

  // The loop's records from the first step's frame on.
  std::vector<headless::LoopRecord> FromFirstFrame() const {
    const auto& all = headless::LoopRecords();
    auto first = all.begin();
    while (first != all.end() && first->step != LoopStep::FrameHandedOver) ++first;
    return {first, all.end()};
  }

  static constexpr unsigned kIntervalMs = 10;
  WForm form_;
  WTimer timer_;
  const headless::WindowRecord* window_ = nullptr;
  std::vector<Step> steps_;
  int stepsWanted_ = 0;
  int showsPerStep_ = 1;
};

TEST_F(PresentOrderTest, AStepsShowReturnsBeforeTheFrameIsPresentedAndThePresentComesBeforeTheWait) {
  RunSteps(4);
  ASSERT_EQ(steps_.size(), 4u);
  for (const Step& step : steps_) {
    EXPECT_TRUE(step.frameWaitingAfterShow) << "the step's show returned before the present";
    EXPECT_EQ(step.shownAfterShow, step.shownBefore);
  }
  EXPECT_FALSE(window_->frameWaiting);
  EXPECT_EQ(window_->shownCount - steps_.front().shownBefore, 4) << "one present per step";

  // Per step: the frame handed over, shown, then the loop waits, all at the step's own time (a
  // show that takes no time); the next step comes one interval later.
  const std::vector<headless::LoopRecord> records = FromFirstFrame();
  ASSERT_GE(records.size(), 12u);
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const std::int64_t at = steps_[i].beganMicros;
    EXPECT_EQ(records[3 * i].step, LoopStep::FrameHandedOver) << "step " << i;
    EXPECT_EQ(records[3 * i + 1].step, LoopStep::FrameShown) << "step " << i;
    EXPECT_EQ(records[3 * i + 2].step, LoopStep::Wait) << "step " << i;
    EXPECT_EQ(records[3 * i + 1].micros, at);
    EXPECT_EQ(records[3 * i + 2].micros, at);
    if (i > 0) {
      EXPECT_EQ(at - steps_[i - 1].beganMicros, kIntervalMs * 1000);
    }
  }
}

TEST_F(PresentOrderTest, AShowSlowerThanTheIntervalDelaysTheNextStepAndNeverRunsTwoStepsBackToBack) {
  headless::SetShowMicros(15000);  // half as long again as the interval
  RunSteps(5);
  ASSERT_EQ(steps_.size(), 5u);
  for (std::size_t i = 1; i < steps_.size(); ++i) {
    EXPECT_EQ(steps_[i].beganMicros - steps_[i - 1].beganMicros, 15000)
        << "step " << i << " waits for the show before it, and no longer";
  }
  // Between two frames handed over, exactly one show and then the wait.
  int shows = 0;
  bool first = true;
  for (const headless::LoopRecord& record : FromFirstFrame()) {
    if (record.step == LoopStep::FrameHandedOver) {
      if (!first) {
        EXPECT_EQ(shows, 1) << "at " << record.micros;
      }
      first = false;
      shows = 0;
    } else if (record.step == LoopStep::FrameShown) {
      ++shows;
    }
  }
  EXPECT_EQ(shows, 1);
}

TEST_F(PresentOrderTest, AFrameHandedOverWhileTheOneBeforeWaitsShowsThatOneFirst) {
  showsPerStep_ = 2;
  RunSteps(2);
  ASSERT_EQ(steps_.size(), 2u);
  for (const Step& step : steps_) {
    EXPECT_EQ(step.shownAfterShow, step.shownBefore + 1) << "the first frame, shown by the second";
    EXPECT_TRUE(step.frameWaitingAfterShow);
  }
  const std::vector<headless::LoopRecord> records = FromFirstFrame();
  const std::vector<LoopStep> expected = {
      LoopStep::FrameHandedOver, LoopStep::FrameShown, LoopStep::FrameHandedOver,
      LoopStep::FrameShown,      LoopStep::Wait,       LoopStep::FrameHandedOver,
      LoopStep::FrameShown,      LoopStep::FrameHandedOver, LoopStep::FrameShown,
      LoopStep::Wait};
  ASSERT_GE(records.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(records[i].step, expected[i]) << i;
}

TEST_F(PresentOrderTest, InputWaitingAfterAStepGoesFirstAndItsFrameStillReachesTheScreenBeforeTheWait) {
  stepsWanted_ = 1;
  timer_.Start(kIntervalMs);
  std::vector<int> shownAtKey;
  form_.AddEventHandlers({{WEventID::KeyDown, [this, &shownAtKey](WObject&, WEventData&) {
                             shownAtKey.push_back(window_->shownCount);
                             return false;
                           }}});
  headless::AdvanceClockTo(kIntervalMs * 1000);
  ASSERT_TRUE(WProcessNextMessage(-1));  // the step
  ASSERT_EQ(steps_.size(), 1u);
  headless::PushKeyDown(37);
  while (WProcessNextMessage(-1)) {
  }
  ASSERT_EQ(shownAtKey.size(), 1u);
  EXPECT_EQ(shownAtKey[0], steps_[0].shownBefore) << "the key went before the show";
  EXPECT_EQ(window_->shownCount, steps_[0].shownBefore + 1);
  EXPECT_FALSE(window_->frameWaiting);
}

}  // namespace
