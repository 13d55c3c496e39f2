#include "app/demo.h"

#include "app/form1.h"
#include "platform/core/WMessageLoop.h"

namespace {

using Kind = KeyScriptEvent::Kind;

bool Injectable(Kind kind) { return kind != Kind::Clock && kind != Kind::Mods; }

std::string Quoted(const KeyScriptEvent& event) {
  std::string line;
  AppendKeyScriptLine(line, event);
  line.pop_back();
  return "'" + line + "'";
}

}  // namespace

// The recorder's and the player's own handlers on the main window and its timer: keys and close
// requests before the game's handlers see them, and the count of ticks. A tick's number counts the
// timer events; what comes between two ticks belongs to the next one, what the rules read inside
// one to that one.
struct DemoWindowTap {
  struct Hooks {
    std::function<bool(WEventID, std::uint32_t)> key;  // true: the game does not see the key
    std::function<void()> close;
    std::function<void()> tickStarts;
    std::function<void()> tickEnded;  // after the game's step, before the next input
  };

  DemoWindowTap(Form1& form, Hooks hooks) : form_(&form), hooks_(std::move(hooks)) {
    formLife_ = form.LifeToken();
    auto key = [this](WObject&, WEventData& event) { return hooks_.key(event.id, event.key); };
    formHandlers_ = form.AddEventHandlers({
        {WEventID::KeyDown, key},
        {WEventID::KeyUp, key},
        {WEventID::Close,
         [this](WObject&, WEventData&) {
           hooks_.close();
           return false;
         }},
    });
    if (WTimer* timer = form.timer_1()) {
      timerLife_ = timer->LifeToken();
      timerHandlers_ = timer->AddEventHandlers({
          {WEventID::Timer,
           [this](WObject&, WEventData&) {
             ++ticks;
             inTick = true;
             // Posted now, it runs once the game's step has returned, before anything else.
             Post([this] {
               inTick = false;
               hooks_.tickEnded();
             });
             hooks_.tickStarts();
             return false;
           }},
      });
    }
  }

  ~DemoWindowTap() {
    if (!formLife_.expired()) form_->RemoveEventHandlers(formHandlers_);
    if (!timerLife_.expired()) form_->timer_1()->RemoveEventHandlers(timerHandlers_);
  }

  // The main window while its native window lives; nullptr once it has been closed.
  Form1* Form() const { return !formLife_.expired() && form_->IsValid() ? form_ : nullptr; }

  // The tick an event belongs to now.
  long Tick() const { return inTick ? ticks : ticks + 1; }

  // Runs `call` after the current handler, unless the tap is gone by then.
  void Post(std::function<void()> call) {
    WPostMessage([alive = std::weak_ptr<int>(alive_), call = std::move(call)] {
      if (!alive.expired()) call();
    });
  }

  long ticks = 0;
  bool inTick = false;

