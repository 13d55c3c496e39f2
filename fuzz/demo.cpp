// The reader of recorded games, and their playback. Whatever the bytes, the reader either gives a
// demo of this program's version whose events keep the key script's promises and end with the end
// line, or says why not; a demo it gives is written out and read back the same, byte for byte on
// the second writing. Every demo it gives is then played by the headless runner for a bounded
// number of ticks: the run ends, and every tick it counts is a step of the game, one timer interval
// (10 ms at least) after the one before, so that a header the runner cannot play is refused by
// the reader rather than counted through without the world moving.

#include <sstream>
#include <string>

#include "app/demo_file.h"
#include "fuzz/fuzz_support.h"
#include "tools/sim/sim_runner.h"

namespace {

// Enough for a game to start, play, pause and quit; few enough to keep the target quick.
constexpr long kTickBound = 300;

void Play(const Demo& demo) {
  SimOptions options;
  options.demo = &demo;
  options.ticks = kTickBound;
  long counted = 0;
  std::int64_t lastClock = demo.header.clockMs;
  const SimResult result = RunSimulation(options, {}, [&](const SimTick& tick) {
    ++counted;
    FUZZ_CHECK(tick.tick == counted);
    FUZZ_CHECK(tick.clockMs >= lastClock + 10);
    lastClock = tick.clockMs;
  });
  FUZZ_CHECK(result.started);
  FUZZ_CHECK(!result.stalled);
  FUZZ_CHECK(result.ticks == counted && result.ticks <= kTickBound);
}

}  // namespace

// A playback draws text, and fontconfig keeps a few hundred bytes of its configuration unreachable
// from its first load on, as in the tests (tests/lsan.supp); LeakSanitizer sees that frame only
// when it unwinds each allocation's stack in full.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:FcInitLoadConfigAndFonts\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in{std::string(fuzz::Text(data, size))};
  Demo demo;
  std::string error;
  const bool ok = ReadDemo(in, demo, error);
  FUZZ_CHECK(ok == error.empty());
  if (!ok) return 0;

  FUZZ_CHECK(demo.header.version == DemoProgramVersion());
  FUZZ_CHECK(demo.header.clockMs >= 0);
  FUZZ_CHECK(!demo.events.empty() && demo.events.back().kind == KeyScriptEvent::Kind::End);
  for (std::size_t i = 1; i < demo.events.size(); ++i) {
    FUZZ_CHECK(demo.events[i - 1].tick <= demo.events[i].tick);
  }
  for (std::uint32_t key : demo.header.bindings.keys) FUZZ_CHECK(key <= 255);

  const std::string written = WriteDemo(demo);
  std::istringstream again(written);
  Demo reread;
  std::string rereadError;
  FUZZ_CHECK(ReadDemo(again, reread, rereadError));
  FUZZ_CHECK(reread == demo);
  FUZZ_CHECK(WriteDemo(reread) == written);

  Play(demo);
  return 0;
}
