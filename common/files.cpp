#include "common/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <variant>

#include "common/decimal.h"
#include "common/dos_name.h"
#include "common/held_signal.h"

namespace orbloft {

namespace fs = std::filesystem;

namespace {

constexpr char kCtrlZ = 26;
constexpr ReadLimits kNoLimits{ReadLimits::kNone, ReadLimits::kNone, ReadLimits::kNone};

// A failed write: what could not be done, and the system's words for why.
FileResult failure(const std::string& what, int error) {
  return FileResult{false, what + ": " + std::strerror(error)};
}

// Collects lines from the content of a file as it is read, keeping within the limits.
class LineCollector {
 public:
  explicit LineCollector(const ReadLimits& limits) : limits_(limits) {}

  // Takes the next bytes; false once no more are wanted: the content has ended at a
  // Ctrl-Z with data after it, or it goes on past a limit. Takes a line's bytes a run at a
  // time.
  bool take(std::string_view bytes) {
    while (!bytes.empty()) {
      if (ended_) return takeAfterEnd(bytes);
      if (bytes.front() == kCtrlZ) {
        ended_ = true;
        bytes.remove_prefix(1);
        continue;
      }
      if (taken_ == limits_.bytes) return stop();
      if (!inLine_ && result_.lines.size() == limits_.lines) return stop();
      // The run of line bytes up to the next LF or Ctrl-Z, within the byte limit.
      std::string_view run = bytes.substr(0, std::min(bytes.size(), limits_.bytes - taken_));
      size_t end = run.size();
      if (const void* lf = std::memchr(run.data(), '\n', end)) {
        end = static_cast<size_t>(static_cast<const char*>(lf) - run.data());
      }
      if (const void* ctrlZ = std::memchr(run.data(), kCtrlZ, end)) {
        end = static_cast<size_t>(static_cast<const char*>(ctrlZ) - run.data());
      }
      addRun(run.substr(0, end));
      taken_ += end;
      bytes.remove_prefix(end);
      if (end < run.size() && run[end] == '\n') {
        ++taken_;
        bytes.remove_prefix(1);
        endLine();
      }
    }
    return true;
  }

  // The content could not be read to its end.
  void markCut() { result_.cut = true; }

  // The lines; a last line without a line end counts, and so does a CR at its end.
  FileLines finish() {
    if (inLine_) {
      if (pendingCr_) add('\r');
      endLine();
    }
    return std::move(result_);
  }

 private:
  // Looks at what follows the Ctrl-Z that ended the content: line ends and Ctrl-Z bytes are
  // nothing, anything else is data the lines do not hold. Within the byte limit once more,
  // so that a huge tail costs no more than a huge file.
  bool takeAfterEnd(std::string_view bytes) {
    for (char c : bytes) {
      if (c != '\r' && c != '\n' && c != kCtrlZ) {
        result_.dataAfterEnd = true;
        return stop();
      }
      if (++afterEnd_ > limits_.bytes) return stop();
    }
    return true;
  }
  // The content goes on past a limit: no more is taken.
  bool stop() {
    result_.cut = true;
    return false;
  }
  void add(char c) { addBytes(std::string_view(&c, 1)); }
  // Adds bytes of the line; a CR at the end of them waits to see whether an LF follows.
  void addRun(std::string_view run) {
    if (run.empty()) return;
    inLine_ = true;
    if (pendingCr_) add('\r');
    pendingCr_ = run.back() == '\r';
    if (pendingCr_) run.remove_suffix(1);
    addBytes(run);
  }
  void addBytes(std::string_view run) {
    const size_t room = line_.size() < limits_.lineLength ? limits_.lineLength - line_.size() : 0;
    if (run.size() > room) result_.cut = true;
    line_.append(run.substr(0, room));
  }
  // A CR just before the LF belongs to the line end, not to the line.
  void endLine() {
    result_.lines.push_back(std::move(line_));
    line_.clear();
    inLine_ = false;
    pendingCr_ = false;
  }

