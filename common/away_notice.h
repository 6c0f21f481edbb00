// How an announcement reaches the user while another program has the terminal, where no
// alert box can be drawn: the terminal's bell, and the notification command the user named
// in ORBLOFT_NOTIFY.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbloft {

// The environment variable that names the notification command.
inline constexpr const char* kNotifyVariable = "ORBLOFT_NOTIFY";

// The environment variable in which the launcher gives the K it starts the journal lines
// of what it announced while its commands ran, one line after another, each ended by a
// line feed. K takes them out of its environment at start, so that no command inherits
// them.
inline constexpr const char* kAnnouncedVariable = "ORBLOFT_ANNOUNCED";

// The lines as the variable holds them.
inline std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}
inline std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

class AwayNotice {
 public:
  virtual ~AwayNotice() = default;
  // Writes the bell `times` times to the terminal, and nothing else.
  virtual void ringBell(int times) = 0;
  // Starts the notification command, where the user set one, with the title and the text
  // after its own arguments, and returns at once: nothing waits for it. Returns the line
  // that tells the user, once, that the command could not be started; empty otherwise.
  virtual std::string notify(std::string_view title, std::string_view text) = 0;
};

// Where nothing can reach the user: tests, and programs without a terminal.
class NoAwayNotice : public AwayNotice {
 public:
  void ringBell(int) override {}
  std::string notify(std::string_view, std::string_view) override { return ""; }
};

}  // namespace orbloft
