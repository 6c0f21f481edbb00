#include "editor/help_file.h"

#include "common/utf8.h"
#include "editor/own_documents.h"
#include "editor/questions.h"

namespace orbloft {

namespace {

// A help document is in neither the current directory nor the installed data directory.
inline constexpr std::string_view kHelpMissing =
    "Help file not found; orbloft init copies it here.  Press ";

// The line from its `first` character (1-based) on.
std::string from(const std::string& line, size_t first) {
  return std::string(afterCharacters(line, first - 1));
}

}  // namespace

std::vector<HelpTopic> parseHelp(const std::vector<std::string>& lines) {
  std::vector<HelpTopic> topics;
  int kept = 0;
  size_t next = 0;
  while (next < lines.size() && static_cast<int>(topics.size()) < kMostHelpTopics &&
         kept < kMostHelpLines) {
    HelpTopic topic;
    topic.title = from(lines[next++], 5);
    ++kept;
    ++next;  // the line under the title is never shown
    while (next < lines.size()) {
      const std::string& line = lines[next++];
      if (line.size() <= 3) break;
      if (kept == kMostHelpLines) continue;
      topic.lines.push_back(from(line, 4));
      ++kept;
    }
    topics.push_back(std::move(topic));
  }
  return topics;
}

Ending loadHelp(EditorState& state, Platform& platform) {
  state.helpLoaded = true;
  auto lines = readOwnDocument(state, platform.files, kHelpFileName);
  if (!lines) {
    platform.speaker.beep();
    const std::string message = std::string(kHelpMissing) + enterToContinue();
    const Ending seen =
        showMessage(state, platform, message, textWidth(message) + 2, kPlainColours);
    if (seen == Ending::kExitKey) return seen;
    state.helpMissing = true;
    return Ending::kDone;
  }
  state.help = parseHelp(*lines);
  return Ending::kDone;
}

}  // namespace orbloft