  ReadLimits limits_;
  FileLines result_;
  std::string line_;
  size_t taken_ = 0;
  bool ended_ = false;   // a Ctrl-Z has ended the content
  size_t afterEnd_ = 0;  // bytes looked at after it
  bool inLine_ = false;
  bool pendingCr_ = false;
};

// Writes all of `data` to `fd`, going on after short writes. A file grown past the size
// limit is a failed write (EFBIG), not the end of the program.
bool writeAll(int fd, std::string_view data, const std::function<int()>& fault) {
  HeldSignal held(SIGXFSZ);
  while (!data.empty()) {
    if (int error = fault()) {
      errno = error;
      return false;
    }
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The lines as the file holds them, each ended by CR LF.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string data;
  for (const auto& line : lines) {
    data += line;
    data += "\r\n";
  }
  return data;
}

// The CP437 lines in the form of the encoding, each ended by CR LF.
std::string joinLines(const std::vector<std::string>& lines, const Encoding& encoding) {
  if (encoding.form == Encoding::kCp437) return joinLines(lines);
  std::string data;
  for (const auto& line : lines) {
    data += encodedLine(line, encoding);
    data += "\r\n";
  }
  return data;
}

// Where a write under a name goes.
struct WriteTarget {
  fs::path path;      // the regular file to replace or add to, or the new file to create
  std::string shown;  // the name as the messages give it
  bool exists = false;
  struct stat info {};  // of the existing file
};

// Whether the file's permission bits let this process write it: the owner's bits for its
// owner, the group's for a member of its group, else the others'; for root (who may write
// any file) any write bit. So a file made read-only is not replaced, even by root.
bool writableByItsBits(const struct stat& info) {
  if (info.st_uid == ::geteuid()) return (info.st_mode & S_IWUSR) != 0;
  if (::geteuid() == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  bool member = info.st_gid == ::getegid();
  if (!member) {
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<size_t>(std::max(count, 0)));
    const int got = ::getgroups(count, groups.data());
    member = got > 0 &&
             std::find(groups.begin(), groups.begin() + got, info.st_gid) != groups.begin() + got;
  }
  return (info.st_mode & (member ? S_IWGRP : S_IWOTH)) != 0;
}

// The regular file that the name is or leads to, or a new file of that name in the
// directory; a failure for a name that is or leads to anything else, or to nothing. A
// link is followed only to a file of the user's own that its bits let the user write, so
// that a link never carries a write out of the directory to someone else's file; a file
// that its bits do not let the user write is not replaced either. `doing` names the write
// for the refusal.
enum class Write { kRewrite, kAppend };
std::variant<WriteTarget, FileResult> writeTarget(const Files& files, std::string_view name,
                                                  Write write) {
  auto dosName = dosFileName(name);
  if (!dosName) return FileResult{false, "not a valid file name"};
  WriteTarget target;
  auto found = files.find(name);
  if (!found) {
    target.path = files.directory() / *dosName;
    target.shown = *dosName;
    return target;
  }
  target.shown = found->filename().string();
  const std::string cannot = "cannot write " + target.shown;
  target.path = *found;
  struct stat own {};
  if (::lstat(found->c_str(), &own) != 0) return failure(cannot, errno);
  if (S_ISLNK(own.st_mode)) {
    // Rewrite the file the link names, so that the link stays a link.
    char resolved[PATH_MAX];
    if (::realpath(found->c_str(), resolved) == nullptr) return failure(cannot, errno);
    target.path = resolved;
  }
  if (::stat(target.path.c_str(), &target.info) != 0) return failure(cannot, errno);
  if (S_ISDIR(target.info.st_mode)) return failure(cannot, EISDIR);
  if (!S_ISREG(target.info.st_mode)) return FileResult{false, cannot + ": Not a regular file"};
  // The journal's refusals are shorter, to fit the alert box that shows them.
  const bool append = write == Write::kAppend;
  const std::string refused = (append ? "Not adding to " : "Not replacing ") + target.shown + ": ";
  if (S_ISLNK(own.st_mode)) {
    if (target.info.st_uid != ::geteuid()) {
      return FileResult{false, refused + (append ? "it links to another owner's file"
                                                 : "it is a link to a file of another owner")};
    }
    if (!writableByItsBits(target.info)) {
      return FileResult{false, refused + (append ? "it links to a read-only file"
                                                 : "it is a link to a read-only file")};
    }
  } else if (!writableByItsBits(target.info)) {
    return FileResult{false, refused + "it is read-only"};
  } else if (!append && target.info.st_uid != ::geteuid() && ::geteuid() != 0) {
    // The new file would be the writer's: only root can give it back to its owner.
    return FileResult{false, refused + "it is a file of another owner"};
  }
  target.exists = true;
  return target;
}

// The name of a temporary file beside `file` for its rewrite: ".NAME.PID.XXXXXX", so that a
// later start can tell whether its writer is still alive.
std::string temporaryPattern(const fs::path& file) {
  return (file.parent_path() /
          ("." + file.filename().string() + "." + std::to_string(::getpid()) + ".XXXXXX"))
      .string();
}

// A temporary file named by temporaryPattern: the file it was to replace and its writer.
struct Temporary {
  std::string_view file;
  pid_t writer = 0;
};

std::optional<Temporary> parseTemporary(std::string_view name) {
  constexpr size_t kUnique = 6;
  if (name.size() < 1 + 1 + 1 + 1 + 1 + kUnique || name[0] != '.') return std::nullopt;
  const size_t lastDot = name.size() - kUnique - 1;
  if (name[lastDot] != '.') return std::nullopt;
  const size_t pidDot = name.rfind('.', lastDot - 1);
  if (pidDot == std::string::npos || pidDot < 2 || pidDot + 1 == lastDot) return std::nullopt;
  // Digits only, at most 1000000009: ten digits within a pid_t, and every pid of the system
  // far below.
  constexpr DecimalRules kPidRules{.blanks = DecimalRules::Blanks::kNone,
                                   .other = DecimalRules::Other::kRefused,
                                   .none = std::nullopt,
                                   .most = 1000000009,
                                   .clamp = false};
  const auto pid = readDecimal(name.substr(pidDot + 1, lastDot - pidDot - 1), kPidRules);
  if (!pid || *pid <= 0) return std::nullopt;
  return Temporary{name.substr(1, pidDot - 1), static_cast<pid_t>(*pid)};
}

// Whether the programs rewrite a file of that name: menus and K_APT.DAT (.DAT), batch files
// and K_BAT.BAT (.BAT), in any case. The sweep of a directory at start leaves every other
// file alone, whatever its name looks like.
bool rewrittenByThePrograms(std::string_view file) {
  if (file.size() < 5) return false;
  std::string extension(file.substr(file.size() - 4));
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension == ".DAT" || extension == ".BAT";
}

// Whether a process of that id is running (perhaps another user's).
bool alive(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Removes from the directory the temporary files of rewrites whose writer is no longer
// alive: all of them, or with `file` those of rewrites of that file only.
void removeDeadTemporaries(const fs::path& directory, std::string_view file = {}) {
  const std::string prefix = "." + std::string(file) + ".";
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!file.empty() && name.compare(0, prefix.size(), prefix) != 0) continue;
    auto temporary = parseTemporary(name);
    if (!temporary || !rewrittenByThePrograms(temporary->file)) continue;
    if (temporary->writer == ::getpid() || alive(temporary->writer)) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      ::unlink(it->path().c_str());
    }
  }
}

// The existing file of that DOS name in the directory (found without regard to case), and
// what the name itself is: a link is not followed.
struct Located {
  fs::path path;
  fs::file_type type;
};
std::optional<Located> locate(const fs::path& directory, std::string_view name) {
  auto dosName = dosFileName(name);
  if (!dosName) return std::nullopt;
  std::error_code error;
  fs::path exact = directory / *dosName;
  if (fs::file_status status = fs::symlink_status(exact, error); fs::exists(status)) {
    return Located{std::move(exact), status.type()};
  }
  std::optional<Located> found;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (sameFileName(entry, *dosName) && (!found || entry < found->path.filename().string())) {
      found = Located{it->path(), it->symlink_status(error).type()};
    }
  }
  return found;
}

}  // namespace

