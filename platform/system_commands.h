// The real command processor: command lines run by /bin/sh, batch files of the working
// directory found by name, and the user's own shell for interactive use.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/command.h"
#include "common/files.h"
#include "common/minute_watch.h"
#include "common/printable_text.h"
#include "common/terminal.h"

namespace orbloft {

// A text (UTF-8, as the programs hold it) in the form the system's shell reads: UTF-8, or
// CP437 under another locale. A text that CP437 cannot hold goes in UTF-8, so that every
// character reaches the shell as it was written, never another in its place.
std::string shellText(std::string_view text, Encoding::Form shellForm);

// What runs for a command line: a WORD.BAT of the working directory (found without regard
// to case) as a /bin/sh script, with the rest of the line's words as its arguments;
// anything else as `/bin/sh -c LINE`. Empty for a line with nothing to run. The line is
// UTF-8, as the programs hold every text; the shell gets it in `shellForm` (shellText), a
// batch file's lines as the file holds them.
std::vector<std::string> commandArguments(std::string_view line, const Files& files,
                                          Encoding::Form shellForm);
// The same in the form of the locale's character set (localeCharacterSetIsUtf8).
std::vector<std::string> commandArguments(std::string_view line, const Files& files);

// Runs the arguments in the files' directory and waits for them, leaving Ctrl-C and
// Ctrl-\ to the child. Returns the wait status, or -1 when the program could not start.
int runToCompletion(const std::vector<std::string>& arguments, const Files& files);
// The same with the environment given ("NAME=value" entries) in place of ours, and the
// watch called at each change of minute while the program runs, when there is one; the
// descriptor `handedOver`, when there is one, is the one the program inherits of those
// closed on exec.
int runToCompletion(const std::vector<std::string>& arguments, const Files& files,
                    const std::vector<std::string>& environment, MinuteWatch* watch = nullptr,
                    int handedOver = -1);

// The directory of the running program (where K, K_EDIT and orbloft are); empty when it
// cannot be told.
std::filesystem::path ownDirectory();

// The search path with `own` first: before `path`, or before the system's default path
// when `path` is unset or empty, so that the usual commands are still found.
std::string searchPathWithOwnDirectory(const std::filesystem::path& own, const char* path);

// Puts the directory of the running program first on PATH, so that every child finds
// K, K_EDIT and orbloft.
void putOwnDirectoryFirstOnPath();

class SystemCommands : public CommandProcessor {
 public:
  SystemCommands(Terminal& terminal, const Files& files) : terminal_(terminal), files_(files) {}

  void run(std::string_view commandLine) override;
  void interactive() override;

 private:
  Terminal& terminal_;
  const Files& files_;
};

}  // namespace orbloft
