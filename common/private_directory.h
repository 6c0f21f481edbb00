// A directory of the user's own that no one else may enter (mode 0700), held by an open
// descriptor from the moment it is made or handed over: every file in it is reached
// relative to that descriptor, never through a path, so that renaming the directory away
// and putting another under its name changes nothing of what is read or written there.
// Every use checks on the descriptor that the directory is still the user's and 0700.
//
// The directory is made only where no one else can rename it: in the first of the session's
// runtime directory, the temporary directory and /tmp that is the user's own (the runtime
// directory must be) or root's, and that others may write only under the sticky bit; so
// must every directory on the way there be, or another user could rename one of them away,
// and the path of a file in the directory (a shell's start-up file) would lead to one of
// theirs. The one who made it holds an flock on it while it lives, so that a directory
// whose maker was killed is told from one in use, and removed the next time one of its kind
// is made there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"

namespace orbloft {

// Where private directories may be made, in order (each may be missing or empty): the
// session's runtime directory ($XDG_RUNTIME_DIR) and the temporary directory ($TMPDIR);
// /tmp comes after them.
struct PrivatePlaces {
  const char* runtime = nullptr;
  const char* temporary = nullptr;
};
// The places the environment names.
PrivatePlaces privatePlacesOfEnvironment();

class PrivateDirectory {
 public:
  // Makes a directory "PREFIX-XXXXXX" (XXXXXX chosen at random) in the first safe place that
  // takes it, after removing the directories of that prefix there whose maker is gone.
  // Nothing when none takes it; `problem` then says why.
  static std::optional<PrivateDirectory> make(std::string_view prefix, const PrivatePlaces& places,
                                              std::string& problem);
  // Holds the directory open as `descriptor`, which it takes over (and closes on every
  // exec); what it does fails, saying why, unless that is a private directory of the user's.
  static PrivateDirectory adopt(int descriptor);

  PrivateDirectory(PrivateDirectory&& other) noexcept;
  PrivateDirectory& operator=(PrivateDirectory&&) = delete;
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;
  // A directory this made is removed with its files; an adopted one is only closed.
  ~PrivateDirectory();
  void remove();

  // The directory's descriptor: kept open while this lives.
  int descriptor() const { return fd_; }
  // Where it was made, by a path without links; empty for an adopted one.
  const std::filesystem::path& path() const { return path_; }

  // Fails, saying why, unless the descriptor holds a directory of the user's that no one
  // else may enter.
  FileResult check() const;
  // Replaces the file `name` with this content, through a new file made beside it (never
  // through a link) and renamed over it; left to the system to write out.
  FileResult replace(std::string_view name, std::string_view content) const;
  // The same with these lines, each ended by CR LF.
  FileResult rewrite(std::string_view name, const std::vector<std::string>& lines) const;
  // The file's lines as stored, within the limits; nothing when it is missing, not a
  // regular file (a link included), or the directory is not private.
  std::optional<FileLines> read(std::string_view name, const ReadLimits& limits) const;
  // Whether the file is there, a regular file holding exactly these lines.
  bool holds(std::string_view name, const std::vector<std::string>& lines) const;
  // Whether anything of that name is there.
  bool has(std::string_view name) const;
  // Takes the file away; one that is not there is no failure.
  FileResult erase(std::string_view name) const;

 private:
  PrivateDirectory(int fd, int base, std::string name, std::filesystem::path path)
      : fd_(fd), base_(base), name_(std::move(name)), path_(std::move(path)) {}
  // The file opened for reading if it is a regular one in a private directory, or -1.
  int openRegular(std::string_view name) const;

  int fd_ = -1;
  int base_ = -1;     // the place it was made in, for its removal; -1 for an adopted one
  std::string name_;  // its name there
  std::filesystem::path path_;
};

}  // namespace orbloft
