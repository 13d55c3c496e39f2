/*
 * Moves the process into its own temporary folder, removed at normal exit, so that files written
 * by relative name land there.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <filesystem>

namespace fuzz {
namespace {

std::string scratchFolder;

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(scratchFolder, ignored);
}

}  // namespace

void EnterScratchFolder() {
  // Repeated calls keep the first folder and its files.
  if (!scratchFolder.empty()) return;
  std::string folder = (std::filesystem::temp_directory_path() / "sorakage-fuzz-XXXXXX").string();
  FUZZ_CHECK(mkdtemp(folder.data()) != nullptr);
  FUZZ_CHECK(chdir(folder.c_str()) == 0);
  scratchFolder = folder;
  std::atexit(RemoveScratchFolder);
}

void WriteWholeFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  FUZZ_CHECK(file != nullptr);
  FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, file) == size);
  // Closing flushes buffered bytes, so a full disk may show only here.
  FUZZ_CHECK(std::fclose(file) == 0);
}

}  // namespace fuzz
