#include "common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/dos_name.h"

namespace orbloft {

namespace fs = std::filesystem;

namespace {

constexpr char kCtrlZ = 26;

FileResult failure(const std::string& what, int error) {
  return FileResult{false, what + ": " + std::strerror(error)};
}

// Writes all of `data` to `fd`, going on after short writes.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string data;
  for (const auto& line : lines) {
    data += line;
    data += "\r\n";
  }
  return data;
}

}  // namespace

std::vector<std::string> splitLines(std::string_view content) {
  size_t end = content.find(kCtrlZ);
  if (end != std::string_view::npos) content = content.substr(0, end);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t lf = content.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.emplace_back(content.substr(start));
      break;
    }
    size_t stop = lf > start && content[lf - 1] == '\r' ? lf - 1 : lf;
    lines.emplace_back(content.substr(start, stop - start));
    start = lf + 1;
  }
  return lines;
}

std::optional<fs::path> Files::find(std::string_view name) const {
  auto dosName = dosFileName(name);
  if (!dosName) return std::nullopt;
  std::error_code error;
  fs::path exact = directory_ / *dosName;
  if (fs::exists(exact, error)) return exact;
  std::optional<fs::path> found;
  for (fs::directory_iterator it(directory_, error), end; !error && it != end;
       it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (sameFileName(entry, *dosName) && (!found || entry < found->filename().string())) {
      found = it->path();
    }
  }
  return found;
}

std::optional<std::filesystem::path> Files::target(std::string_view name) const {
  if (auto existing = find(name)) {
    std::error_code error;
    if (fs::is_symlink(*existing, error)) {
      // Rewrite the file the link names, so that the link stays a link.
      fs::path resolved = fs::weakly_canonical(*existing, error);
      if (!error) return resolved;
    }
    return existing;
  }
  auto dosName = dosFileName(name);
  if (!dosName) return std::nullopt;
  return directory_ / *dosName;
}

std::optional<std::vector<std::string>> Files::readLines(std::string_view name) const {
  auto path = find(name);
  if (!path) return std::nullopt;
  int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // a read error part-way keeps the lines read before it
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return splitLines(content);
}

FileResult Files::rewrite(std::string_view name, const std::vector<std::string>& lines,
                          Flush flush) const {
  auto path = target(name);
  if (!path) return FileResult{false, "not a valid file name"};
  std::string shown = path->filename().string();
  std::string temporary = (path->parent_path() / ("." + shown + ".XXXXXX")).string();
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return failure("cannot create " + shown, errno);
  // A new file gets the usual permissions; a rewritten one keeps its own.
  struct stat old {};
  mode_t mode;
  if (::stat(path->c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  bool written =
      writeAll(fd, joinLines(lines)) && (flush == Flush::kLeftToSystem || ::fsync(fd) == 0);
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.c_str(), path->c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return failure("cannot write " + shown, error);
  }
  return {};
}

FileResult Files::append(std::string_view name, std::string_view line) const {
  auto path = target(name);
  if (!path) return FileResult{false, "not a valid file name"};
  std::string shown = path->filename().string();
  int fd = ::open(path->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return failure("cannot open " + shown, errno);
  std::string data(line);
  data += "\r\n";
  bool written = writeAll(fd, data);
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) return failure("cannot write " + shown, error);
  return {};
}

}  // namespace orbloft
