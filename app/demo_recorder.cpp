// The recorder of recorded games (app/demo.h): what the live input gave, written down.

#include "app/demo.h"

#include "app/demo_tap.h"
#include "app/program_state.h"
#include "records/high_score_window.h"

namespace {
using Kind = KeyScriptEvent::Kind;
}  // namespace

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
                      demo_.events.push_back(DemoLineOf(Tick(), input));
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
  const std::size_t asked = demo_.events.size();
  const WString answer = source_.AnswerQuitQuestion(ask);
  KeyScriptEvent event{Tick(), Kind::Answer};
  event.yes = answer != WString("No");  // anything but No quits, as the quit question does
  // The answer goes right after the close request that asked, where playback looks for it. What
  // the main window heard while the question was open (the keys the box took away, going up)
  // follows it; after an answer that quits, the game ends there and none of it is ever played.
  if (event.yes) demo_.events.resize(asked);
  demo_.events.insert(demo_.events.begin() + static_cast<std::ptrdiff_t>(asked), event);
  return answer;
}

Demo DemoRecorder::Recording() const {
  Demo demo = demo_;
  demo.events.push_back({tap_ ? tap_->ticks + 1 : 1, Kind::End});
  return demo;
}