 private:
  Form1* form_;
  Hooks hooks_;
  std::weak_ptr<const void> formLife_, timerLife_;
  int formHandlers_ = 0, timerHandlers_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// --- Recorder

DemoRecorder::DemoRecorder(ProgramInput& source) : source_(source) {
  demo_.header.version = DemoProgramVersion();
}

DemoRecorder::~DemoRecorder() = default;

long DemoRecorder::Tick() const { return tap_ ? tap_->Tick() : 1; }

void DemoRecorder::MainWindowCreated(Form1& form) {
  ProgramState& state = form.State();
  auto header = [this, &state] {
    if (headerTaken_) return;
    headerTaken_ = true;
    demo_.header.tickInterval = state.game.options.tickInterval;
    demo_.header.screenFlash = state.game.options.screenFlashOn != 0;
    demo_.header.fourthScore = state.highScores.FourthScore();
    demo_.header.bindings = state.game.bindings;
  };
  // The options as the program stands now, then once more, for good, as the first input finds
  // them: a tool that drives the program may set them in between.
  header();
  headerTaken_ = false;
  tap_ = std::make_unique<DemoWindowTap>(
      form, DemoWindowTap::Hooks{
                .key =
                    [this, header](WEventID id, std::uint32_t key) {
                      header();
                      demo_.events.push_back(
                          {Tick(), id == WEventID::KeyDown ? Kind::Down : Kind::Up, key});
                      return false;
                    },
                .close =
                    [this, header] {
                      header();
                      demo_.events.push_back({Tick(), Kind::Close});
                    },
                .tickStarts = header,
                .tickEnded = [] {},
            });
  // The high-score window's own OK and close box act on the game (the restart it held back); a
  // closing by F4 comes with F4's key.
  form.HighScores().OnClosedByItself([this, header] {
    header();
    demo_.events.push_back({Tick(), Kind::ScoresClosed});
  });
}

std::int32_t DemoRecorder::GameClock() {
  const std::int32_t clock = source_.GameClock();
  if (reads_ == 0) {
    demo_.header.clockMs = clock;
  } else if (clock != lastClock_) {
    KeyScriptEvent event{Tick(), Kind::Clock};
    event.clockMs = clock;
    event.read = reads_;
    demo_.events.push_back(event);
  }
  lastClock_ = clock;
  ++reads_;
  return clock;
}

WModifierState DemoRecorder::Modifiers() {
  const WModifierState mods = source_.Modifiers();
  if (mods != lastMods_) {
    KeyScriptEvent event{Tick(), Kind::Mods};
    event.mods = mods;
    demo_.events.push_back(event);
    lastMods_ = mods;
  }
  return mods;
}

WString DemoRecorder::AnswerQuitQuestion(const std::function<WString()>& ask) {
  const std::size_t asked = demo_.events.size();
  const WString answer = source_.AnswerQuitQuestion(ask);
  KeyScriptEvent event{Tick(), Kind::Answer};
  event.yes = answer != WString("No");  // anything but No quits, as the quit question does
  // The answer goes right after the close request that asked, where playback looks for it; what
  // the main window heard while the question was open (the keys it took away, going up) follows.
  demo_.events.insert(demo_.events.begin() + static_cast<std::ptrdiff_t>(asked), event);
  return answer;
}

Demo DemoRecorder::Recording() const {
  Demo demo = demo_;
  demo.events.push_back({tap_ ? tap_->ticks + 1 : 1, Kind::End});
  return demo;
}

// --- Player

DemoPlayer::DemoPlayer(Demo demo) : demo_(std::move(demo)), clock_(demo_.header.clockMs) {}

DemoPlayer::~DemoPlayer() = default;

const KeyScriptEvent* DemoPlayer::Head() const {
  return next_ < demo_.events.size() ? &demo_.events[next_] : nullptr;
}

long DemoPlayer::Tick() const { return tap_ ? tap_->Tick() : 1; }

void DemoPlayer::MainWindowCreated(Form1& form) {
  ProgramState& state = form.State();
  state.game.options.tickInterval = demo_.header.tickInterval;
  state.game.options.screenFlashOn = demo_.header.screenFlash ? 1 : 0;
  state.game.bindings = demo_.header.bindings;
  state.highScores.entries[3].score = demo_.header.fourthScore;

  tap_ = std::make_unique<DemoWindowTap>(
      form, DemoWindowTap::Hooks{
                .key =
                    [this](WEventID id, std::uint32_t key) {
                      if (injecting_) return false;
                      // The keyboard's own keys: Esc asks to quit, as in a game; the rest wait.
                      if (id == WEventID::KeyDown && key == vk::kEscape) {
                        if (Form1* window = tap_->Form()) window->PostClose();
                      }
                      return true;
                    },
                .close =
                    [this] {
                      // The demo's own close request (or the one its Esc made), or the player's.
                      const KeyScriptEvent* head = Head();
                      questionFromDemo_ = !finished_ && error_.empty() && head &&
                                          head->kind == Kind::Close && head->tick == Tick();
                      if (questionFromDemo_) ++next_;
                    },
                .tickStarts = [this] { TickStarts(); },
                .tickEnded = [this] { InjectNext(); },
            });
  // The player's clicks and keys do not close a high-score window the demo opened: the demo does.
  form.HighScores().HoldAgainstItsInput(true);
  tap_->Post([this] { InjectNext(); });
}

void DemoPlayer::TickStarts() {
  const KeyScriptEvent* head = Head();
  if (!head || !error_.empty()) return;
  if (head->tick < tap_->ticks || (head->tick == tap_->ticks && Injectable(head->kind))) {
    OutOfStep("tick " + std::to_string(tap_->ticks) + " runs before line " + Quoted(*head));
  }
}

// One event at a time, each in a message of its own: whatever an event posts (Esc's close
// request) runs before the next, as it did when the events came from the keyboard.
void DemoPlayer::InjectNext() {
  Form1* form = tap_->Form();
  const KeyScriptEvent* head = Head();
  if (!form || finished_ || !error_.empty() || !head) return;
  const long tick = tap_->ticks + 1;
  if (head->tick < tick) {
    OutOfStep("tick " + std::to_string(tap_->ticks) + " ended without reading line " + Quoted(*head));
    return;
  }
  if (head->tick == tick) {
    switch (head->kind) {
      case Kind::Down:
      case Kind::Up: {
        WEventData event{head->kind == Kind::Down ? WEventID::KeyDown : WEventID::KeyUp, head->code};
        ++next_;
        injecting_ = true;
        form->CallEventHandlers(event);
        injecting_ = false;
        tap_->Post([this] { InjectNext(); });
        return;
      }
      case Kind::Close:
        if (closePostedFor_ == next_) {
          OutOfStep("the close request of line " + Quoted(*head) + " asked no quit question");
          return;
        }
        closePostedFor_ = next_;
        form->PostClose();
        tap_->Post([this] { InjectNext(); });
        return;
      case Kind::ScoresClosed:
        if (!form->HighScores().IsOpen()) {
          OutOfStep("no high-score window is open for line " + Quoted(*head));
          return;
        }
        ++next_;
        form->HighScores().Close();
        tap_->Post([this] { InjectNext(); });
        return;
      case Kind::Text:
        OutOfStep("a recorded game types no text, but line " + Quoted(*head) + " does");
        return;
      case Kind::Answer:
        OutOfStep("no quit question was asked for line " + Quoted(*head));
        return;
      case Kind::End:
        finished_ = true;
        EndPlayback();
        return;
      case Kind::Clock:
      case Kind::Mods:
        break;  // read by the next tick
    }
  }
  // Nothing more comes before the next tick, so the game must be running to reach it.
  if (!form->timer_1() || !form->timer_1()->IsArmed()) {
    OutOfStep("the game stands still after tick " + std::to_string(tap_->ticks) +
              ", but the demo goes on with line " + Quoted(*head));
  }
}

std::int32_t DemoPlayer::GameClock() {
  const KeyScriptEvent* head = Head();
  if (head && head->kind == Kind::Clock && head->read <= reads_ && error_.empty()) {
    if (head->read < reads_ || head->tick != Tick()) {
      OutOfStep("clock read " + std::to_string(reads_) + " in tick " + std::to_string(Tick()) +
                " does not meet line " + Quoted(*head));
    } else {
      clock_ = head->clockMs;
      ++next_;
    }
  }
  ++reads_;
  return clock_;
}

WModifierState DemoPlayer::Modifiers() {
  const KeyScriptEvent* head = Head();
  if (head && head->kind == Kind::Mods && head->tick == Tick() && error_.empty()) {
    mods_ = head->mods;
    ++next_;
  }
  return mods_;
}

WString DemoPlayer::AnswerQuitQuestion(const std::function<WString()>& ask) {
  if (finished_ || !error_.empty()) return WString("Yes");
  if (!questionFromDemo_) return ask();  // the player's own Esc or close box
  questionFromDemo_ = false;
  const KeyScriptEvent* head = Head();
  if (!head || head->kind != Kind::Answer || head->tick != Tick()) {
    OutOfStep("the quit question of tick " + std::to_string(Tick()) + " has no answer line");
    return WString("Yes");
  }
  ++next_;
  if (head->yes) {
    // The recorded game quit here, so its end line comes next, at the tick the recorder gave it.
    const KeyScriptEvent* end = Head();
    const long quitBefore = tap_->ticks + 1;
    if (end && end->kind == Kind::End && end->tick == quitBefore) {
      finished_ = true;
    } else {
      OutOfStep("the game quit before tick " + std::to_string(quitBefore) + ", but the demo goes on" +
                (end ? " with line " + Quoted(*end) : std::string()));
    }
  }
  return WString(head->yes ? "Yes" : "No");
}

void DemoPlayer::OutOfStep(const std::string& what) {
  if (!error_.empty()) return;
  error_ = "the demo went out of step with the game: " + what;
  EndPlayback();
}

// The window closes as after a quit answered Yes; the question answers itself.
void DemoPlayer::EndPlayback() {
  if (Form1* form = tap_ ? tap_->Form() : nullptr) form->PostClose();
}
