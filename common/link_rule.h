// The rule of every write under a name (a rewrite or an append): which file it may write,
// and why it is refused. A name is written only as the regular file it is, or as a new file
// in the directory; a link is followed only when it is the writer's own (and every link it
// leads on through is the writer's or root's), and then only to a regular file of the
// writer's own that its bits let the writer write, so that a link never carries a write to
// someone else's file, nor another user's link a write of root's to root's files; and a file
// that its bits keep the writer from writing is not replaced, even where the directory would
// let it be renamed over, and even by root.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "common/files.h"

namespace orbloft {

// Where a write under a name goes.
struct WriteTarget {
  std::filesystem::path path;  // the regular file to replace or add to, or the new file
  std::string shown;           // the name as the messages give it
  bool exists = false;
  struct stat info {};  // of the existing file
};

// What a write does to the file: replaces it, or adds to its end.
enum class Write { kRewrite, kAppend };

// The regular file that the name is or leads to, or a new file of that name in the files'
// directory; a failure, saying why, for a name that the rule keeps the write from.
std::variant<WriteTarget, FileResult> writeTarget(const Files& files, std::string_view name,
                                                  Write write);

// Whether the file's permission bits let this process write it: the owner's bits for its
// owner, the group's for a member of its group, else the others'; for root (who may write
// any file) any write bit. So a file made read-only is not replaced, even by root.
bool writableByItsBits(const struct stat& info);

}  // namespace orbloft
