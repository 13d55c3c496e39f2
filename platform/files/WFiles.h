#pragma once
// Data files by name (a bare name means the working directory): read whole, saved safely.
//
// A save never destroys the file it replaces. The new contents go to a temporary file in the same
// folder, which is flushed to the disk and then renamed over the old file in one step, so that a
// full disk, a failing write or a program killed half-way leaves either the old file or the new
// one, never a mixture and never nothing. When any step fails the old file stays as it was, the
// temporary file is removed and one line saying which file and which step goes to standard error;
// the caller only learns that the save failed.
//
// A save that was cut short (the program killed, the machine off) leaves its temporary file. Each
// save therefore first removes the temporary files of the same data file that processes no longer
// running left; one of a running process (another instance of the game saving now) stays.
//
// The operating system's part is behind WFileSystem, a seam of the six steps a save takes and the
// one a load takes. The POSIX one is the default; tests put in one that fails at a chosen step,
// and the headless runner one held in memory so that it neither reads nor writes the player's
// files.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

// A temporary file while a save is under way.
struct WTempFile {
  std::string path;
  int handle = -1;  // open for writing while >= 0
};

class WFileSystem {
 public:
  virtual ~WFileSystem() = default;

  // The first `maxBytes` bytes of file `name` (all of a shorter file). False when it does not exist
  // or cannot be read.
  virtual bool ReadAll(const std::string& name, std::size_t maxBytes,
                       std::vector<std::uint8_t>& bytes) = 0;

  // The steps of a save. Each returns false and says why in `error` when it fails.
  // Before anything else: the temporary files of `name` that earlier saves left behind, deleted
  // where no running process can be writing them. Best effort; nothing is reported.
  virtual void RemoveStaleTemps(const std::string& name) = 0;
  // A new, empty file in the folder of `name`, open for writing.
  virtual bool CreateTemp(const std::string& name, WTempFile& temp, std::string& error) = 0;
  virtual bool Write(WTempFile& temp, std::span<const std::uint8_t> bytes, std::string& error) = 0;
  // The contents on the disk, and the file closed.
  virtual bool Flush(WTempFile& temp, std::string& error) = 0;
  // The temporary file takes the place of `name` in one step.
  virtual bool Rename(WTempFile& temp, const std::string& name, std::string& error) = 0;
  // Closes the temporary file if it is still open and deletes it; used only after a failed step.
  virtual void Remove(WTempFile& temp) = 0;
};

// The operating system's files through POSIX calls. Temporary files are named after the file they
// replace ("WINDOW.DAT.<process>.<count>"), are created exclusively with the permissions a new file
// gets (or the replaced file's own), and the folder itself is synced after the rename so that the
// rename survives a power cut too.
//
// A temporary file is stale when the process its name gives no longer exists. The test errs on
// the side of keeping: a process id in use again by another program, or by this one, keeps the
// file (it goes once that process has ended), as does one the system will not say anything about.
// Only regular files named exactly "<name>.<digits>.<digits>" are considered.
class WPosixFileSystem : public WFileSystem {
 public:
  bool ReadAll(const std::string& name, std::size_t maxBytes,
               std::vector<std::uint8_t>& bytes) override;
  void RemoveStaleTemps(const std::string& name) override;
  bool CreateTemp(const std::string& name, WTempFile& temp, std::string& error) override;
  bool Write(WTempFile& temp, std::span<const std::uint8_t> bytes, std::string& error) override;
  bool Flush(WTempFile& temp, std::string& error) override;
  bool Rename(WTempFile& temp, const std::string& name, std::string& error) override;
  void Remove(WTempFile& temp) override;
};

// Files held in memory, by name; a save replaces the whole entry, as on a disk.
class WMemoryFileSystem : public WFileSystem {
 public:
  std::map<std::string, std::vector<std::uint8_t>> files;

  bool ReadAll(const std::string& name, std::size_t maxBytes,
               std::vector<std::uint8_t>& bytes) override;
  void RemoveStaleTemps(const std::string&) override {}  // a failed save removes its own
  bool CreateTemp(const std::string& name, WTempFile& temp, std::string& error) override;
  bool Write(WTempFile& temp, std::span<const std::uint8_t> bytes, std::string& error) override;
  bool Flush(WTempFile& temp, std::string& error) override;
  bool Rename(WTempFile& temp, const std::string& name, std::string& error) override;
  void Remove(WTempFile& temp) override;

 private:
  int nextTemp_ = 0;
};

// The file system in use: the POSIX one unless a test or a tool has set another. Setting nullptr
// goes back to the POSIX one; the caller keeps ownership and keeps the object alive while it is
// set.
WFileSystem& WFiles();
void WSetFileSystem(WFileSystem* files);

// Reads at most `maxBytes` of file `name`; false when it does not exist or cannot be read. With
// `maxBytes` 0 nothing is read: it tells whether the file opens for reading.
bool WReadFile(const std::string& name, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);
// Replaces file `name` by `bytes` as described at the top; false, the old file untouched and one
// line on standard error, when that could not be done.
bool WSaveFile(const std::string& name, std::span<const std::uint8_t> bytes);
