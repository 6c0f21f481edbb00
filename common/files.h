// Text files in the working directory: CR LF lines of 8-bit bytes, read only from regular
// files and only as far as a reader can use; whole-file rewrites that never leave a mix of
// old and new and never replace anything but a regular file; appends of whole lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_encoding.h"

namespace orbloft {

// The outcome of a write; `error` says why it failed, in words for a status row.
struct FileResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
};

// A failed write: what could not be done, and the system's words for why (errno `error`).
FileResult failedWrite(const std::string& what, int error);

// How much of a file a reader takes: what it can use, within a bound well above any real
// file of its kind, so that a huge file costs no more than that bound.
struct ReadLimits {
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t bytes = 16 * 1024 * 1024;  // bytes of content, up to a Ctrl-Z
  size_t lines = 1000000;           // lines kept
  size_t lineLength = kNone;        // bytes kept of one line; the rest of it is passed over
};

// A file as read within limits.
struct FileLines {
  std::vector<std::string> lines;
  // The file goes on past a limit (or could not be read to its end): `lines` holds only its
  // beginning, and the file must never be rewritten from them, or the rest would be lost.
  bool cut = false;
  // The file's form: a rewrite given it writes the file in the form it was read in.
  Encoding encoding;
  // A Ctrl-Z ended the content with more than line ends after it (cut is set too): the rest
  // is data that the lines lack.
  bool dataAfterEnd = false;
  // Cut for want of room: a reader that only shows the file has less than it ends with.
  // Data after a Ctrl-Z is not part of what is shown.
  bool pastLimit() const { return cut && !dataAfterEnd; }
};

// How a reader takes a file's text: decoded into UTF-8 from the file's form
// (every text the programs show or edit), or as the bytes stored (a script handed to the
// system's shell, which reads it as written).
enum class TextForm { kDecoded, kAsStored };

// Splits file content into lines: CR LF or a lone LF ends a line, a last line without a
// line end still counts, and a Ctrl-Z ends the content. Only line ends (and more Ctrl-Z
// bytes, as old editors padded a file) may follow it; anything else there means the lines
// are not the whole file, which is then read as cut.
std::vector<std::string> splitLines(std::string_view content);
// The same within limits.
FileLines splitLines(std::string_view content, const ReadLimits& limits);
// The content of a file of these lines, each ended by CR LF.
std::string fileContent(const std::vector<std::string>& lines);

// For a file reached by its descriptor rather than by a name (in a directory held open): its
// lines within the limits, as stored, read from where it stands; whether it holds exactly
// these lines, each ended by CR LF; and a write of all of `data`, going on after short
// writes, false with errno set when it fails (a file grown past the size limit included).
// The descriptor stays open.
FileLines linesOfOpenFile(int descriptor, const ReadLimits& limits);
bool openFileHolds(int descriptor, const std::vector<std::string>& lines);
bool writeWhole(int descriptor, std::string_view data);

// Which file a name stands for and how it stood when looked at: the file system's identity
// of the file (device and inode), its size and the time it was last written. A rewrite puts
// a new file under the name and every write changes the size or the time, so a file whose
// identity is as it was has not been written since.
// The time is kept as seconds and nanoseconds apart: a time in seconds since 1970 counted
// in nanoseconds overflows past 2262, and files (and the clock) may stand in any year to
// 9999. It is the one stamp of a file for every reader that follows one: the editor's save
// question, the appointment store's list.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t writtenSeconds = 0;
  int64_t writtenNanoseconds = 0;  // within the second
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The steps of a write, each of which a test can make fail (see Files::injectWriteFaults).
enum class WriteStep { kCreate, kWrite, kFlush, kRename };

// How a rewrite ends: flushed to the disk before it replaces the old file, so that a crash
// leaves one or the other; or left to the system to write out, for a file that only hands
// something to the next program and is written afresh before anything reads it again.
enum class Flush { kToDisk, kLeftToSystem };

class Files {
 public:
  // Gives the errno with which a step of a write is to fail, or 0 to let it run.
  using WriteFaults = std::function<int(WriteStep)>;

  // `newTextForm`: the form of text files made new, and of those that held only ASCII when
  // they are given more: UTF-8 under a UTF-8 locale, CP437 under any other.
  explicit Files(std::filesystem::path directory = ".",
                 Encoding::Form newTextForm = Encoding::kCp437)
      : directory_(std::move(directory)), newTextForm_(newTextForm) {}

