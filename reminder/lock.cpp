#include "reminder/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace orbloft {

namespace {

// How often a waiting writer tries again.
constexpr std::chrono::milliseconds kRetry{10};

// The lock file, opened or made; -1 when it cannot be. It is never followed through a link
// and never a FIFO or a device: only a regular file is locked.
int openLockFile(const Files& files) {
  const std::filesystem::path path =
      files.find(kLockFile).value_or(files.directory() / std::string(kLockFile));
  const int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | flags, 0644);
  // A lock file that another user made and this one may only read locks all the same.
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | flags, 0644);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

AppointmentLock::AppointmentLock(const Files& files, std::chrono::milliseconds patience)
    : fd_(openLockFile(files)) {
  if (fd_ < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) break;  // a file system without locks: no lock
    if (std::chrono::steady_clock::now() >= deadline) {
      busy_ = true;
      break;
    }
    std::this_thread::sleep_for(kRetry);
  }
  ::close(fd_);
  fd_ = -1;
}

AppointmentLock::~AppointmentLock() {
  // Closing the file releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

FileResult AppointmentLock::failure() const {
  if (!busy_) return {};
  return {false, std::string(kLockBusy)};
}

}  // namespace orbloft
