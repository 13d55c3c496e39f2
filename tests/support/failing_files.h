#pragma once
// Substitutes for the file system: the real files failing at one chosen step of a save, as a full
// disk or a broken device would, for every file or for one file alone.

#include <gtest/gtest.h>

#include <string>

#include "platform/files/WFiles.h"

// Puts `files` in use for the object's life, then the POSIX files again. Declare it after the
// file system it names, so that it ends first.
class UseFileSystem {
 public:
  explicit UseFileSystem(WFileSystem& files) { WSetFileSystem(&files); }
  ~UseFileSystem() { WSetFileSystem(nullptr); }
  UseFileSystem(const UseFileSystem&) = delete;
  UseFileSystem& operator=(const UseFileSystem&) = delete;
};

enum class Step { None, CreateTemp, Write, Flush, Rename };

inline const char* ToString(Step step) {
  static const char* const kNames[] = {"None", "CreateTemp", "Write", "Flush", "Rename"};
  return kNames[static_cast<int>(step)];
}
inline void PrintTo(Step step, std::ostream* out) { *out << ToString(step); }
inline std::string StepName(const testing::TestParamInfo<Step>& info) {
  return ToString(info.param);
}

class FailingFiles : public WPosixFileSystem {
 public:
  explicit FailingFiles(Step failAt, std::string onlyFor = "")
      : failAt_(failAt), onlyFor_(std::move(onlyFor)) {}

  std::string reason;  // what the failing step said

  bool CreateTemp(const std::string& name, WTempFile& temp, std::string& error) override {
    failing_ = onlyFor_.empty() || name == onlyFor_;
    if (Fails(Step::CreateTemp)) return Fail(error, "No space left on device");
    return WPosixFileSystem::CreateTemp(name, temp, error);
  }
  bool Write(WTempFile& temp, std::span<const std::uint8_t> bytes, std::string& error) override {
    if (!Fails(Step::Write)) return WPosixFileSystem::Write(temp, bytes, error);
    // Half of it reaches the file before the disk is full.
    WPosixFileSystem::Write(temp, bytes.first(bytes.size() / 2), error);
    return Fail(error, "No space left on device");
  }
  bool Flush(WTempFile& temp, std::string& error) override {
    const bool flushed = WPosixFileSystem::Flush(temp, error);
    return Fails(Step::Flush) ? Fail(error, "Input/output error") : flushed;
  }
  bool Rename(WTempFile& temp, const std::string& name, std::string& error) override {
    if (Fails(Step::Rename)) return Fail(error, "Device or resource busy");
    return WPosixFileSystem::Rename(temp, name, error);
  }

 private:
  bool Fails(Step step) const { return failing_ && failAt_ == step; }
  bool Fail(std::string& error, const char* why) {
    error = reason = why;
    return false;
  }
  Step failAt_;
  std::string onlyFor_;
  bool failing_ = false;
};
