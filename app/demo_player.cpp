// The player of recorded games (app/demo.h): the demo's inputs given back where they came.

#include "app/demo.h"

#include "app/demo_tap.h"
#include "app/program_state.h"
#include "records/high_score_window.h"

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
        const WEventData input = DemoInputOf(*head);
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
