/*
 * Joins the main window to the game. Creating the window builds the timer and the picture box,
 * attaches the handlers and runs the start-up; after that a timer event steps the game, while keys
 * and controller buttons pass the taps before they reach the key sources. Both paths work on the
 * one ProgramState, and the rules call back through the host methods to stop or start the timer,
 * show the frame or ask for the clock. Destroying the window undoes the creation in reverse.
 */
#include "app/form1.h"

#include "app/resources.h"
#include "input/keyboard.h"
#include "platform/windows/WControllers.h"
#include "platform/windows/WDisplays.h"
#include "platform/core/WMessageLoop.h"
#include "sound/sound.h"

namespace {

const WFont& WindowFont() {
  static const WFont font(WString::FromUtf8("10.ＭＳ Ｐゴシック.CharSet=128"));
  return font;
}

// The ship's explosion on a controller: a short thump, mostly the heavy motor.
constexpr std::uint16_t kRumbleLow = 0xC000, kRumbleHigh = 0x4000;
constexpr std::uint32_t kRumbleMs = 250;

}  // namespace

Form1Base::Form1Base() {
  // Registered in the constructor, so the handlers are in place when Create() raises the Create
  // event.
  baseHandlers_ = AddEventHandlers({
      {WEventID::Create, [this](WObject&, WEventData&) { return CreateHandler(); }},
      {WEventID::Close, [this](WObject&, WEventData&) { return DefaultCloseHandler(); }},
      {WEventID::Destroy, [this](WObject&, WEventData&) { return DestroyHandler(); }},
  });
}

Form1Base::~Form1Base() { RemoveEventHandlers(baseHandlers_); }

bool Form1Base::Create() { return WForm::Create(WResourceID{ID_Form1}, nullptr, &WindowFont()); }

bool Form1Base::CreateHandler() {
  // The timer must exist before AttachFormHandlers, which hooks the tick to it, and both children
  // before StartupSequence, which may use them.
  timer_1_ = std::make_unique<WTimer>();
  pictb_1_ = std::make_unique<WPictureBox>();
  SetFont(WindowFont());
  SetBackColor(WColor(standard_color::kBlack));
  SetName("Form1");
  pictb_1_->Create(*this, WResourceID{ID_Form1}, kPictureBoxControlId, &WindowFont());
  pictb_1_->SetName("pictb_1");
  AttachFormHandlers();
  StartupSequence();
  Show();
  return false;
}

// The form is the program's main window (the application makes exactly one): closing it ends the
// run.
bool Form1Base::DefaultCloseHandler() {
  Destroy();
  WPostQuitMessage(0);
  return true;
}

bool Form1Base::DestroyHandler() {
  // The shutdown still finds the timer and the picture box. Handlers come off before the resets
  // because DetachFormHandlers reaches the timer through timer_1(); afterwards the accessors give
  // nullptr, which the host methods check for.
  ShutdownSequence();
  DetachFormHandlers();
  timer_1_.reset();  // deleting the timer disarms it
  pictb_1_.reset();
  return false;
}

Form1::Form1(ProgramState& state)
    : state_(state), highScoreWindow_(state.highScores, state.game.world) {
  // The game keeps plain pointers to this window and to members of the state, so the state must
  // outlive the form.
  state_.game.host = this;
  state_.game.frame = &state_.frame;
  state_.game.sprites = &state_.sprites;
  state_.game.music = &state_.music;
}

Form1::~Form1() {
  // Cleared only if it still points here: another form made on the same state may have put itself
  // in as host.
  if (state_.game.host == this) state_.game.host = nullptr;
}

void Form1::AttachFormHandlers() {
  auto key = [this](WObject&, WEventData& event) {
    // The result stays false even when a tap keeps the key: that withholds it from the game's
    // Input only.
    if (!TapsKeep(event)) Input(event);
    return false;
  };
  // Handled: the main window plays with the controllers, so they press no dialog keys here.
  auto controller = [this](WObject&, WEventData& event) {
    if (!TapsKeep(event)) Input(event);
    return true;
  };
  formHandlers_ = AddEventHandlers({
      {WEventID::Close,
       [this](WObject&, WEventData&) {
         // Taps hear of the request before the question is asked, so a recording holds the close
         // line ahead of its answer.
         for (const auto& tap : Taps()) tap->close();
         return ConfirmQuit();
       }},
      {WEventID::KeyDown, key},
      {WEventID::KeyUp, key},
      {WEventID::ControllerDown, controller},
      {WEventID::ControllerUp, controller},
  });
  timerHandlers_ = timer_1()->AddEventHandlers({
      {WEventID::Timer, [this](WObject&, WEventData&) { return TickLoop(); }},
  });
}

