// The command line that each program of the system reads: --help and --version are answered
// on standard output, an unknown option or a word too many is refused on standard error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/exit_status.h"

namespace orbloft {

struct CommandLine {
  enum class Ask { kRun, kHelp, kVersion, kWrong };
  Ask ask = Ask::kRun;
  std::vector<std::string> words;  // the arguments that are not options, for kRun
  std::string wrong;               // for kWrong: what is wrong, naming the argument
};

// Reads the arguments after the program's name, in order: the first --help (-h) or
// --version, or an option that is not known, decides; "--" ends the options; at most
// `mostWords` arguments may be words that are not options.
CommandLine readCommandLine(const std::vector<std::string>& arguments, size_t mostWords);

// The same for main's arguments.
CommandLine readCommandLine(int argc, char** argv, size_t mostWords);

// Answers what the command line asks of `program`, a run apart: its usage text or its
// version on standard output (status 0), or what is wrong on standard error (status 2).
// Nothing when the program is to run.
std::optional<int> answerCommandLine(const CommandLine& line, std::string_view program,
                                     std::string_view usage);

// Says on standard error what is wrong with the command line and where help is; returns
// the exit status for it.
int refuseCommandLine(std::string_view program, std::string_view wrong);

// Whether standard input and output are a terminal; when not, says so on standard error
// for `program`.
bool onTerminal(std::string_view program);

}  // namespace orbloft