std::vector<std::string> splitLines(std::string_view content) {
  return splitLines(content, kNoLimits).lines;
}

FileLines splitLines(std::string_view content, const ReadLimits& limits) {
  LineCollector collector(limits);
  collector.take(content);
  return collector.finish();
}

std::optional<fs::path> Files::find(std::string_view name) const {
  auto found = locate(directory_, name);
  if (!found) return std::nullopt;
  return std::move(found->path);
}

std::optional<FileLines> Files::read(std::string_view name, const ReadLimits& limits,
                                     TextForm form) const {
  int fd = openRegular(name);
  if (fd < 0) return std::nullopt;
  LineCollector collector(limits);
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) collector.markCut();  // a read error part-way keeps the lines read before it
    if (n <= 0 || !collector.take(std::string_view(buffer, static_cast<size_t>(n)))) break;
  }
  ::close(fd);
  FileLines file = collector.finish();
  if (form == TextForm::kDecoded) file.encoding = decodeLines(file.lines, file.cut);
  return file;
}

std::optional<FileIdentity> Files::identity(std::string_view name) const {
  auto path = find(name);
  struct stat info {};
  if (!path || ::stat(path->c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<unsigned long long>(info.st_dev),
                      static_cast<unsigned long long>(info.st_ino),
                      static_cast<long long>(info.st_size),
                      static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL +
                          static_cast<long long>(info.st_mtim.tv_nsec)};
}

bool Files::holds(std::string_view name, const std::vector<std::string>& lines) const {
  const std::string wanted = joinLines(lines);
  int fd = openRegular(name);
  if (fd < 0) return false;
  // One byte more than wanted tells a file that goes on.
  std::string content(wanted.size() + 1, '\0');
  size_t got = 0;
  while (got < content.size()) {
    ssize_t n = ::read(fd, content.data() + got, content.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return content.compare(0, got, wanted) == 0 && got == wanted.size();
}

int Files::openRegular(std::string_view name) const {
  auto found = locate(directory_, name);
  if (!found) return -1;
  struct stat info {};
  // Only a regular file is opened at all: opening a device may do something of its own.
  // Finding the name told what it is; only a link is looked at again, for where it leads.
  if (found->type == fs::file_type::symlink) {
    if (::stat(found->path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  } else if (found->type != fs::file_type::regular) {
    return -1;
  }
  int fd = ::open(found->path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  // It may have been replaced since.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::optional<std::vector<std::string>> Files::readLines(std::string_view name) const {
  auto file = read(name, ReadLimits{});
  if (!file || file->cut) return std::nullopt;
  return std::move(file->lines);
}

FileResult Files::rewrite(std::string_view name, const std::vector<std::string>& lines,
                          Flush flush) const {
  return rewrite(name, lines, Encoding{}, flush);
}

FileResult Files::rewrite(std::string_view name, const std::vector<std::string>& lines,
                          const Encoding& encoding, Flush flush) const {
  auto where = writeTarget(*this, name, Write::kRewrite);
  if (auto* refused = std::get_if<FileResult>(&where)) return *refused;
  const WriteTarget& target = std::get<WriteTarget>(where);
  // What a killed rewrite of this file left behind goes before this one begins.
  removeDeadTemporaries(target.path.parent_path(), target.path.filename().string());
  std::string temporary = temporaryPattern(target.path);
  if (int error = fault(WriteStep::kCreate)) return failure("cannot create " + target.shown, error);
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return failure("cannot create " + target.shown, errno);
  // A new file gets the usual permissions; a rewritten one keeps its own, and its owner
  // where that can be kept.
  mode_t mode;
  if (target.exists) {
    mode = target.info.st_mode & 07777;
    if (::fchown(fd, target.info.st_uid, target.info.st_gid) != 0) {
      // An ordinary user cannot give a file away: it becomes the writer's, the mode kept.
    }
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  bool written =
      writeAll(fd, joinLines(lines, encoding), [this] { return fault(WriteStep::kWrite); });
  if (written) {
    if (int error = fault(WriteStep::kFlush)) {
      errno = error;
      written = false;
    } else {
      written = flush == Flush::kLeftToSystem || ::fsync(fd) == 0;
    }
  }
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written) {
    if (int injected = fault(WriteStep::kRename)) {
      written = false;
      error = injected;
    } else if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
      written = false;
      error = errno;
    }
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return failure("cannot write " + target.shown, error);
  }
  return {};
}

FileResult Files::append(std::string_view name, std::string_view line) const {
  auto where = writeTarget(*this, name, Write::kAppend);
  if (auto* refused = std::get_if<FileResult>(&where)) return *refused;
  const WriteTarget& target = std::get<WriteTarget>(where);
  if (int error = fault(WriteStep::kCreate)) return failure("cannot open " + target.shown, error);
  const int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // A new file is made here, never through a link that turned up meanwhile; a file that
  // turned up is added to if its bits let the user write it. An existing one is opened
  // only as the file that was checked, never through a link put in its place.
  bool created = false;
  int fd = -1;
  if (!target.exists) {
    fd = ::open(target.path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    created = fd >= 0;
  }
  if (fd < 0 && (target.exists || errno == EEXIST)) {
    fd = ::open(target.path.c_str(), flags | O_NOFOLLOW);
  }
  if (fd < 0) return failure("cannot open " + target.shown, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileResult{false, "cannot write " + target.shown + ": Not a regular file"};
  }
  const bool sameAsChecked =
      target.exists ? info.st_dev == target.info.st_dev && info.st_ino == target.info.st_ino
                    : created || writableByItsBits(info);
  if (!sameAsChecked) {
    ::close(fd);
    return FileResult{false, "Not adding to " + target.shown + ": it changed as it was opened"};
  }
  std::string data(line);
  data += "\r\n";
  bool written = writeAll(fd, data, [this] { return fault(WriteStep::kWrite); });
  int error = errno;
  // A line that could not be written whole is taken away again, and so is a file made
  // for it: what was there before is all that stays.
  if (!written && ::ftruncate(fd, info.st_size) != 0) {
    // Nothing more can be done; the line end missing shows where the write stopped.
  }
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    if (created) ::unlink(target.path.c_str());
    return failure("cannot write " + target.shown, error);
  }
  return {};
}

void Files::removeStaleTemporaries() const {
  removeDeadTemporaries(directory_);
}

}  // namespace orbloft
