#include "reminder/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "common/end_request.h"

namespace orbloft {

namespace {

// How often a waiting writer tries again.
constexpr std::chrono::milliseconds kRetry{10};

// The lock file opened, or made where it is missing; -1 when it cannot serve, with `why`.
// It is never followed through a link and never a FIFO or a device: only a regular file is
// locked.
int openLockFile(const Files& files, std::string& why) {
  const auto found = files.find(kLockFile);
  const std::filesystem::path path = found.value_or(files.directory() / std::string(kLockFile));
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = -1;
  if (!found) fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | flags, 0644);
  // One that is there, or that another writer has just made.
  if (found || (fd < 0 && errno == EEXIST)) {
    fd = ::open(path.c_str(), O_RDWR | flags);
    // A lock file that another user made and this one may only read locks all the same, and
    // so does one on a file system that is read-only now.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | flags);
  }
  if (fd < 0) {
    why = errno == ELOOP    ? "it is a link"
          : errno == EISDIR ? "it is a directory"
                            : std::strerror(errno);
    return -1;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    why = S_ISDIR(status.st_mode) ? "it is a directory" : "it is not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string lockFileFailure(std::string_view reason) {
  return std::string(kLockFile) + " cannot be locked: " + std::string(reason) + "; not written";
}

AppointmentLock::AppointmentLock(const Files& files, std::chrono::milliseconds patience) {
  std::string why;
  const int fd = openLockFile(files, why);
  if (fd < 0) {
    failure_ = lockFileFailure(why);
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      // A file system without locks.
      failure_ = lockFileFailure(std::strerror(errno));
      break;
    }
    if (endRequested()) {
      busy_ = true;
      failure_ = kLockGivenUp;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      busy_ = true;
      failure_ = kLockBusy;
      break;
    }
    std::this_thread::sleep_for(kRetry);
  }
  ::close(fd);
}

AppointmentLock::~AppointmentLock() {
  // Closing the file releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

FileResult AppointmentLock::failure() const {
  if (taken()) return {};
  return {false, failure_};
}

}  // namespace orbloft
