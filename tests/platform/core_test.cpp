// The event system, the message loop with its one-shot timers on the virtual clock, and windows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/WCanvas.h"
#include "platform/core/WClock.h"
#include "platform/core/WExeApplication.h"
#include "platform/core/WMessageLoop.h"
#include "platform/core/WTimer.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/media/WMediaDevice.h"
#include "platform/media/WSound.h"
#include "platform/windows/WMessageBox.h"
#include "platform/windows/WWindow.h"
#include "platform/windows/WPictureBox.h"
#include "tests/support/platform_support.h"

namespace {

using CoreTest = PlatformTest;

TEST_F(CoreTest, HandlersRunNewestFirstAndTheFirstThatHandlesEndsTheDispatch) {
  WObject object;
  std::vector<std::string> calls;
  // Makes a handler that logs its name and answers as told. Name and answer are captured by value,
  // because the parameters are gone by the time the handler runs.
  auto record = [&](const char* name, bool handled) {
    return [&calls, name, handled](WObject&, WEventData&) {
      calls.push_back(name);
      return handled;
    };
  };
  object.AddEventHandlers({{WEventID::Close, record("oldest", true)}});
  object.AddEventHandlers({{WEventID::Close, record("middle", true)}});
  // One call may register handlers for several events. They share the returned id, so removing it
  // below takes the KeyDown handler away as well.
  const int newest = object.AddEventHandlers({{WEventID::Close, record("newest", false)},
                                              {WEventID::KeyDown, record("key", false)}});

  // "newest" answers false and the dispatch goes on; "middle" answers true and ends it, so
  // "oldest" is never reached.
  EXPECT_TRUE(object.CallEventHandlers(WEventID::Close));
  EXPECT_EQ(calls, (std::vector<std::string>{"newest", "middle"}));

  calls.clear();
  object.RemoveEventHandlers(newest);
  // The result is false also when no handler is left for the event.
  EXPECT_FALSE(object.CallEventHandlers(WEventID::KeyDown));
  EXPECT_TRUE(object.CallEventHandlers(WEventID::Close));
  EXPECT_EQ(calls, (std::vector<std::string>{"middle"}));
}

TEST_F(CoreTest, AHandlerDetachedDuringADispatchIsNotCalled) {
  WObject object;
  // Filled with the older handler's id after the registration below; the newer handler reads it
  // through its reference capture when the event runs.
  int later = 0;
  bool olderRan = false;
  later = object.AddEventHandlers({{WEventID::Destroy, [&](WObject&, WEventData&) {
                                      olderRan = true;
                                      return false;
                                    }}});
  // Added last, so it runs first and removes the other in mid-dispatch. It answers false, so only
  // the removal can keep the older handler from running.
  object.AddEventHandlers({{WEventID::Destroy, [&](WObject& self, WEventData&) {
                              self.RemoveEventHandlers(later);
                              return false;
                            }}});
  EXPECT_FALSE(object.CallEventHandlers(WEventID::Destroy));
  EXPECT_FALSE(olderRan);
}

TEST_F(CoreTest, AHandlerThatDeletesItsObjectEndsTheDispatchSafely) {
  auto* object = new WObject;
  bool olderRan = false;
  object->AddEventHandlers({{WEventID::Close, [&](WObject&, WEventData&) { return olderRan = true; }}});
  // Runs first and deletes the object whose handlers are being called. Its false would normally
  // pass the event on, so the dispatch has to notice that the object is gone before it looks for
  // the next handler.
  object->AddEventHandlers({{WEventID::Close, [](WObject& self, WEventData&) {
                               delete &self;
                               return false;
                             }}});
  // The pointer dangles once this call returns and must not be used again.
  EXPECT_FALSE(object->CallEventHandlers(WEventID::Close));
  EXPECT_FALSE(olderRan) << "a handler of a deleted object must not run";
}

TEST_F(CoreTest, ApplicationRaisesStartRunEndAndAVetoSkipsOnlyRun) {
  // A fresh application for each pass, so neither the exit code nor the veto carries over.
  for (const bool veto : {false, true}) {
    WExeApplication application;
    std::string order;
    application.AddEventHandlers({
        {WEventID::Start,
         [&](WObject&, WEventData&) {
           order += "S";
           if (veto) {
             application.SetExitCode(-1);
             application.VetoRun();
           }
           return true;
         }},
        {WEventID::Run, [&](WObject&, WEventData&) { return order += "R", true; }},
        {WEventID::End, [&](WObject&, WEventData&) { return order += "E", true; }},
    });
    // The exit code set in the Start handler is what Execute returns after a veto; without one it
    // stays 0. End is raised in both cases, so clean-up placed there runs after a veto too.
    EXPECT_EQ(application.Execute(), veto ? -1 : 0);
    EXPECT_EQ(order, veto ? "SE" : "SRE");
  }
}

// The flag starts as true, so finding it false proves that a handler ran and saw the timer
// disarmed.
struct TimerLog {
  std::vector<std::int64_t> firedAt;
  bool armedInsideHandler = true;
};

// Logs the virtual time of each expiry in microseconds. Timer and log are captured by reference,
// so both must live as long as an expiry can still come.
void Watch(WTimer& timer, TimerLog& log) {
  timer.AddEventHandlers({{WEventID::Timer, [&timer, &log](WObject&, WEventData&) {
                             log.firedAt.push_back(WClockMicros());
                             log.armedInsideHandler = timer.IsArmed();
                             return false;
                           }}});
}

TEST_F(CoreTest, OneStartGivesExactlyOneTimerEventNoSoonerThanTheInterval) {
  // Starting away from zero shows that the interval counts from Start: 5,000 + 10 ms = 15,000
  // microseconds.
  headless::AdvanceClockTo(5'000);
  WTimer timer;
  TimerLog log;
  Watch(timer, log);
  ASSERT_TRUE(timer.Start(10));
  EXPECT_TRUE(RunNextTimer());
  EXPECT_FALSE(RunNextTimer()) << "a one-shot timer must not fire twice";
  EXPECT_EQ(log.firedAt, (std::vector<std::int64_t>{15'000}));
  EXPECT_FALSE(log.armedInsideHandler) << "the timer is disarmed before its event";
}

TEST_F(CoreTest, StopReportsWhetherAnExpiryWasPendingAndStartReplacesIt) {
  WTimer timer;
  TimerLog log;
  Watch(timer, log);
  EXPECT_FALSE(timer.Stop());
  EXPECT_TRUE(timer.Start(50));
  headless::AdvanceClockTo(20'000);
  // The new expiry falls at 20 + 30 = 50 ms, the same moment as the old one. One event and then
  // none therefore shows that the first was replaced and not merely joined by a second.
  EXPECT_TRUE(timer.Start(30));  // replaces the expiry due at 50 ms
  EXPECT_TRUE(RunNextTimer());
  EXPECT_FALSE(RunNextTimer());
  EXPECT_EQ(log.firedAt, (std::vector<std::int64_t>{50'000}));

  EXPECT_TRUE(timer.Start(10));
  // Stop answers true only when it took away a pending expiry, so the second call in a row gives
  // false.
  EXPECT_TRUE(timer.Stop());
  EXPECT_FALSE(timer.Stop());
  EXPECT_FALSE(RunNextTimer());
  EXPECT_EQ(log.firedAt.size(), 1u);
  EXPECT_FALSE(timer.Start(10, 2)) << "only one-shot starts are offered";

  EXPECT_TRUE(timer.Start(10));
  // Neither 2 nor 0 is taken as the second argument, the number of expiries. The refusal must come
  // before the running timer is touched, or this call would lose the start above.
  EXPECT_FALSE(timer.Start(10, 0));
  EXPECT_TRUE(timer.IsArmed()) << "a refused start leaves the pending expiry";
}

TEST_F(CoreTest, ARearmingTimerTicksAtItsIntervalOnTheVirtualClock) {
  WTimer timer;
  std::vector<std::int64_t> ticks;
  timer.AddEventHandlers({{WEventID::Timer, [&](WObject&, WEventData&) {
                             ticks.push_back(WClockMicros() / 1000);
                             // The handler may re-arm because the timer is already disarmed when
                             // it runs. The ticks go 10, then 10 + 10 = 20, then 20 + 30 = 50,
                             // then 50 + 10 = 60; at the fourth it is not started again, which is
                             // what ends the loop below.
                             if (ticks.size() < 4) timer.Start(ticks.size() == 2 ? 30 : 10);
                             return false;
                           }}});
  timer.Start(10);
  while (RunNextTimer()) {
  }
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{10, 20, 50, 60}));
}

TEST_F(CoreTest, TimersFallingDueTogetherFireInTheOrderTheyWereStarted) {
  WTimer first, second;
  std::string order;
  first.AddEventHandlers({{WEventID::Timer, [&](WObject&, WEventData&) { return order += "1", false; }}});
  second.AddEventHandlers({{WEventID::Timer, [&](WObject&, WEventData&) { return order += "2", false; }}});
  // Started in the reverse of the order they are declared in, so that "21" can come only from the
  // order of the starts.
  second.Start(10);
  first.Start(10);
  RunNextTimer();
  RunNextTimer();
  EXPECT_EQ(order, "21");
}

// An interval as asked for and the delay expected of it, both in milliseconds.
struct ShortIntervalCase {
  unsigned intervalMs;
  std::int64_t firesAfterMs;
};

void PrintTo(const ShortIntervalCase& c, std::ostream* out) { *out << "Start(" << c.intervalMs << ")"; }

// Needs no form, only the platform fixture's clock and queue along with the parameter.
class TimerMinimumTest : public PlatformTest, public testing::WithParamInterface<ShortIntervalCase> {};

// The window timer the game was made for grants no interval under 10 ms; 0 is no exception.
TEST_P(TimerMinimumTest, AnIntervalUnderTenMillisecondsRunsAtTen) {
  headless::AdvanceClockTo(3'000);
  WTimer timer;
  TimerLog log;
  Watch(timer, log);
  ASSERT_TRUE(timer.Start(GetParam().intervalMs));
  // Pumps without moving the clock on, so a timer that treated a short interval as due at once
  // would fire here.
  PumpPending();
  EXPECT_TRUE(log.firedAt.empty()) << "nothing is due at once";
  EXPECT_TRUE(RunNextTimer());
  // Clock values are microseconds. For 0 to 10 the event comes at 3,000 + 10,000 = 13,000; for 11
  // it comes at 14,000, so longer intervals are not rounded to a multiple of ten.
  EXPECT_EQ(log.firedAt, (std::vector<std::int64_t>{3'000 + GetParam().firesAfterMs * 1000}));
}

// The tests are named after the interval, so no interval may appear twice.
INSTANTIATE_TEST_SUITE_P(Intervals, TimerMinimumTest,
                         testing::Values(ShortIntervalCase{0, 10}, ShortIntervalCase{1, 10},
                                         ShortIntervalCase{5, 10}, ShortIntervalCase{9, 10},
                                         ShortIntervalCase{10, 10}, ShortIntervalCase{11, 11},
                                         ShortIntervalCase{255, 255}),
                         [](const auto& info) { return "Start" + std::to_string(info.param.intervalMs); });

TEST_F(CoreTest, DeletingAnArmedTimerDisarmsIt) {
  auto timer = std::make_unique<WTimer>();
  timer->Start(10);
  // Destroyed while armed. An expiry left in the loop would reach a deleted object, so the
  // destructor has to take it back.
  timer.reset();
  EXPECT_FALSE(RunNextTimer());
}

TEST_F(CoreTest, PostedMessagesRunAfterTheCurrentHandlerAndQuitEndsTheLoop) {
  std::string order;
  // The handler runs to its end after asking to quit, which is why "b" is still logged. "c" was
  // posted behind the quit and is dropped with the loop.
  WPostMessage([&] {
    order += "a";
    WPostQuitMessage(7);
    WPostMessage([&] { order += "c"; });
    order += "b";
  });
  // The loop returns the value given to WPostQuitMessage.
  EXPECT_EQ(WRunMessageLoop(), 7);
  EXPECT_EQ(order, "ab") << "a message posted after quit is not run";
  EXPECT_TRUE(WQuitReceived());
}

// A form that logs what reaches it, in order. The handlers are added in the constructor, before
// Create, so the create event is caught too. They answer false, so an event also goes on to the
// form's own handling.
class TestForm : public WForm {
 public:
  std::vector<std::string> events;
  TestForm() {
    AddEventHandlers({
        {WEventID::Create, [this](WObject&, WEventData&) { return events.push_back("create"), false; }},
        {WEventID::Destroy, [this](WObject&, WEventData&) { return events.push_back("destroy"), false; }},
        {WEventID::KeyDown,
         [this](WObject&, WEventData& e) { return events.push_back("down " + std::to_string(e.key)), false; }},
    });
  }
};

TEST_F(CoreTest, AFormComesFromItsTemplateWithItsFrameAroundTheClientArea) {
  TestForm form;
  ASSERT_TRUE(form.Create(WResourceID{1000}, nullptr));  // the main window's template
  EXPECT_EQ(form.events, (std::vector<std::string>{"create"}));
  // The record is live: the pointer is fetched once and shows each later change to the form.
  const headless::WindowRecord* window = headless::MainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->captionUtf8, "Sorakage");
  EXPECT_TRUE(window->toolWindow);
  EXPECT_FALSE(window->sizingBorder);
  EXPECT_TRUE(window->hasIcon);

  // Sizes set on the form are outer sizes. The frame takes 5 from the width and 25 from the
  // height, which leaves 480 x 640 for the client area.
  form.SetWidth(485);
  form.SetHeight(665);
  EXPECT_EQ(window->clientWidth, 480);
  EXPECT_EQ(window->clientHeight, 640);
  form.SetTop(-30);
  form.SetLeft(1234);
  EXPECT_EQ(form.GetRect(), (WRect{1234, -30, 485, 665})) << "a position far off screen is kept";

  form.SetText(WString::FromUtf8("画面フラッシュ ON"));
  EXPECT_EQ(window->captionUtf8, "画面フラッシュ ON");
}

TEST_F(CoreTest, ACaptionSetToTheTextItShowsReachesNoBackend) {
  TestForm form;
  ASSERT_TRUE(form.Create(WResourceID{1000}, nullptr));
  const headless::WindowRecord& window = *headless::MainWindow();
  form.SetText("Sorakage");  // the template's caption, shown since creation
  // Each text is compared with the one showing now, not with all earlier ones. The repeats are
  // dropped, but the last return to "SCORE :0" is a change and is recorded.
  for (const char* text : {"SCORE :0", "SCORE :0", "SCORE :1", "SCORE :1", "SCORE :0"}) form.SetText(text);
  EXPECT_EQ(window.captionHistory, (std::vector<std::string>{"SCORE :0", "SCORE :1", "SCORE :0"}));
  EXPECT_EQ(window.captionUtf8, "SCORE :0");
  EXPECT_EQ(form.GetText(), WString("SCORE :0"));
}

TEST_F(CoreTest, KeysAndCloseRequestsReachTheFormAndAnUnhandledCloseDestroysIt) {
  TestForm form;
  ASSERT_TRUE(form.Create(WResourceID{1000}, nullptr));
  // Both events only wait in the queue until the pump, which delivers them in this order, so the
  // key still finds a window.
  headless::PushKeyDown(38);
  headless::PushCloseRequest();
  PumpPending();
  EXPECT_EQ(form.events, (std::vector<std::string>{"create", "down 38", "destroy"}));
  // The form object and the backend's record both outlive the window, so they can still be asked
  // after it is destroyed.
  EXPECT_FALSE(form.IsValid());
  EXPECT_FALSE(headless::MainWindow()->alive);
}

// The timer message is the lowest of all: posted messages and input events that wait beside a due
// expiry go first, in their order, and the expiry follows once none is left.
TEST_F(CoreTest, MessagesAndInputWaitingBesideADueTimerGoFirst) {
  TestForm form;
  ASSERT_TRUE(form.Create(WResourceID{1000}, nullptr));
  WTimer timer;
  timer.AddEventHandlers({{WEventID::Timer, [&](WObject&, WEventData&) {
                             return form.events.push_back("timer"), false;
                           }}});
  timer.Start(10);
  // Moving the clock dispatches nothing. It makes the expiry due while the keys and the message
  // are still to be queued.
  headless::AdvanceClockTo(25'000);  // the expiry is overdue
  headless::PushKeyDown(38);
  headless::PushKeyDown(40);
  // Queued after both keys yet logged before them: posted messages go ahead of input events as
  // well as of the timer.
  WPostMessage([&] { form.events.push_back("posted"); });
  PumpPending();
  EXPECT_EQ(form.events, (std::vector<std::string>{"create", "posted", "down 38", "down 40", "timer"}));
}

// A timer that its own handler re-arms with 0 ms, as the tick loop does after a wrapped speed
// key, still lets every key and the close box through.
TEST_F(CoreTest, AZeroIntervalTimerShutsOutNeitherKeysNorTheCloseBox) {
  TestForm form;
  ASSERT_TRUE(form.Create(WResourceID{1000}, nullptr));
  WTimer timer;
  std::vector<std::int64_t> firedAt;
  timer.AddEventHandlers({{WEventID::Timer, [&](WObject&, WEventData&) {
                             firedAt.push_back(WClockMicros() / 1000);
                             // A zero start runs at the 10 ms minimum, so the three expiries come
                             // at 10, 20 and 30 ms. After each one the timer is armed again, so
                             // there is always another to come.
                             timer.Start(0);
                             return false;
                           }}});
  timer.Start(0);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(RunNextTimer());
  headless::PushKeyDown(38);
  headless::PushCloseRequest();
  // Bounded, so that a timer starving the input fails the test rather than hanging it. The key and
  // the close are handled without the clock moving on, so no fourth expiry may appear in firedAt.
  for (int i = 0; i < 100 && form.IsValid(); ++i) ASSERT_TRUE(WProcessNextMessage(-1));
  EXPECT_EQ(form.events, (std::vector<std::string>{"create", "down 38", "destroy"}));
  EXPECT_EQ(firedAt, (std::vector<std::int64_t>{10, 20, 30}));
}

TEST_F(CoreTest, ADestroyFromADestroyHandlerIsTheOneUnderWay) {
  TestForm form;
  ASSERT_TRUE(form.Create(WResourceID{1000}, nullptr));
  int raised = 0;
  bool validInside = false;
  form.AddEventHandlers({{WEventID::Destroy, [&](WObject&, WEventData&) {
                            ++raised;
                            // Read before the nested Destroy, so it tells what a handler sees on
                            // entry.
                            validInside = form.IsValid();
                            // Enters Destroy while the outer one is still running. It must join
                            // that one and not raise the event again, or this handler would call
                            // itself without end.
                            form.Destroy();
                            return false;
                          }}});
  EXPECT_TRUE(form.Destroy());
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(validInside) << "the destroy handlers may still read the window";
  EXPECT_FALSE(form.IsValid());
}

TEST_F(CoreTest, ACloseHandlerMayDeleteItsWindow) {
  // On the heap, because the close handler deletes it. The pointer is not used again after the
  // pump.
  auto* form = new TestForm;
  ASSERT_TRUE(form->Create(WResourceID{1000}, nullptr));
  // The false answer would normally lead on to the default close, which destroys the window. After
  // the delete, that step must not touch the form.
  form->AddEventHandlers({{WEventID::Close, [](WObject& self, WEventData&) {
                             delete &self;
                             return false;
                           }}});
  headless::PushCloseRequest();
  PumpPending();
  EXPECT_FALSE(headless::MainWindow()->alive);
}

TEST_F(CoreTest, WindowRecordsStayPutAsMoreWindowsCome) {
  TestForm first;
  ASSERT_TRUE(first.Create(WResourceID{1000}, nullptr));
  // Held while forty more windows add their records. Storage that moves its elements as it grows
  // would leave this reference dangling.
  const headless::WindowRecord& record = *headless::MainWindow();
  std::vector<std::unique_ptr<TestForm>> more;
  for (int i = 0; i < 40; ++i) {
    more.push_back(std::make_unique<TestForm>());
    ASSERT_TRUE(more.back()->Create(WResourceID{1000}, nullptr));
  }
  first.SetText("still here");
  EXPECT_EQ(record.captionUtf8, "still here");
}

// A long run lets the records go as it runs: what they gathered goes, the windows and what they
// show now stay.
TEST_F(CoreTest, ForgettingTheRecordsKeepsEveryWindowAndWhatItShowsNow) {
  TestForm form;
  ASSERT_TRUE(form.Create(WResourceID{1000}, nullptr));
  // The second of three windows: the form has index 0, this one index 1, and the message box shown
  // below index 2.
  auto gone = std::make_unique<TestForm>();
  ASSERT_TRUE(gone->Create(WResourceID{1000}, nullptr));
  gone->Show();
  // Makes sure there is a picture to lose, or the empty check after ForgetRecords would prove
  // nothing.
  ASSERT_FALSE(headless::Windows()[1].pixels.empty());
  gone.reset();
  form.SetText("SCORE :1");
  form.SetText("SCORE :2");
  WPlaySound("BAKUON.wav", kSndAsync | kSndFilename);
  WMediaDevice music;
  music.Stop(false);
  WMessageBox(&form, "text", "caption", WMessageButtons::Ok, WMessageIcon::None, 0, WMessageModality::Task);
  ASSERT_EQ(headless::SoundsPlayed().size(), 1u);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  ASSERT_EQ(headless::MediaCommands().size(), 1u);
  // Taken before the records are forgotten, so the checks below also prove that the record itself
  // stays in place.
  const headless::WindowRecord& record = *headless::MainWindow();

  headless::ForgetRecords();
  EXPECT_TRUE(headless::SoundsPlayed().empty());
  EXPECT_TRUE(headless::MessageBoxes().empty());
  EXPECT_TRUE(headless::MediaCommands().empty());
  EXPECT_TRUE(record.captionHistory.empty());
  EXPECT_EQ(record.captionUtf8, "SCORE :2");
  EXPECT_TRUE(record.alive);
  ASSERT_EQ(headless::Windows().size(), 3u) << "the form, the one gone and the message box";
  EXPECT_TRUE(headless::Windows()[1].pixels.empty()) << "a destroyed window's picture goes";
  EXPECT_TRUE(headless::Windows()[2].pixels.empty()) << "the message box's as well";

  // The caption history starts over from here and holds only this change.
  form.SetText("SCORE :3");
  EXPECT_EQ(record.captionHistory, (std::vector<std::string>{"SCORE :3"}));
}

TEST_F(CoreTest, APostedCloseIsRaisedOnlyAfterTheCurrentHandlerReturns) {
  TestForm form;
  ASSERT_TRUE(form.Create(WResourceID{1000}, nullptr));
  // Only queues the close. The window is still valid on the next line, so a handler can call this
  // and go on using its form until it returns.
  form.PostClose();
  EXPECT_TRUE(form.IsValid());
  PumpPending();
  EXPECT_FALSE(form.IsValid());
}

TEST_F(CoreTest, APictureBoxShowsItsSharedBitmapUnscaledAtItsCorner) {
  TestForm form;
  ASSERT_TRUE(form.Create(WResourceID{1000}, nullptr));
  form.SetBackColor(WColor(7));
  form.SetWidth(485);
  form.SetHeight(665);
  WPictureBox box;
  ASSERT_TRUE(box.Create(form, WResourceID{1000}, 102));
  // Client area, box and bitmap are all 480 x 640, so index i of the bitmap is index i of the
  // window. The first and the last pixel together would show a shift or a scaling.
  box.SetWidth(480);
  box.SetHeight(640);
  form.Show();

  WDisplayCanvas display;
  ASSERT_TRUE(display.Attach(form));
  WBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatible(display, 480, 640));
  bitmap.Pixels()[0] = kWhite;
  bitmap.Pixels()[480 * 640 - 1] = kRed;
  // Hands over a pointer: the box goes on showing this bitmap, and changes made to its pixels
  // later are meant to appear.
  box.SetBitmap(&bitmap);
  const headless::WindowRecord* window = headless::MainWindow();
  ASSERT_EQ(window->pixels.size(), 480u * 640u);
  EXPECT_EQ(window->pixels.front(), kWhite);
  EXPECT_EQ(window->pixels.back(), kRed);

  // Shared, not copied: a change shows with the next repaint.
  const int presents = window->presentCount;
  bitmap.Pixels()[1] = kGreen;
  // The same pointer again still repaints, exactly once. This is how a change to the pixels is
  // brought on screen.
  box.SetBitmap(&bitmap);
  EXPECT_EQ(window->pixels[1], kGreen);
  EXPECT_EQ(window->presentCount, presents + 1) << "showing repaints at once";
}

TEST_F(CoreTest, TheResetForgetsWindowsTimersAndMessagesAndALaterWindowIsNotDisturbed) {
  // Held by pointer so that it can outlive the reset and be destroyed later, once another window
  // exists.
  auto old = std::make_unique<TestForm>();
  ASSERT_TRUE(old->Create(WResourceID{1000}, nullptr));
  WTimer timer;
  int timerEvents = 0;
  timer.AddEventHandlers({{WEventID::Timer, [&](WObject&, WEventData&) { return ++timerEvents, true; }}});
  // An armed timer, a posted message and a key are left waiting on purpose, one of each kind the
  // reset has to drop.
  ASSERT_TRUE(timer.Start(10, 1));
  bool posted = false;
  WPostMessage([&] { posted = true; });
  headless::PushKeyDown(38);

  // Restarts the clock at 5000 ms and passes the resources in again, since the form made below
  // needs its template.
  headless::Reset(5000, PlatformTestResources());
  EXPECT_EQ(WClockMillis(), 5000);
  EXPECT_FALSE(old->IsValid()) << "a window from before the reset counts as destroyed";
  EXPECT_FALSE(timer.IsArmed());
  EXPECT_FALSE(headless::HasPendingEvents());
  EXPECT_FALSE(WProcessNextMessage(-1)) << "nothing is left to dispatch";
  EXPECT_FALSE(posted);
  EXPECT_EQ(timerEvents, 0);

  // The new window gets the backend handle the old one had; the old object going must not take it.
  TestForm fresh;
  ASSERT_TRUE(fresh.Create(WResourceID{1000}, nullptr));
  // The old form's destructor runs while the new window holds the same handle. It must know that
  // its own window is gone, or it would close the new one.
  old.reset();
  ASSERT_EQ(headless::Windows().size(), 1u);
  EXPECT_TRUE(headless::MainWindow()->alive);
  headless::PushKeyDown(40);
  PumpPending();
  // The key queued before the reset is missing here: the new form sees only the one pushed after
  // it was made.
  EXPECT_EQ(fresh.events, (std::vector<std::string>{"create", "down 40"}));
}

TEST_F(CoreTest, TheResetRegistersOnlyTheResourcesItIsGiven) {
  // No resources are passed this time, so the template that the other tests load is not there to
  // be found.
  headless::Reset(0);
  TestForm form;
  // Collects the error output until GetCapturedStderr is called, so the message can be checked and
  // does not clutter the test log.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(form.Create(WResourceID{1000}, nullptr));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no window template 1000"), std::string::npos);
}

TEST_F(CoreTest, WithoutADisplayNoFormIsMade) {
  headless::FailWindowCreation(true);
  TestForm form;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(form.Create(WResourceID{1000}, nullptr));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create a window"), std::string::npos);
  // The failure comes before the create event, so handlers never see a form without a window.
  EXPECT_TRUE(form.events.empty());
}

}  // namespace
