// Which file a name stands for: found by its DOS name in any case, and told apart from the
// file that stood there before; and the words of a failed write.
#include "common/files.h"

#include <sys/stat.h>

#include <cstring>
#include <system_error>

#include "common/dos_name.h"

namespace orbloft {

namespace fs = std::filesystem;

// Takes the errno as a value, so a caller can save it before cleanup such as close changes it.
FileResult failedWrite(const std::string& what, int error) {
  return FileResult{false, what + ": " + std::strerror(error)};
}

std::optional<fs::path> Files::find(std::string_view name) const {
  auto found = locate(name);
  if (!found) return std::nullopt;
  return std::move(found->path);
}

// Tries the DOS form as spelled first and scans the directory only when that is absent, so an
// exact match wins.
std::optional<Files::Found> Files::locate(std::string_view name) const {
  auto dosName = dosFileName(name);
  if (!dosName) return std::nullopt;
  std::error_code error;
  fs::path exact = directory_ / *dosName;
  // The link itself is examined, so a dangling one still counts as found, with type symlink for
  // openRegular to check.
  if (fs::file_status status = fs::symlink_status(exact, error); fs::exists(status)) {
    return Found{std::move(exact), status.type()};
  }
  std::optional<Found> found;
  for (fs::directory_iterator it(directory_, error), end; !error && it != end;
       it.increment(error)) {
    std::string entry = it->path().filename().string();
    // Directory order is unspecified, so the lowest name bytewise wins: for K_A.DAT, K_a.dat beats
    // k_a.dat, as 'K' (75) sorts before 'k' (107).
    if (sameFileName(entry, *dosName) && (!found || entry < found->path.filename().string())) {
      found = Found{it->path(), it->symlink_status(error).type()};
    }
  }
  return found;
}

std::optional<FileIdentity> Files::identity(std::string_view name) const {
  auto path = find(name);
  struct stat info {};
  // stat follows links, so a dangling one that find returns yields nothing here.
  if (!path || ::stat(path->c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{.device = static_cast<uint64_t>(info.st_dev),
                      .inode = static_cast<uint64_t>(info.st_ino),
                      .size = static_cast<int64_t>(info.st_size),
                      .writtenSeconds = static_cast<int64_t>(info.st_mtim.tv_sec),
                      .writtenNanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec)};
}

}  // namespace orbloft
