#include "app/form1.h"

#include "app/resources.h"
#include "input/keyboard.h"
#include "platform/windows/WDisplays.h"
#include "platform/core/WMessageLoop.h"
#include "sound/sound.h"

namespace {

const WFont& WindowFont() {
  static const WFont font(WString::FromUtf8("10.ＭＳ Ｐゴシック.CharSet=128"));
  return font;
}

}  // namespace

Form1Base::Form1Base() {
  baseHandlers_ = AddEventHandlers({
      {WEventID::Create, [this](WObject&, WEventData&) { return CreateHandler(); }},
      {WEventID::Close, [this](WObject&, WEventData&) { return DefaultCloseHandler(); }},
      {WEventID::Destroy, [this](WObject&, WEventData&) { return DestroyHandler(); }},
  });
}

Form1Base::~Form1Base() { RemoveEventHandlers(baseHandlers_); }

bool Form1Base::Create() { return WForm::Create(WResourceID{ID_Form1}, nullptr, &WindowFont()); }

bool Form1Base::CreateHandler() {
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
  ShutdownSequence();
  DetachFormHandlers();
  timer_1_.reset();  // deleting the timer disarms it
  pictb_1_.reset();
  return false;
}

Form1::Form1(ProgramState& state)
    : state_(state), highScoreWindow_(state.highScores, state.game.world) {
  state_.game.host = this;
  state_.game.frame = &state_.frame;
  state_.game.sprites = &state_.sprites;
  state_.game.music = &state_.music;
}

Form1::~Form1() {
  if (state_.game.host == this) state_.game.host = nullptr;
}

void Form1::AttachFormHandlers() {
  formHandlers_ = AddEventHandlers({
      {WEventID::Close, [this](WObject&, WEventData&) { return ConfirmQuit(); }},
      {WEventID::KeyDown,
       [this](WObject&, WEventData& event) {
         KeyDownDispatch(state_.game, *this, event.key);
         return false;
       }},
      {WEventID::KeyUp,
       [this](WObject&, WEventData& event) {
         KeyUpDispatch(state_.game, event.key);
         return false;
       }},
  });
  timerHandlers_ = timer_1()->AddEventHandlers({
      {WEventID::Timer, [this](WObject&, WEventData&) { return TickLoop(); }},
  });
}

void Form1::DetachFormHandlers() {
  RemoveEventHandlers(formHandlers_);
  if (timer_1()) timer_1()->RemoveEventHandlers(timerHandlers_);
}

bool Form1::TickLoop() {
  inTickLoop_ = true;
  StopTimer();
  GameTick(state_.game);
  // A step that restarted the game armed the timer at 30 ms; this start replaces that expiry.
  StartTimer(state_.game.options.tickInterval);
  inTickLoop_ = false;
  FollowTimerWithScreenSaver();
  return false;
}

void Form1::FollowTimerWithScreenSaver() {
  if (!inTickLoop_) WAllowScreenSaver(!(timer_1() && timer_1()->IsArmed()));
}

std::int32_t Form1::GameClock() { return state_.input->GameClock(); }

void Form1::PlayExplosionSound() { PlayExplosionWave(); }

bool Form1::ShiftAloneHeld() { return ShiftAlone(state_.input->Modifiers()); }

bool Form1::StopTimer() {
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
