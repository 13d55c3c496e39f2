#pragma once
// Shared by the fuzz targets. Each target is one file that defines LLVMFuzzerTestOneInput, feeds
// the input to one reader of outside data, and checks what the reader promises about its result,
// not only that it survives. A broken promise aborts, which libFuzzer reports as a crash and keeps
// the input that caused it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition)                                                                    \
  do {                                                                                           \
    if (!(condition)) {                                                                          \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition);    \
      std::abort();                                                                              \
    }                                                                                            \
  } while (0)

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// For readers that open a file by bare name in the working directory: moves the process into a
// fresh private folder once (call it from LLVMFuzzerInitialize), so that the files each input is
// written to never touch the program's own.
void EnterScratchFolder();
// Replaces the file `name` in the working directory with exactly these bytes.
void WriteWholeFile(const char* name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
