/*
 * Sends loads and saves through whichever file system is set, and implements the one held in
 * memory. A save is a chain in which the first failure skips the remaining steps and leads to the
 * cleanup. The memory version keeps temporary files in the same map as finished ones, so a rename
 * only moves an entry.
 */
#include "platform/files/WFiles.h"

#include <algorithm>
#include <cstdio>

namespace {

WFileSystem* current = nullptr;

}  // namespace

WFileSystem& WFiles() {
  static WPosixFileSystem posix;
  return current ? *current : posix;
}

void WSetFileSystem(WFileSystem* files) { current = files; }

bool WReadFile(const std::string& name, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  return WFiles().ReadAll(name, maxBytes, bytes);
}

bool WSaveFile(const std::string& name, std::span<const std::uint8_t> bytes) {
  WFileSystem& files = WFiles();
  files.RemoveStaleTemps(name);
  WTempFile temp;
  std::string error;
  const char* step = "create a temporary file";
  bool saved = files.CreateTemp(name, temp, error);
  if (saved) {
    // Set before each attempt, so that after a failure it names the step that failed.
    step = "write";
    saved = files.Write(temp, bytes, error);
  }
  if (saved) {
    step = "flush to disk";
    saved = files.Flush(temp, error);
  }
  if (saved) {
    step = "replace the old file";
    saved = files.Rename(temp, name, error);
  }
  if (!saved) {
    // The path is still empty when creation failed before naming a file, and then there is nothing
    // to remove.
    if (!temp.path.empty()) files.Remove(temp);
    std::fprintf(stderr, "cannot save %s (%s: %s); the old file is kept\n", name.c_str(), step,
                 error.c_str());
  }
  return saved;
}

bool WMemoryFileSystem::ReadAll(const std::string& name, std::size_t maxBytes,
                                std::vector<std::uint8_t>& bytes) {
  const auto it = files.find(name);
  if (it == files.end()) return false;
  // With a limit of 100, a 40-byte file gives all 40 bytes and a 300-byte file its first 100.
  const std::size_t size = std::min(maxBytes, it->second.size());
  bytes.assign(it->second.begin(), it->second.begin() + static_cast<std::ptrdiff_t>(size));
  return true;
}

bool WMemoryFileSystem::CreateTemp(const std::string& name, WTempFile& temp, std::string&) {
  // The counter is shared by all names and never goes back: saving A and then B uses A.tmp0 and
  // B.tmp1.
  temp.path = name + ".tmp" + std::to_string(nextTemp_++);
  temp.handle = 0;
  files[temp.path].clear();
  return true;
}

bool WMemoryFileSystem::Write(WTempFile& temp, std::span<const std::uint8_t> bytes, std::string&) {
  auto& file = files[temp.path];
  file.insert(file.end(), bytes.begin(), bytes.end());
  return true;
}

bool WMemoryFileSystem::Flush(WTempFile& temp, std::string&) {
  temp.handle = -1;
  return true;
}

bool WMemoryFileSystem::Rename(WTempFile& temp, const std::string& name, std::string& error) {
  // Extracting the entry drops the temporary name and lets the contents move without a copy. A
  // missing entry returns before `name` is touched.
  auto node = files.extract(temp.path);
  if (node.empty()) {
    error = "no such file";
    return false;
  }
  files[name] = std::move(node.mapped());
  return true;
}

void WMemoryFileSystem::Remove(WTempFile& temp) {
  temp.handle = -1;
  files.erase(temp.path);
}