  Encoding::Form newTextForm() const { return newTextForm_; }
  // The form a file read in `read` is written in: its own, or that of new files where it
  // held only ASCII.
  Encoding::Form writtenForm(const Encoding& read) const {
    return read.asciiOnly ? newTextForm_ : read.form;
  }

  const std::filesystem::path& directory() const { return directory_; }

  // The existing file of that DOS name (found without regard to case), or nothing.
  std::optional<std::filesystem::path> find(std::string_view name) const;
  // The file within the limits; nothing when it cannot be read: missing, not a regular file
  // (a directory, a FIFO, a device, or a link to one), or not to be opened. It is opened
  // without blocking, so a FIFO or a terminal never holds the reader up. The limits count
  // the bytes stored; the lines are decoded into UTF-8 unless `form` asks for them as stored.
  std::optional<FileLines> read(std::string_view name, const ReadLimits& limits,
                                TextForm form = TextForm::kDecoded) const;
  // The identity of the file the name stands for (through a link, of the file it leads to),
  // or nothing when there is none.
  std::optional<FileIdentity> identity(std::string_view name) const;
  // Whether the file can be read and holds exactly these lines, each ended by CR LF.
  bool holds(std::string_view name, const std::vector<std::string>& lines) const;
  // The lines of the whole file within the default limits; nothing when it cannot be read
  // or goes on past them.
  std::optional<std::vector<std::string>> readLines(std::string_view name) const;
  // Replaces the file with these lines, each ended by CR LF, through a temporary file in
  // the same directory that is renamed over it. Only a regular file is replaced: a name
  // that is, or leads to, anything else fails. A link of the user's own to a regular file of
  // the user's own that its bits let the user write is rewritten at its target, which keeps
  // its mode; another user's link fails ("Not replacing NAME: it is a link of another
  // owner"), and so does a link to a file of another owner, or to one its bits keep the user
  // from writing ("...: it is a link to a file of another owner"), and a file
  // that its bits keep the user from writing ("...: it is read-only"), even where the
  // directory would let it be renamed over, and even for root; and, but for root, a file of
  // another owner, which the new file could not be given back to ("...: it is a file of
  // another owner"). The temporary files of earlier
  // rewrites of the file whose writer was killed are removed first. `flush` says whether the new
  // content reaches the disk before it replaces the old file.
  // The lines are written as they are.
  FileResult rewrite(std::string_view name, const std::vector<std::string>& lines,
                     Flush flush = Flush::kToDisk) const;
  // The same for a text of lines in memory (UTF-8) written in the form of `encoding`: as
  // read from the file, so that a rewrite keeps the file's form. A CP437 file that cannot
  // hold a character of them is not written ("Not writing NAME: it is in CP437, which has
  // no €"): a file never gets another character in place of one.
  FileResult rewrite(std::string_view name, const std::vector<std::string>& lines,
                     const Encoding& encoding, Flush flush = Flush::kToDisk) const;
  // Adds one line, ended by CR LF, to the end of the regular file; creates it if missing.
  // A link, or a file the user may not write, is refused as for a rewrite ("Not adding to
  // NAME: ...").
  FileResult append(std::string_view name, std::string_view line) const;

  // Removes the temporary files that rewrites in this directory left behind when their
  // writer was killed: those whose writer is no longer alive.
  void removeStaleTemporaries() const;

  // For tests: makes the steps of later writes fail as `faults` says.
  void injectWriteFaults(WriteFaults faults) { faults_ = std::move(faults); }

 private:
  // Replaces the file with these bytes, as rewrite does.
  FileResult rewriteBytes(std::string_view name, std::string_view data, Flush flush) const;
  // The errno with which the step is to fail, 0 to run it.
  int fault(WriteStep step) const { return faults_ ? faults_(step) : 0; }
  // The file opened for reading if it is a regular one, or -1.
  int openRegular(std::string_view name) const;
  // The file that find() finds, and what the name itself is: a link is not followed.
  struct Found {
    std::filesystem::path path;
    std::filesystem::file_type type;
  };
  std::optional<Found> locate(std::string_view name) const;

  std::filesystem::path directory_;
  Encoding::Form newTextForm_;
  WriteFaults faults_;
};

}  // namespace orbloft
