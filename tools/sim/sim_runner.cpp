#include "tools/sim/sim_runner.h"

#include <array>
#include <cstdio>

#include <optional>

#include "app/application.h"
#include "app/demo.h"
#include "app/form1.h"
#include "app/resources.h"
#include "platform/core/WClock.h"
#include "platform/core/WMessageLoop.h"
#include "platform/files/WFiles.h"
#include "platform/headless/HeadlessControl.h"
#include "tools/sim/world_ranges.h"

namespace {

void PumpPending() {
  while (WProcessNextMessage(WClockMicros())) {
  }
}

// The controller the key script's pad lines press, plugged in at the first of them.
constexpr int kScriptController = 1;

// Keys go to the main window's dispatcher, as the key script says, whichever window has the
// keyboard; a controller's buttons, typed text and a high-score window's OK go where the keyboard
// is, as from the player (a high-score window's name box takes the text, A or Start presses its OK),
// and "scores-closed" presses that window's OK. A close request is the main window's close box.
void Apply(const KeyScriptEvent& event, Form1& form, bool& controllerPlugged) {
  switch (event.kind) {
    case KeyScriptEvent::Kind::Down: headless::PushKeyDown(event.code); break;
    case KeyScriptEvent::Kind::Up: headless::PushKeyUp(event.code); break;
    case KeyScriptEvent::Kind::PadDown:
    case KeyScriptEvent::Kind::PadUp:
      if (!controllerPlugged) headless::PushControllerAdded(kScriptController);
      controllerPlugged = true;
      headless::PushControllerButton(kScriptController, event.button,
                                     event.kind == KeyScriptEvent::Kind::PadDown);
      break;
    case KeyScriptEvent::Kind::Mods: headless::SetModifiers(event.mods); break;
    case KeyScriptEvent::Kind::Text: headless::PushText(headless::kFocusedWindow, event.text); break;
    case KeyScriptEvent::Kind::ScoresClosed:
      // After what came before it: the text typed must be in the box when OK takes it.
      PumpPending();
      form.HighScores().StoreEnteredName();
      break;
    case KeyScriptEvent::Kind::Close: headless::PushCloseRequest(); break;
    case KeyScriptEvent::Kind::Answer: headless::QueueMessageBoxAnswer(event.yes ? 6 : 7); break;
    // What a recorded game's player reads; a key script has none.
    case KeyScriptEvent::Kind::Clock:
    case KeyScriptEvent::Kind::End: break;
  }
}

void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

void AppendPoint(std::string& out, int x, int y) {
  out += '[';
  out += std::to_string(x);
  out += ',';
  out += std::to_string(y);
  out += ']';
}

// A table as [[flag or state, x, y], ...].
template <std::size_t N>
void AppendSlots(std::string& out, const std::array<std::uint8_t, N>& flags,
                 const std::array<PackedPoint, N>& positions) {
  out += '[';
  for (std::size_t i = 0; i < N; ++i) {
    if (i) out += ',';
    out += '[';
    out += std::to_string(flags[i]);
    out += ',';
    out += std::to_string(positions[i].X());
    out += ',';
    out += std::to_string(positions[i].Y());
    out += ']';
  }
  out += ']';
}

bool WritePpm(const std::string& path, const WBitmap& frame) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", frame.Width(), frame.Height());
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<std::size_t>(frame.Width()) * frame.Height() * 3);
  for (int i = 0; i < frame.Width() * frame.Height(); ++i) {
    const WPixel pixel = frame.Pixels()[i];
    rgb.push_back(static_cast<unsigned char>(pixel >> 16));
    rgb.push_back(static_cast<unsigned char>(pixel >> 8));
    rgb.push_back(static_cast<unsigned char>(pixel));
  }
  const bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
  return std::fclose(file) == 0 && written;
}

bool WriteFrame(const std::string& dir, long tick, const WBitmap& frame) {
  char name[64];
  std::snprintf(name, sizeof name, "/frame-%06ld.ppm", tick);
  return WritePpm(dir + name, frame);
}

}  // namespace

