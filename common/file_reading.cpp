// Reading: a file's content as lines within limits, from regular files only, opened without
// blocking; and whether a file holds exactly some lines.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/files.h"

namespace orbloft {

namespace fs = std::filesystem;

namespace {

constexpr char kCtrlZ = 26;
constexpr ReadLimits kNoLimits{ReadLimits::kNone, ReadLimits::kNone, ReadLimits::kNone};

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
      // A whole line in one run, as nearly every line is read: made at once in its place.
      if (!inLine_ && end < run.size() && run[end] == '\n') {
        std::string_view line = run.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() <= limits_.lineLength) {
          result_.lines.emplace_back(line);
          taken_ += end + 1;
          bytes.remove_prefix(end + 1);
          continue;
        }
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

}  // namespace

std::vector<std::string> splitLines(std::string_view content) {
  return splitLines(content, kNoLimits).lines;
}

FileLines splitLines(std::string_view content, const ReadLimits& limits) {
  LineCollector collector(limits);
  collector.take(content);
  return collector.finish();
}

FileLines linesOfOpenFile(int descriptor, const ReadLimits& limits) {
  LineCollector collector(limits);
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(descriptor, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) collector.markCut();  // a read error part-way keeps the lines read before it
    if (n <= 0 || !collector.take(std::string_view(buffer, static_cast<size_t>(n)))) break;
  }
  return collector.finish();
}

bool openFileHolds(int descriptor, const std::vector<std::string>& lines) {
  const std::string wanted = fileContent(lines);
  // One byte more than wanted tells a file that goes on.
  std::string content(wanted.size() + 1, '\0');
  size_t got = 0;
  while (got < content.size()) {
    ssize_t n = ::read(descriptor, content.data() + got, content.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return content.compare(0, got, wanted) == 0 && got == wanted.size();
}

std::optional<FileLines> Files::read(std::string_view name, const ReadLimits& limits,
                                     TextForm form) const {
  int fd = openRegular(name);
  if (fd < 0) return std::nullopt;
  FileLines file = linesOfOpenFile(fd, limits);
  ::close(fd);
  if (form == TextForm::kDecoded) file.encoding = decodeLines(file.lines, file.cut);
  return file;
}

bool Files::holds(std::string_view name, const std::vector<std::string>& lines) const {
  int fd = openRegular(name);
  if (fd < 0) return false;
  const bool held = openFileHolds(fd, lines);
  ::close(fd);
  return held;
}

int Files::openRegular(std::string_view name) const {
  auto found = locate(name);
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

}  // namespace orbloft
