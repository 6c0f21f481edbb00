// Text files in the working directory: CR LF lines of 8-bit bytes, whole-file rewrites that
// never leave a mix of old and new, and appends of whole lines.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbloft {

// The outcome of a write; `error` says why it failed, in words for a status row.
struct FileResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
};

// Splits file content into lines: CR LF or a lone LF ends a line, a last line without a
// line end still counts, and a Ctrl-Z ends the content.
std::vector<std::string> splitLines(std::string_view content);

// How a rewrite ends: flushed to the disk before it replaces the old file, so that a crash
// leaves one or the other; or left to the system to write out, for a file that only hands
// something to the next program and is written afresh before anything reads it again.
enum class Flush { kToDisk, kLeftToSystem };

class Files {
 public:
  explicit Files(std::filesystem::path directory = ".") : directory_(std::move(directory)) {}

  const std::filesystem::path& directory() const { return directory_; }

  // The existing file of that DOS name (found without regard to case), or nothing.
  std::optional<std::filesystem::path> find(std::string_view name) const;
  // The lines of the file, or nothing when it cannot be opened.
  std::optional<std::vector<std::string>> readLines(std::string_view name) const;
  // Replaces the file with these lines, each ended by CR LF.
  FileResult rewrite(std::string_view name, const std::vector<std::string>& lines,
                     Flush flush = Flush::kToDisk) const;
  // Adds one line, ended by CR LF, to the end of the file; creates it if missing.
  FileResult append(std::string_view name, std::string_view line) const;

 private:
  // The path to write under that name: the existing file's, else a new one as named.
  std::optional<std::filesystem::path> target(std::string_view name) const;

  std::filesystem::path directory_;
};

}  // namespace orbloft
