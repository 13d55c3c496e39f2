// sorakage-sim: plays the game rules headless and prints the world after every tick, one JSON
// object a line. See sim_runner.h for the clock, the key script and recorded games.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include "app/demo.h"
#include "platform/files/WFiles.h"
#include "tools/sim/sim_runner.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: sorakage-sim --ticks N [--clock MS] [--interval MS] [--flash on|off]\n"
               "                    [--fourth SCORE] [--keys FILE] [--record DEMO]\n"
               "                    [--frames DIR] [--last-frame FILE]\n"
               "       sorakage-sim --demo DEMO [--ticks N] [--frames DIR] [--last-frame FILE]\n"
               "  either with [--report json|none] [--check-ranges] [--report-memory]\n"
               "              [--zero-scores-every N]\n");
}

// The process's peak resident memory in kB (VmHWM), or -1 where the system does not report it.
long PeakMemoryKb() {
  // Without /proc the stream fails to open, the loop body never runs and the result is -1.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // rfind from position 0 is a prefix test. strtol skips the blanks after the six-character
    // label and stops before the unit.
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Takes the whole text or fails: end == text means no number was found, and a leftover byte
// refuses "10x". strtoll clamps a number too large for it to the limits of long long, which the
// ranges used here exclude. value is overwritten even on failure.
bool ParseNumber(const char* text, long long low, long long high, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0' && value >= low && value <= high;
}

}  // namespace

