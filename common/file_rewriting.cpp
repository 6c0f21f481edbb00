// Rewriting and appending: whole-file rewrites through a temporary file renamed over the
// old one, appends of whole lines, and the sweep of temporaries whose writer was killed.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <variant>

#include "common/decimal.h"
#include "common/files.h"
#include "common/held_signal.h"
#include "common/link_rule.h"
#include "common/put_in_place.h"
#include "common/utf8.h"

namespace orbloft {

namespace fs = std::filesystem;

namespace {

// Writes all of `data` to `fd`, unless the fault injected for the write says otherwise.
bool writeAll(int fd, std::string_view data, const std::function<int()>& fault) {
  if (int error = fault()) {
    errno = error;
    return false;
  }
  return writeWhole(fd, data);
}

// The lines in the form of the encoding, each ended by CR LF; nothing when the form cannot
// hold a character of them, which is then `missing`.
std::optional<std::string> joinLines(const std::vector<std::string>& lines,
                                     const Encoding& encoding, char32_t& missing) {
  std::string data;
  for (const auto& line : lines) {
    auto encoded = encodedLine(line, encoding.form);
    if (!encoded) {
      missing = *firstNotHeld(line, encoding.form);
      return std::nullopt;
    }
    data += *encoded;
    data += "\r\n";
  }
  return data;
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
// and K_BAT.BAT (.BAT), and the appointments' own K_APT.ANN and K_APT.UID, in any case. The
// sweep of a directory at start leaves every other file alone, whatever its name looks like.
bool rewrittenByThePrograms(std::string_view file) {
  if (file.size() < 5) return false;
  std::string name(file);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string_view extension = std::string_view(name).substr(name.size() - 4);
  return extension == ".DAT" || extension == ".BAT" || name == "K_APT.ANN" || name == "K_APT.UID";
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

}  // namespace

bool writeWhole(int descriptor, std::string_view data) {
  // A file grown past the size limit is a failed write (EFBIG), not the end of the program.
  HeldSignal held(SIGXFSZ);
  while (!data.empty()) {
    ssize_t n = ::write(descriptor, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string fileContent(const std::vector<std::string>& lines) {
  std::string data;
  for (const auto& line : lines) {
    data += line;
    data += "\r\n";
  }
  return data;
}

FileResult Files::rewrite(std::string_view name, const std::vector<std::string>& lines,
                          const Encoding& encoding, Flush flush) const {
  char32_t missing = 0;
  std::optional<std::string> data = joinLines(lines, Encoding{writtenForm(encoding)}, missing);
  if (!data) {
    return FileResult{false, "Not writing " + std::string(name) +
                                 ": it is in CP437, which has no " + utf8Of(missing)};
  }
  return rewriteBytes(name, *data, flush);
}

FileResult Files::rewrite(std::string_view name, const std::vector<std::string>& lines,
                          Flush flush) const {
  return rewriteBytes(name, fileContent(lines), flush);
}

FileResult Files::rewriteBytes(std::string_view name, std::string_view data, Flush flush) const {
  auto where = writeTarget(*this, name, Write::kRewrite);
  if (auto* refused = std::get_if<FileResult>(&where)) return *refused;
  const WriteTarget& target = std::get<WriteTarget>(where);
  // What a killed rewrite of this file left behind goes before this one begins.
  removeDeadTemporaries(target.path.parent_path(), target.path.filename().string());
  std::string temporary = temporaryPattern(target.path);
  if (int error = fault(WriteStep::kCreate))
    return failedWrite("cannot create " + target.shown, error);
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return failedWrite("cannot create " + target.shown, errno);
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
  bool written = writeAll(fd, data, [this] { return fault(WriteStep::kWrite); });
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
    } else if (int failed = putInPlace(AT_FDCWD, temporary.c_str(), target.path.c_str(), flush)) {
      written = false;
      error = failed;
    }
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return failedWrite("cannot write " + target.shown, error);
  }
  return {};
}

FileResult Files::append(std::string_view name, std::string_view line) const {
  auto where = writeTarget(*this, name, Write::kAppend);
  if (auto* refused = std::get_if<FileResult>(&where)) return *refused;
  const WriteTarget& target = std::get<WriteTarget>(where);
  if (int error = fault(WriteStep::kCreate))
    return failedWrite("cannot open " + target.shown, error);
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
  if (fd < 0) return failedWrite("cannot open " + target.shown, errno);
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
    return failedWrite("cannot write " + target.shown, error);
  }
  return {};
}

void Files::removeStaleTemporaries() const {
  removeDeadTemporaries(directory_);
}

}  // namespace orbloft
