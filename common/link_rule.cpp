#include "common/link_rule.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/dos_name.h"

namespace orbloft {

namespace fs = std::filesystem;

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

namespace {

// The most links followed on the way to a file, as the kernel follows.
constexpr int kMostLinks = 40;

// The file that the link `link` leads to, by a path without links, resolved one name at a
// time; `foreign` tells that a link on the way belongs neither to the writer nor to root,
// whose owner could point it anywhere. Nothing when it cannot be resolved; errno says why.
std::optional<fs::path> linkTarget(const fs::path& link, bool& foreign) {
  char directory[PATH_MAX];
  const fs::path parent = link.parent_path().empty() ? fs::path(".") : link.parent_path();
  if (::realpath(parent.c_str(), directory) == nullptr) return std::nullopt;
  fs::path reached = directory;
  std::vector<std::string> names{link.filename().string()};
  int links = 0;
  while (!names.empty()) {
    const std::string name = names.back();
    names.pop_back();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      reached = reached.parent_path();
      continue;
    }
    const fs::path next = reached / name;
    struct stat info {};
    if (::lstat(next.c_str(), &info) != 0) return std::nullopt;
    if (!S_ISLNK(info.st_mode)) {
      reached = next;
      continue;
    }
    if (++links > kMostLinks) {
      errno = ELOOP;
      return std::nullopt;
    }
    if (info.st_uid != ::geteuid() && info.st_uid != 0) {
      foreign = true;
      return std::nullopt;
    }
    // The size the file system tells is not to be trusted (/proc tells 0).
    char text[PATH_MAX];
    const ssize_t length = ::readlink(next.c_str(), text, sizeof text);
    if (length < 0) return std::nullopt;
    if (static_cast<size_t>(length) == sizeof text) {
      errno = ENAMETOOLONG;
      return std::nullopt;
    }
    const fs::path leads(std::string(text, static_cast<size_t>(length)));
    if (leads.is_absolute()) reached = "/";
    // What the link names comes before the rest, its first name first.
    std::vector<std::string> parts;
    for (const auto& part : leads.relative_path()) parts.push_back(part.string());
    names.insert(names.end(), parts.rbegin(), parts.rend());
  }
  return reached;
}

}  // namespace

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
  if (::lstat(found->c_str(), &own) != 0) return failedWrite(cannot, errno);
  // The journal's refusals are shorter, to fit the alert box that shows them.
  const bool append = write == Write::kAppend;
  const std::string refused = (append ? "Not adding to " : "Not replacing ") + target.shown + ": ";
  if (S_ISLNK(own.st_mode) && own.st_uid != ::geteuid()) {
    // Another user's link is never followed, wherever it leads: its owner may point it
    // anywhere, at a file of the writer's own included.
    return FileResult{
        false, refused + (append ? "it is another owner's link" : "it is a link of another owner")};
  }
  if (S_ISLNK(own.st_mode)) {
    // Rewrite the file the link names, so that the link stays a link; only while every link
    // on the way there is the writer's or root's, as the first one is the writer's.
    bool foreign = false;
    auto resolved = linkTarget(*found, foreign);
    if (foreign) {
      return FileResult{false, refused + (append ? "it leads through another's link"
                                                 : "it leads through a link of another owner")};
    }
    if (!resolved) return failedWrite(cannot, errno);
    target.path = *resolved;
  }
  if (::stat(target.path.c_str(), &target.info) != 0) return failedWrite(cannot, errno);
  if (S_ISDIR(target.info.st_mode)) return failedWrite(cannot, EISDIR);
  if (!S_ISREG(target.info.st_mode)) return FileResult{false, cannot + ": Not a regular file"};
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

}  // namespace orbloft