// The exit status is 2 for a bad command line or an unusable demo or key file, 1 when the run
// fails or its output cannot be written, and 3 when it ends before the ticks asked for.
int main(int argc, char** argv) {
  SimOptions options;
  std::string keysFile, demoFile, recordFile;
  bool haveTicks = false, haveGameOptions = false, json = true, reportMemory = false;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // The two switches without a value must be matched before the test below that demands a
    // following argument.
    if (flag == "--check-ranges") {
      options.checkRanges = true;
      continue;
    }
    if (flag == "--report-memory") {
      reportMemory = true;
      continue;
    }
    if (i + 1 >= argc) {
      Usage();
      return 2;
    }
    const char* value = argv[++i];
    long long number = 0;
    // Only noted here and refused once all arguments are read, so their place before or after
    // --demo makes no difference.
    const bool gameOption = flag == "--clock" || flag == "--interval" || flag == "--flash" ||
                            flag == "--fourth" || flag == "--keys" || flag == "--record" ||
                            flag == "--zero-scores-every";
    haveGameOptions = haveGameOptions || gameOption;
    // Where a branch tests both name and value, a bad value such as "--interval 300" falls through
    // to the same error as an unknown option.
    if (flag == "--ticks" && ParseNumber(value, 0, 1'000'000'000, number)) {
      options.ticks = static_cast<long>(number);
      haveTicks = true;
    } else if (flag == "--demo") {
      demoFile = value;
    } else if (flag == "--record") {
      recordFile = value;
    } else if (flag == "--last-frame") {
      options.lastFrameFile = value;
    } else if (flag == "--clock" && ParseNumber(value, 0, 0x7FFFFFFF, number)) {
      options.clockMs = number;
    } else if (flag == "--interval" && ParseNumber(value, 0, 255, number)) {
      options.intervalMs = static_cast<int>(number);
    } else if (flag == "--flash" && (!std::strcmp(value, "on") || !std::strcmp(value, "off"))) {
      options.flash = !std::strcmp(value, "on");
    } else if (flag == "--fourth" && ParseNumber(value, 0, 0xFFFFFFFFLL, number)) {
      options.fourthScore = static_cast<std::uint32_t>(number);
    } else if (flag == "--keys") {
      keysFile = value;
    } else if (flag == "--frames") {
      options.framesDir = value;
    } else if (flag == "--report" && (!std::strcmp(value, "json") || !std::strcmp(value, "none"))) {
      json = !std::strcmp(value, "json");
    } else if (flag == "--zero-scores-every" && ParseNumber(value, 1, 1'000'000'000, number)) {
      options.zeroScoresEvery = static_cast<long>(number);
    } else {
      std::fprintf(stderr, "sorakage-sim: bad option %s %s\n", flag.c_str(), value);
      Usage();
      return 2;
    }
  }
  // Must outlive the run, since options keeps only a pointer to it.
  Demo demo;
  if (!demoFile.empty()) {
    if (haveGameOptions) {
      std::fprintf(stderr, "sorakage-sim: a demo brings its own clock, options and keys\n");
      Usage();
      return 2;
    }
    std::string error;
    if (!ReadDemoFile(demoFile, demo, error)) {
      std::fprintf(stderr, "sorakage-sim: %s: %s\n", demoFile.c_str(), error.c_str());
      return 2;
    }
    options.demo = &demo;
    // No tick limit was given, so the end of the recording ends the run.
    if (!haveTicks) options.ticks = std::numeric_limits<long>::max();
  } else if (!haveTicks) {
    Usage();
    return 2;
  }

  // Stays empty with a demo, as --keys was refused above.
  std::vector<KeyScriptEvent> events;
  if (!keysFile.empty()) {
    std::ifstream in(keysFile);
    std::string error;
    if (!in) {
      std::fprintf(stderr, "sorakage-sim: cannot open key file %s\n", keysFile.c_str());
      return 2;
    }
    if (!ParseKeyScript(in, events, error)) {
      std::fprintf(stderr, "sorakage-sim: %s: %s\n", keysFile.c_str(), error.c_str());
      return 2;
    }
    // The parser accepts these two kinds, but the runner does nothing with them, so they are
    // refused rather than silently ignored.
    for (const KeyScriptEvent& event : events) {
      if (event.kind == KeyScriptEvent::Kind::Clock || event.kind == KeyScriptEvent::Kind::End) {
        std::fprintf(stderr,
                     "sorakage-sim: %s: tick %ld: %s lines belong to recorded games; play one "
                     "with --demo\n",
                     keysFile.c_str(), event.tick, KeyScriptKindName(event.kind));
        return 2;
      }
    }
  }
  DemoRecorder recorder;
  if (!recordFile.empty()) options.recorder = &recorder;

  // Kept outside the callback so its buffer is reused from tick to tick.
  std::string line;
  const auto started = std::chrono::steady_clock::now();
  const SimResult result = RunSimulation(options, events, [&](const SimTick& tick) {
    if (!json) return;
    line.clear();
    AppendWorldJson(line, tick);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Tested first: a run with no main form returns an empty error, so the next test alone would let
  // it through.
  if (!result.started) {
    std::fprintf(stderr, "sorakage-sim: the program did not start\n");
    return 1;
  }
  if (!result.error.empty()) {
    std::fprintf(stderr, "sorakage-sim: %s\n", result.error.c_str());
    return 1;
  }
  // With --frames the time would include writing the pictures, so no speed is given; the test on
  // seconds avoids dividing by zero.
  if (options.framesDir.empty() && seconds > 0) {
    std::fprintf(stderr, "sorakage-sim: %ld ticks in %.2f s, %.0f ticks per second\n", result.ticks,
                 seconds, result.ticks / seconds);
  }
  if (reportMemory) {
    // Read after the program has ended, so the peak covers the whole run and its teardown.
    std::fprintf(stderr, "sorakage-sim: peak memory %ld kB\n", PeakMemoryKb());
  }
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "sorakage-sim: cannot write the report\n");
    return 1;
  }
  // Saved before the check for a short run, so a game that ended early still leaves its demo.
  if (!recordFile.empty()) {
    const std::string text = WriteDemo(recorder.Recording());
    if (!WSaveFile(recordFile, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) {
      std::fprintf(stderr, "sorakage-sim: the demo could not be written to %s\n", recordFile.c_str());
      return 1;
    }
  }
  // With --ticks 1000 and a game that ends after 400, the status is 3. A demo played without
  // --ticks skips this, as its limit is only a ceiling.
  if (haveTicks && result.ticks < options.ticks) {
    std::fprintf(stderr, "sorakage-sim: the game stopped after %ld ticks\n", result.ticks);
    return 3;
  }
  return 0;
}
