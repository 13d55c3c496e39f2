/*
 * Replaces a file by way of a temporary one beside it: CreateTemp opens it, Write fills it, Flush
 * syncs and closes it, and Rename then puts it over the target in one step. Flush has to succeed
 * before Rename, or a crash could leave the target's name on incomplete data. WTempFile carries
 * the path and the open descriptor between these calls, with -1 once closed. Remove gives an
 * attempt up, and RemoveStaleTemps clears what dead processes left, told by the process id in the
 * name.
 */
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/files/WFiles.h"

namespace {

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
std::string Folder(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// The process id in `entry` when it is a temporary file of `base` as CreateTemp names them
// ("<base>.<pid>.<count>"), or 0.
pid_t TempOwner(std::string_view entry, std::string_view base) {
  // The length test comes first, so that entry[base.size()] is in range.
  if (entry.size() <= base.size() + 1 || entry.substr(0, base.size()) != base ||
      entry[base.size()] != '.') {
    return 0;
  }
  const std::string_view rest = entry.substr(base.size() + 1);
  const std::size_t dot = rest.find('.');
  // Both words need a character, because all_of below accepts an empty one.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) return 0;
  const std::string_view pid = rest.substr(0, dot), count = rest.substr(dot + 1);
  const auto digits = [](std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // This also refuses a sign, which from_chars would take, and a further dot: "save.12.3.4" leaves
  // "3.4" as the count.
  if (!digits(pid) || !digits(count)) return 0;
  long value = 0;
  const auto [stop, fault] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
  if (fault != std::errc() || stop != pid.data() + pid.size() || value <= 0 ||
      value > std::numeric_limits<pid_t>::max()) {
    return 0;
  }
  return static_cast<pid_t>(value);
}

// Gone for certain: the system knows no such process. Any other answer (it exists, it belongs to
// someone else, the question failed) keeps the file.
bool ProcessGone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

// Best effort: the rename itself has already succeeded when this runs.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WPosixFileSystem::ReadAll(const std::string& name, std::size_t maxBytes,
                               std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = true;
  std::uint8_t buffer[4096];
  // The limit includes what `bytes` held on entry. Reaching it ends the read with true, even if
  // the file goes on; a failed read keeps the bytes already appended.
  while (bytes.size() < maxBytes) {
    const std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
    const ssize_t got = ::read(fd, buffer, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  return ok;
}

void WPosixFileSystem::RemoveStaleTemps(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  // The slash stays, so that an entry's name can simply be appended: "data/save" splits into
  // "data/" and "save".
  const std::string prefix = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string base = name.substr(prefix.size());
  if (base.empty()) return;
  DIR* folder = ::opendir(Folder(name).c_str());
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder)) {
    const pid_t owner = TempOwner(entry->d_name, base);
    if (owner == 0 || !ProcessGone(owner)) continue;
    const std::string path = prefix + entry->d_name;
    struct stat st {};
    // lstat does not follow links, so a symbolic link with a matching name is left alone.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(folder);
}

bool WPosixFileSystem::CreateTemp(const std::string& name, WTempFile& temp, std::string& error) {
  // Counts on after a taken name too, so each attempt tries another one.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path =
        name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    // O_EXCL makes the open fail on an existing name instead of writing into that file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = std::strerror(errno);
      return false;
    }
    temp.path = path;
    temp.handle = fd;
    // The replacement keeps the permissions of the file it replaces, as writing in place would.
    struct stat old {};
    // fchmod ignores the umask, which has already narrowed the 0666 above; without an old file
    // that narrowed mode stands.
    if (::stat(name.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    return true;
  }
  error = "no free temporary name";
  return false;
}

bool WPosixFileSystem::Write(WTempFile& temp, std::span<const std::uint8_t> bytes,
                             std::string& error) {
  std::size_t done = 0;
  // One write may take only part of the bytes, so the rest is offered again from `done`.
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(temp.handle, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) {
      error = std::strerror(errno);
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

bool WPosixFileSystem::Flush(WTempFile& temp, std::string& error) {
  bool ok = ::fsync(temp.handle) == 0;
  if (!ok) error = std::strerror(errno);
  // A failing close can also mean lost data (on network file systems above all).
  if (::close(temp.handle) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  // Given up even after a failed close, so that Remove cannot close a number the system has since
  // reused.
  temp.handle = -1;
  return ok;
}

bool WPosixFileSystem::Rename(WTempFile& temp, const std::string& name, std::string& error) {
  // On failure the temporary file stays on disk until Remove.
  if (::rename(temp.path.c_str(), name.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  SyncFolder(Folder(name));
  return true;
}

void WPosixFileSystem::Remove(WTempFile& temp) {
  // Still open when the attempt ended before Flush.
  if (temp.handle >= 0) ::close(temp.handle);
  temp.handle = -1;
  ::unlink(temp.path.c_str());
}
