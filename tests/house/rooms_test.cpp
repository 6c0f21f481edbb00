// The rooms of the source tree and the arrows between them, read from the sources
// themselves: each room includes only the rooms it may, only the programs' mains include the
// platform, and no unit (a header with its source file) reaches itself again through what it
// includes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orbloft {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = ORBLOFT_SOURCE_DIR;

// The rooms whose includes are ruled, and what each may include besides itself.
const std::map<std::string, std::set<std::string>> kArrows = {
    {"common", {}},           {"platform", {"common"}},
    {"reminder", {"common"}}, {"shell", {"common", "reminder"}},
    {"editor", {"common"}},   {"launcher", {"common", "reminder"}},
};

// The files that join a program's logic to the platform.
const std::set<std::string> kJoiners = {"shell/main.cpp", "editor/main.cpp", "launcher/main.cpp"};

std::string roomOf(const std::string& path) {
  return path.substr(0, path.find('/'));
}

// The unit of a file: its path without the extension, so that a header and its source file
// are one node of the graph.
std::string unitOf(const std::string& path) {
  return path.substr(0, path.rfind('.'));
}

struct Tree {
  // Each source file (relative path) and the project files it includes.
  std::map<std::string, std::vector<std::string>> includes;
};

Tree readTree() {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file()) continue;
    if (path.extension() != ".h" && path.extension() != ".cpp") continue;
    std::string relative = fs::relative(path, kSource).generic_string();
    if (relative.rfind("build", 0) == 0 || relative[0] == '.') continue;
    std::ifstream in(path);
    std::string line;
    auto& found = tree.includes[relative];
    while (std::getline(in, line)) {
      if (line.rfind("#include \"", 0) != 0) continue;
      const size_t end = line.find('"', 10);
      if (end != std::string::npos) found.push_back(line.substr(10, end - 10));
    }
  }
  return tree;
}

TEST(Rooms, EachRoomIncludesOnlyWhereItsArrowsPoint) {
  const Tree tree = readTree();
  ASSERT_GT(tree.includes.size(), 50u) << "the sources were not found under " << kSource;
  for (const auto& [file, included] : tree.includes) {
    const std::string room = roomOf(file);
    auto arrows = kArrows.find(room);
    if (arrows == kArrows.end()) continue;  // tests and benchmarks may include any room
    for (const auto& header : included) {
      const std::string target = roomOf(header);
      if (target == room || arrows->second.count(target) > 0) continue;
      if (target == "platform" && kJoiners.count(file) > 0) continue;
      ADD_FAILURE() << file << " includes " << header << ": " << room << " may not include "
                    << target;
    }
  }
}

TEST(Rooms, NoUnitReachesItselfThroughWhatItIncludes) {
  const Tree tree = readTree();
  std::map<std::string, std::set<std::string>> edges;
  for (const auto& [file, included] : tree.includes) {
    for (const auto& header : included) {
      if (unitOf(header) != unitOf(file)) edges[unitOf(file)].insert(unitOf(header));
    }
  }
  // Depth-first search; a unit met again while it is still on the path closes a cycle.
  std::map<std::string, int> state;  // 1: on the path, 2: done
  std::vector<std::string> path;
  std::set<std::string> reported;
  std::function<void(const std::string&)> visit = [&](const std::string& unit) {
    state[unit] = 1;
    path.push_back(unit);
    for (const auto& next : edges[unit]) {
      if (state[next] == 1) {
        std::string cycle;
        for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at) {
          cycle += *at + " -> ";
        }
        if (reported.insert(cycle).second) ADD_FAILURE() << "include cycle: " << cycle << next;
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[unit] = 2;
  };
  for (const auto& [unit, targets] : edges) {
    if (state[unit] == 0) visit(unit);
  }
}

}  // namespace
}  // namespace orbloft
