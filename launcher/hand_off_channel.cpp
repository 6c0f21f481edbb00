/*
 * Owns a temporary directory through which a hand-off plan is passed as a file. open makes the
 * directory, clear deletes an earlier plan from it, and read fetches the present one. The
 * directory goes with the object, and removed_ tells whether this object still has it to delete.
 */
#include "launcher/hand_off_channel.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "common/hand_off.h"

namespace orbloft {

namespace fs = std::filesystem;

std::optional<HandOffChannel> HandOffChannel::open(const char* runtimeDirectory,
                                                   std::string& problem) {
  std::error_code error;
  fs::path base;
  if (runtimeDirectory != nullptr && *runtimeDirectory == '/' &&
      fs::is_directory(runtimeDirectory, error)) {
    base = runtimeDirectory;
  } else {
    base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
  }
  // mkdtemp makes it with mode 0700: no one else may look in or put anything there.
  std::string pattern = (base / "orbloft-hand-off-XXXXXX").string();
  // mkdtemp writes the real name over the X's in `pattern`, so the constructor below receives the
  // directory just made.
  if (::mkdtemp(pattern.data()) == nullptr) {
    problem = "cannot make a directory in " + base.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return HandOffChannel(pattern);
}

HandOffChannel::HandOffChannel(HandOffChannel&& other) noexcept
    : files_(other.files_.directory()), removed_(other.removed_) {
  // Without this the moved-from object's destructor would delete the directory that the new object
  // uses.
  other.removed_ = true;
}

HandOffChannel::~HandOffChannel() {
  remove();
}

void HandOffChannel::remove() {
  if (removed_) return;
  removed_ = true;
  std::error_code error;
  fs::remove_all(files_.directory(), error);
}

FileResult HandOffChannel::clear() const {
  const fs::path file = files_.directory() / kHandOffFile;
  // A file that is not there needs no clearing, so ENOENT counts as success.
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
    return FileResult{false, "cannot empty " + file.string() + ": " + std::strerror(errno)};
  }
  return {};
}

HandOffReading HandOffChannel::read() const {
  if (!files_.find(kHandOffFile)) return {HandOffPlan{}, ""};
  return readHandOff(files_);
}

}  // namespace orbloft
