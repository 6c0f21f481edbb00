#include "common/private_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/put_in_place.h"

namespace orbloft {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kPrivateMode = 0700;
// How many names are tried before a place counts as taking no new directory.
constexpr int kNameAttempts = 100;

// Six letters or digits chosen at random, for a name no one can guess ahead.
std::string randomLetters() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6];
  if (::getentropy(bytes, sizeof bytes) != 0) {
    // No source of randomness: the clock and the process make the name differ all the same.
    static unsigned counter = 0;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) ^
                               (static_cast<unsigned long long>(::getpid()) << 20) ^ ++counter;
    for (auto& byte : bytes) {
      byte = static_cast<unsigned char>(mixed);
      mixed = mixed * 6364136223846793005ULL + 1442695040888963407ULL;
    }
  }
  std::string letters;
  for (unsigned char byte : bytes) letters += kLetters[byte % (sizeof kLetters - 1)];
  return letters;
}

// Why a place is no home for a private directory, or empty when it is one: it must be the
// user's own (or, where `ownOnly` is false, root's), and others may write it only under the
// sticky bit, which keeps them from renaming what is not theirs.
std::string unsafePlace(const struct stat& info, bool ownOnly) {
  if (!S_ISDIR(info.st_mode)) return "it is not a directory";
  if (info.st_uid != ::geteuid() && (ownOnly || info.st_uid != 0)) return "it is another user's";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0) {
    return "others may rename what is in it";
  }
  return "";
}

// Why the way to a place (a path without links) lets another user change where it leads,
// or empty: every directory on it must be safe as the place is, the user's or root's and
// others writing it only under the sticky bit, or another user could rename one of them
// away and put one of their own under its name, holding what the place's path names, such
// as a shell's start-up file handed on by its path.
std::string unsafeWay(const fs::path& place) {
  for (fs::path way = place.parent_path();; way = way.parent_path()) {
    struct stat info {};
    if (::lstat(way.c_str(), &info) != 0) return way.string() + ": " + std::strerror(errno);
    if (std::string why = unsafePlace(info, false); !why.empty()) {
      return "on its way, " + way.string() + ": " + why;
    }
    if (way == way.root_path()) return "";
  }
}

// Why the directory held by `fd` is not private, or empty when it is.
std::string notPrivate(int fd) {
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) return std::strerror(fd < 0 ? EBADF : errno);
  if (!S_ISDIR(info.st_mode)) return "its directory is not one";
  if (info.st_uid != ::geteuid()) return "its directory is another user's";
  if ((info.st_mode & 07777) != kPrivateMode) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return std::string("its directory is open to others (mode ") + mode + ")";
  }
  return "";
}

// Whether the name is one file's name in a directory, not a path.
bool plainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Removes the files in the directory held by `fd` (and any empty directory in it).
void removeFilesIn(int fd) {
  const int listing = ::dup(fd);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  for (const auto& name : names) {
    if (::unlinkat(fd, name.c_str(), 0) != 0 && errno == EISDIR) {
      ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
    }
  }
}

// Removes the directory `name` of `base`, held by `fd`, with its files: only while that
// name still stands for the directory held, never for one put in its place.
void removeDirectory(int base, const std::string& name, int fd) {
  removeFilesIn(fd);
  struct stat held {
  }, named{};
  if (::fstat(fd, &held) != 0 || ::fstatat(base, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
    return;
  }
  ::unlinkat(base, name.c_str(), AT_REMOVEDIR);
}

// Removes the user's directories "PREFIX-..." in `base` whose maker is gone: those on which
// no one holds the flock any more. One still in use, or on a file system without locks,
// stays.
void removeAbandoned(int base, std::string_view prefix) {
  const int listing = ::dup(base);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return;
  }
  const std::string start = std::string(prefix) + "-";
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.substr(0, start.size()) == start) names.emplace_back(name);
  }
  ::closedir(dir);
  for (const auto& name : names) {
    const int fd = ::openat(base, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      removeDirectory(base, name, fd);
    }
    ::close(fd);
  }
}

