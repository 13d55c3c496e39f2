#include "app/demo.h"

#include "app/program_state.h"
#include "platform/core/WMessageLoop.h"
#include "records/high_score_window.h"

namespace {

using Kind = KeyScriptEvent::Kind;

bool Injectable(Kind kind) { return kind != Kind::Clock && kind != Kind::Mods; }

// An input the tap saw as the line that keeps it, and back.
KeyScriptEvent LineOf(long tick, const WEventData& input) {
  KeyScriptEvent event{tick};
  switch (input.id) {
    case WEventID::KeyDown: event.kind = Kind::Down; break;
    case WEventID::KeyUp: event.kind = Kind::Up; break;
    case WEventID::ControllerDown: event.kind = Kind::PadDown; break;
    default: event.kind = Kind::PadUp; break;
  }
  event.code = input.key;
  if (event.kind == Kind::PadDown || event.kind == Kind::PadUp) {
    event.code = 0;
    event.button = input.controllerButton;
  }
  return event;
}

WEventData InputOf(const KeyScriptEvent& line) {
  switch (line.kind) {
    case Kind::Down: return WEventData{WEventID::KeyDown, line.code};
    case Kind::Up: return WEventData{WEventID::KeyUp, line.code};
    default: {
      WEventData input{line.kind == Kind::PadDown ? WEventID::ControllerDown : WEventID::ControllerUp};
      input.controllerButton = line.button;
      return input;
    }
  }
}

std::string Quoted(const KeyScriptEvent& event) {
  std::string line;
  AppendKeyScriptLine(line, event);
  line.pop_back();
  return "'" + line + "'";
}

}  // namespace

// The recorder's and the player's own tap on the main window: keys, controllers' buttons and
// close requests before the game hears them, and the count of ticks. A tick's number counts the
// timer events; what comes between two ticks belongs to the next one, what the rules read inside
// one to that one.
struct DemoWindowTap {
  struct Hooks {
    std::function<bool(const WEventData&)> input;  // true: the game does not hear it
    std::function<void()> close;
    std::function<void()> tickStarts;
    std::function<void()> tickEnded;  // after the game's step, before the next input
  };

  DemoWindowTap(InputWindow& window, Hooks hooks)
      : window_(&window), life_(window.Life()), hooks_(std::move(hooks)) {
    tap_ = std::make_shared<InputWindow::Tap>(InputWindow::Tap{
        .input = [this](const WEventData& event) { return hooks_.input(event); },
        .close = [this] { hooks_.close(); },
        .tick =
            [this] {
              ++ticks;
              inTick = true;
              // Posted now, it runs once the game's step has returned, before anything else.
              Post([this] {
                inTick = false;
                hooks_.tickEnded();
              });
              hooks_.tickStarts();
            },
    });
    window.AddTap(tap_);
  }

  // The main window while it is open; nullptr once it has been closed.
  InputWindow* Window() const { return !life_.expired() && window_->IsOpen() ? window_ : nullptr; }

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
  InputWindow* window_;
  std::weak_ptr<const void> life_;
  Hooks hooks_;
  std::shared_ptr<InputWindow::Tap> tap_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// --- Recorder

DemoRecorder::DemoRecorder(ProgramInput& source) : source_(source) {
  demo_.header.version = DemoProgramVersion();
}

DemoRecorder::~DemoRecorder() = default;

long DemoRecorder::Tick() const { return tap_ ? tap_->Tick() : 1; }

void DemoRecorder::MainWindowCreated(InputWindow& window) {
  ProgramState& state = window.State();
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
      window, DemoWindowTap::Hooks{
                .input =
                    [this, header](const WEventData& input) {
                      header();
                      demo_.events.push_back(LineOf(Tick(), input));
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
  window.HighScores().OnClosedByItself([this, header] {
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
  const WString answer = source_.AnswerQuitQuestion(ask);
  KeyScriptEvent event{Tick(), Kind::Answer};
  event.yes = answer != WString("No");  // anything but No quits, as the quit question does
  demo_.events.push_back(event);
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

void DemoPlayer::MainWindowCreated(InputWindow& window) {
  ProgramState& state = window.State();
  state.game.options.tickInterval = demo_.header.tickInterval;
  state.game.options.screenFlashOn = demo_.header.screenFlash ? 1 : 0;
  state.game.bindings = demo_.header.bindings;
  state.highScores.entries[3].score = demo_.header.fourthScore;

  tap_ = std::make_unique<DemoWindowTap>(
      window, DemoWindowTap::Hooks{
                .input =
                    [this](const WEventData& input) {
                      // The player's own keys and buttons: Esc and Back ask to quit, as in a
                      // game; the rest wait.
                      const bool quit =
                          (input.id == WEventID::KeyDown && input.key == vk::kEscape) ||
                          (input.id == WEventID::ControllerDown &&
                           input.controllerButton == WControllerButton::Back);
                      if (quit) {
                        if (InputWindow* window = tap_->Window()) window->PostCloseRequest();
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
  window.HighScores().HoldAgainstItsInput(true);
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
  InputWindow* window = tap_->Window();
  const KeyScriptEvent* head = Head();
  if (!window || finished_ || !error_.empty() || !head) return;
  const long tick = tap_->ticks + 1;
  if (head->tick < tick) {
    OutOfStep("tick " + std::to_string(tap_->ticks) + " ended without reading line " + Quoted(*head));
    return;
  }
  if (head->tick == tick) {
    switch (head->kind) {
      case Kind::Down:
      case Kind::Up:
      case Kind::PadDown:
      case Kind::PadUp: {
        const WEventData input = InputOf(*head);
        ++next_;
        window->Input(input);
        tap_->Post([this] { InjectNext(); });
        return;
      }
      case Kind::Close:
        if (closePostedFor_ == next_) {
          OutOfStep("the close request of line " + Quoted(*head) + " asked no quit question");
          return;
        }
        closePostedFor_ = next_;
        window->PostCloseRequest();
        tap_->Post([this] { InjectNext(); });
        return;
      case Kind::ScoresClosed:
        if (!window->HighScores().IsOpen()) {
          OutOfStep("no high-score window is open for line " + Quoted(*head));
          return;
        }
        ++next_;
        window->HighScores().Close();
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
  if (!window->Running()) {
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
  if (InputWindow* window = tap_ ? tap_->Window() : nullptr) window->PostCloseRequest();
}
