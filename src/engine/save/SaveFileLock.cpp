// flock() on the save's lock file.
#include "engine/save/SaveFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

// Opens the lock file, creating it if absent, and takes an exclusive flock() on it without
// waiting. A lock this object already holds is dropped first, so it owns at most one descriptor,
// and Held() turns true only once both steps have succeeded.
SaveFileLock::Result SaveFileLock::TryAcquire(const std::filesystem::path& lockPath,
                                              std::string& error) {
  Release();
  int fd = -1;
  do {
    fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = "cannot open the lock file " + lockPath.string() + ": " + std::strerror(errno);
    return Result::Failed;
  }
  int rc = 0;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first: close() may overwrite errno, which still has to tell a held lock from a real
    // error.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::HeldElsewhere;
    error = "cannot lock " + lockPath.string() + ": " + std::strerror(err);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Acquired;
}

void SaveFileLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor drops the flock
  fd_ = -1;
}

}  // namespace engine