// Makes a new private directory "PREFIX-XXXXXX" in `base` and holds it, locked: it is made
// under a hidden name and given its own only once locked, so that no one removing
// abandoned directories at that moment takes it for one. -1 when none can be made; errno
// says why.
int makeIn(int base, std::string_view prefix, std::string& name) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string letters = randomLetters();
    const std::string hidden = "." + std::string(prefix) + "-" + letters;
    if (::mkdirat(base, hidden.c_str(), kPrivateMode) != 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    const int fd = ::openat(base, hidden.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
      const int error = fd < 0 ? errno : EPERM;
      if (fd >= 0) ::close(fd);
      errno = error;
      return -1;
    }
    // The user's mask may have taken some of the owner's bits.
    ::fchmod(fd, kPrivateMode);
    // Without locks on this file system, the directory is never taken for abandoned.
    ::flock(fd, LOCK_EX | LOCK_NB);
    name = std::string(prefix) + "-" + letters;
    if (::renameat2(base, hidden.c_str(), base, name.c_str(), RENAME_NOREPLACE) == 0) return fd;
    const int error = errno;
    removeDirectory(base, hidden, fd);
    ::close(fd);
    if (error == EEXIST) continue;
    errno = error;
    return -1;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

PrivatePlaces privatePlacesOfEnvironment() {
  return {std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR")};
}

std::optional<PrivateDirectory> PrivateDirectory::make(std::string_view prefix,
                                                       const PrivatePlaces& places,
                                                       std::string& problem) {
  struct Place {
    const char* path;
    bool ownOnly;
  } const candidates[] = {{places.runtime, true}, {places.temporary, false}, {"/tmp", false}};
  std::vector<std::string> tried;
  std::string why;
  for (const auto& place : candidates) {
    // A place unset, relative, or tried already is passed by.
    if (place.path == nullptr || place.path[0] != '/') continue;
    if (std::find(tried.begin(), tried.end(), place.path) != tried.end()) continue;
    tried.emplace_back(place.path);
    // The place is reached by its own path, without the links that led there.
    std::string unsafe;
    int base = -1;
    char resolved[PATH_MAX];
    if (::realpath(place.path, resolved) == nullptr) {
      unsafe = std::strerror(errno);
    } else if (unsafe = unsafeWay(resolved); unsafe.empty()) {
      base = ::open(resolved, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      struct stat info {};
      if (base < 0 || ::fstat(base, &info) != 0) {
        unsafe = std::strerror(errno);
      } else {
        unsafe = unsafePlace(info, place.ownOnly);
      }
    }
    if (unsafe.empty()) {
      removeAbandoned(base, prefix);
      std::string name;
      const int fd = makeIn(base, prefix, name);
      if (fd >= 0) return PrivateDirectory(fd, base, name, fs::path(resolved) / name);
      unsafe = std::strerror(errno);
    }
    if (base >= 0) ::close(base);
    why += (why.empty() ? "" : "; ") + std::string(place.path) + ": " + unsafe;
  }
  problem = "no private directory can be made (" + why + ")";
  return std::nullopt;
}

PrivateDirectory PrivateDirectory::adopt(int descriptor) {
  if (descriptor >= 0) ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
  return PrivateDirectory(descriptor, -1, "", {});
}

PrivateDirectory::PrivateDirectory(PrivateDirectory&& other) noexcept
    : fd_(other.fd_),
      base_(other.base_),
      name_(std::move(other.name_)),
      path_(std::move(other.path_)) {
  other.fd_ = -1;
  other.base_ = -1;
}

PrivateDirectory::~PrivateDirectory() {
  remove();
  if (fd_ >= 0) ::close(fd_);
}

void PrivateDirectory::remove() {
  if (base_ < 0) return;
  if (fd_ >= 0) removeDirectory(base_, name_, fd_);
  ::close(base_);
  base_ = -1;
}

FileResult PrivateDirectory::check() const {
  const std::string why = notPrivate(fd_);
  if (why.empty()) return {};
  return {false, why};
}

FileResult PrivateDirectory::replace(std::string_view name, std::string_view content) const {
  const std::string shown(name);
  if (!plainName(name)) return {false, "not a valid file name"};
  if (FileResult privately = check(); !privately) {
    return {false, "cannot write " + shown + ": " + privately.error};
  }
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temporary = "." + shown + "." + randomLetters();
    fd = ::openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return failedWrite("cannot create " + shown, errno);
  bool written = writeWhole(fd, content);
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  // What a private directory holds lasts only while its maker runs: the system may write it
  // to the disk when it likes.
  if (written) {
    if (int failed = putInPlace(fd_, temporary.c_str(), shown.c_str(), Flush::kLeftToSystem)) {
      written = false;
      error = failed;
    }
  }
  if (!written) {
    ::unlinkat(fd_, temporary.c_str(), 0);
    return failedWrite("cannot write " + shown, error);
  }
  return {};
}

FileResult PrivateDirectory::rewrite(std::string_view name,
                                     const std::vector<std::string>& lines) const {
  return replace(name, fileContent(lines));
}

int PrivateDirectory::openRegular(std::string_view name) const {
  if (!plainName(name) || !check()) return -1;
  const std::string file(name);
  const int fd =
      ::openat(fd_, file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::optional<FileLines> PrivateDirectory::read(std::string_view name,
                                                const ReadLimits& limits) const {
  const int fd = openRegular(name);
  if (fd < 0) return std::nullopt;
  FileLines file = linesOfOpenFile(fd, limits);
  ::close(fd);
  return file;
}

bool PrivateDirectory::holds(std::string_view name, const std::vector<std::string>& lines) const {
  const int fd = openRegular(name);
  if (fd < 0) return false;
  const bool held = openFileHolds(fd, lines);
  ::close(fd);
  return held;
}

bool PrivateDirectory::has(std::string_view name) const {
  struct stat info {};
  return plainName(name) &&
         ::fstatat(fd_, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

FileResult PrivateDirectory::erase(std::string_view name) const {
  if (!plainName(name)) return {false, "not a valid file name"};
  if (::unlinkat(fd_, std::string(name).c_str(), 0) != 0 && errno != ENOENT) {
    return failedWrite("cannot remove " + std::string(name), errno);
  }
  return {};
}

}  // namespace orbloft