void Form1::DetachFormHandlers() {
  RemoveEventHandlers(formHandlers_);
  if (timer_1()) timer_1()->RemoveEventHandlers(timerHandlers_);
}

void Form1::AddTap(std::weak_ptr<const Tap> tap) { taps_.push_back(std::move(tap)); }

std::vector<std::shared_ptr<const InputWindow::Tap>> Form1::Taps() const {
  // The walk is over a copy of strong pointers, so a hook that adds a tap does not disturb the
  // caller's loop. Expired entries are skipped here but stay in taps_.
  std::vector<std::shared_ptr<const Tap>> live;
  for (auto it = taps_.rbegin(); it != taps_.rend(); ++it) {
    if (auto tap = it->lock()) live.push_back(std::move(tap));
  }
  return live;
}

bool Form1::TapsKeep(const WEventData& event) const {
  // The first tap to return true ends the walk, so older taps do not hear that input.
  for (const auto& tap : Taps()) {
    if (tap->input(event)) return true;
  }
  return false;
}

// A direct call goes past the taps; the window's own handlers ask TapsKeep first.
void Form1::Input(const WEventData& event) {
  switch (event.id) {
    case WEventID::KeyDown: keys_.KeyboardDown(state_.game, *this, event.key); break;
    case WEventID::KeyUp: keys_.KeyboardUp(state_.game, event.key); break;
    case WEventID::ControllerDown:
      keys_.ControllerDown(state_.game, *this, event.controllerButton);
      break;
    case WEventID::ControllerUp: keys_.ControllerUp(state_.game, event.controllerButton); break;
    default: break;
  }
}

bool Form1::TickLoop() {
  // Taps count the tick before the step runs, so clock and modifier reads inside GameTick fall
  // under the new number.
  for (const auto& tap : Taps()) tap->tick();
  inTickLoop_ = true;
  StopTimer();
  GameTick(state_.game);
  // A step that restarted the game armed the timer at 30 ms; this start replaces that expiry.
  StartTimer(state_.game.options.tickInterval);
  inTickLoop_ = false;
  // With the flag cleared, this one call settles the screen saver for the whole stop, step and
  // start.
  FollowTimerWithScreenSaver();
  return false;
}

void Form1::FollowTimerWithScreenSaver() {
  if (!inTickLoop_) WAllowScreenSaver(!(timer_1() && timer_1()->IsArmed()));
}

std::int32_t Form1::GameClock() { return state_.input->GameClock(); }

void Form1::PlayExplosionSound() { PlayExplosionWave(); }

void Form1::RumbleShipExplosion() { WRumbleControllers(kRumbleLow, kRumbleHigh, kRumbleMs); }

bool Form1::ShiftAloneHeld() {
  WModifierState modifiers = state_.input->Modifiers();
  // Only Shift is merged in; Ctrl, Alt and the mouse buttons stay as the program's input gave
  // them.
  modifiers.shift = modifiers.shift || keys_.ShiftHeld();
  return ShiftAlone(modifiers);
}

bool Form1::StopTimer() {
  // Tells the caller whether a running timer was stopped; false also when the timer is already
  // gone.
  const bool wasArmed = timer_1() && timer_1()->Stop();
  FollowTimerWithScreenSaver();
  return wasArmed;
}

void Form1::StartTimer(unsigned intervalMs) {
  if (timer_1()) timer_1()->Start(intervalMs);
  FollowTimerWithScreenSaver();
}

std::uint32_t Form1::FourthHighScore() { return state_.highScores.FourthScore(); }

bool Form1::HighScoreWindowOpen() { return highScoreWindow_.IsOpen(); }

void Form1::OpenHighScoreWindow(bool newEntry) { highScoreWindow_.Open(*this, newEntry); }

void Form1::ShowFrame() {
  if (pictb_1()) pictb_1()->SetBitmap(&state_.frame.FrameBitmap);
}

void Form1::SetCaption(const WString& caption) { SetText(caption); }

void Form1::PostCloseRequest() { PostClose(); }