SimResult RunSimulation(const SimOptions& options, const std::vector<KeyScriptEvent>& events,
                        const std::function<void(const SimTick&)>& observe) {
  headless::Reset(options.demo ? options.demo->header.clockMs : options.clockMs, ProgramResources());
  // The runner plays from the built-in settings and high scores and leaves the player's WINDOW.DAT
  // and SCORE.DAT alone: the program's files live in memory for the run.
  WMemoryFileSystem files;
  WSetFileSystem(&files);
  struct Restore {
    ~Restore() { WSetFileSystem(nullptr); }
  } restore;

  SimResult result;
  std::optional<DemoPlayer> player;
  if (options.demo) player.emplace(*options.demo);
  ApplicationClass application;
  if (player) {
    application.State().input = &*player;
  } else if (options.recorder) {
    application.State().input = options.recorder;
  }
  application.CallEventHandlers(WEventID::Start);
  Form1* form = application.MainForm();
  if (!form) return result;
  result.started = true;
  // The game runs while its window lives and its timer is armed.
  auto running = [form] {
    return !WQuitReceived() && form->IsValid() && form->timer_1() && form->timer_1()->IsArmed();
  };

  ProgramState& state = form->State();
  if (!player) {
    state.game.options.tickInterval = static_cast<std::uint8_t>(options.intervalMs);
    state.game.options.screenFlashOn = options.flash ? 1 : 0;
    state.highScores.entries[3].score = options.fourthScore;
    headless::PushKeyDown(13);  // Return on the title screen starts the first game
  }
  PumpPending();

  std::size_t next = 0;
  bool controllerPlugged = false;
  long& tick = result.ticks;
  while (tick < options.ticks) {
    // Events for this tick, then, while nothing is armed (paused), the events after it.
    while (next < events.size() && events[next].tick <= tick + 1) {
      Apply(events[next++], *form, controllerPlugged);
    }
    PumpPending();
    while (!running() && form->IsValid() && !WQuitReceived() && next < events.size()) {
      Apply(events[next++], *form, controllerPlugged);
      PumpPending();
    }
    if (!running()) break;
    if (options.zeroScoresEvery && (tick + 1) % options.zeroScoresEvery == 0) {
      for (HighScoreEntry& entry : state.highScores.entries) entry.score = 0;
    }

    // Nothing is pending, so the next message is the timer's: the loop moves the clock to it. A
    // loop that finds none would count ticks that never run.
    if (!WProcessNextMessage(-1)) {
      result.error = "the game's timer never fired after tick " + std::to_string(tick);
      result.stalled = true;
      break;
    }
    ++tick;
    // The runner reads only what the windows show now: the records the backend gathers for tests
    // (captions, sounds, media commands, message boxes) would grow with the run's length.
    if (tick % 1024 == 0) headless::ForgetRecords();
    const std::string& caption = headless::MainWindow()->captionUtf8;
    observe(SimTick{tick, WClockMillis(), state, caption});
    if (options.checkRanges) {
      if (const std::string broken = BrokenRange(state.game.world); !broken.empty()) {
        result.error = broken + " out of range after tick " + std::to_string(tick);
        break;
      }
    }
    if (!options.framesDir.empty() && !WriteFrame(options.framesDir, tick, state.frame.FrameBitmap)) {
      result.error = "cannot write the frame of tick " + std::to_string(tick) + " into " +
                     options.framesDir;
      break;
    }
  }

  if (player && result.error.empty()) result.error = player->Error();
  if (!options.lastFrameFile.empty() && result.error.empty() &&
      !WritePpm(options.lastFrameFile, state.frame.FrameBitmap)) {
    result.error = "cannot write the last frame to " + options.lastFrameFile;
  }
  application.CallEventHandlers(WEventID::End);
  return result;
}

void AppendWorldJson(std::string& out, const SimTick& tick) {
  const GameWorld& world = tick.state.game.world;
  out += "{\"tick\":";
  out += std::to_string(tick.tick);
  out += ",\"clock\":";
  out += std::to_string(tick.clockMs);
  out += ",\"score\":";
  out += std::to_string(world.score);
  out += ",\"player\":";
  AppendPoint(out, world.player.X(), world.player.Y());
  out += ",\"death\":";
  out += std::to_string(world.DeathCounter);
  out += ",\"held\":[";
  for (int i = 0; i < kHeldKeyCount; ++i) {
    if (i) out += ',';
    out += std::to_string(world.HeldKeys[i]);
  }
  out += "],\"shots\":";
  AppendSlots(out, world.shotActive, world.shotPos);
  out += ",\"enemies\":";
  AppendSlots(out, world.enemyState, world.enemyPos);
  out += ",\"stars\":[";
  for (int i = 0; i < kStarCount; ++i) {
    if (i) out += ',';
    AppendPoint(out, world.starPos[i].X(), world.starPos[i].Y());
  }
  out += "],\"caption\":";
  AppendJsonString(out, tick.captionUtf8);
  out += '}';
}
