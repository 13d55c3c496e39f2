#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/WFiles.h"

namespace {

std::string Folder(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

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

bool WPosixFileSystem::CreateTemp(const std::string& name, WTempFile& temp, std::string& error) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path =
        name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++);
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
    if (::stat(name.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    return true;
  }
  error = "no free temporary name";
  return false;
}

bool WPosixFileSystem::Write(WTempFile& temp, std::span<const std::uint8_t> bytes,
                             std::string& error) {
  std::size_t done = 0;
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
  temp.handle = -1;
  return ok;
}

bool WPosixFileSystem::Rename(WTempFile& temp, const std::string& name, std::string& error) {
  if (::rename(temp.path.c_str(), name.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  SyncFolder(Folder(name));
  return true;
}

void WPosixFileSystem::Remove(WTempFile& temp) {
  if (temp.handle >= 0) ::close(temp.handle);
  temp.handle = -1;
  ::unlink(temp.path.c_str());
}
