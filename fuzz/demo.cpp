// The reader of recorded games. Whatever the bytes, it either gives a demo of this program's
// version whose events keep the key script's promises and end with the end line, or says why not;
// a demo it gives is written out and read back the same, byte for byte on the second writing.

#include <sstream>
#include <string>

#include "app/demo_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in{std::string(fuzz::Text(data, size))};
  Demo demo;
  std::string error;
  const bool ok = ReadDemo(in, demo, error);
  FUZZ_CHECK(ok == error.empty());
  if (!ok) return 0;

  FUZZ_CHECK(demo.header.version == DemoProgramVersion());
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
  return 0;
}
