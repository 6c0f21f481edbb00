/*
 * Turns a program's arguments into either the words to run with or one answer that ends the run.
 * Reading prints nothing and only fills in a CommandLine; answerCommandLine then prints what it
 * asks for and gives the exit status, or gives nothing when the program is to go on.
 */
#include "common/command_line.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "common/printable_text.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kUnknownOption = "unknown option ";
inline constexpr std::string_view kWordTooMany = "unexpected argument ";
inline constexpr std::string_view kNoTerminal = "needs a terminal to run in";

// The answer of a command line that asks for `ask`, with what is wrong, if anything.
CommandLine asking(CommandLine::Ask ask, std::string wrong = "") {
  // Starts from a new line, so words read before the deciding argument are not handed on.
  CommandLine line;
  line.ask = ask;
  line.wrong = std::move(wrong);
  return line;
}

// The argument, quoted as a message names it.
std::string quoted(std::string_view argument) {
  return "\"" + std::string(argument) + "\"";
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments, size_t mostWords) {
  CommandLine line;
  bool options = true;
  for (const std::string& argument : arguments) {
    // Only the first "--" is swallowed; a second one, or a --help after it, counts as a word.
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "--help" || argument == "-h")) {
      return asking(CommandLine::Ask::kHelp);
    } else if (options && argument == "--version") {
      return asking(CommandLine::Ask::kVersion);
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      // A lone "-" does not get here: it is one character long and falls through to the words.
      return asking(CommandLine::Ask::kWrong, std::string(kUnknownOption) + quoted(argument));
    } else if (line.words.size() == mostWords) {
      // The count is checked before the word is added: with mostWords 1, "a b --help" is refused
      // at b and --help is never reached.
      return asking(CommandLine::Ask::kWrong, std::string(kWordTooMany) + quoted(argument));
    } else {
      line.words.push_back(argument);
    }
  }
  return line;
}

CommandLine readCommandLine(int argc, char** argv, size_t mostWords) {
  // With argc 0 there is no program name to skip, and the range is empty.
  return readCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
                         mostWords);
}

std::optional<int> answerCommandLine(const CommandLine& line, std::string_view program,
                                     std::string_view usage) {
  switch (line.ask) {
    case CommandLine::Ask::kRun:
      return std::nullopt;
    case CommandLine::Ask::kHelp:
      std::fwrite(usage.data(), 1, usage.size(), stdout);
      return 0;
    case CommandLine::Ask::kVersion:
      // A string_view need not end in a null, so its length is passed along.
      std::printf("%.*s (ORB*LOFT) %s\n", static_cast<int>(program.size()), program.data(),
                  ORBLOFT_VERSION);
      return 0;
    case CommandLine::Ask::kWrong:
      return refuseCommandLine(program, line.wrong);
  }
  return std::nullopt;
}

int refuseCommandLine(std::string_view program, std::string_view wrong) {
  const int p = static_cast<int>(program.size());
  // What is wrong quotes the argument as it was given.
  const std::string shown = printableText(wrong);
  std::fprintf(stderr, "%.*s: %s\nTry \"%.*s --help\" for more information.\n", p, program.data(),
               shown.c_str(), p, program.data());
  return kWrongCommandLine;
}

bool onTerminal(std::string_view program) {
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) return true;
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
               static_cast<int>(kNoTerminal.size()), kNoTerminal.data());
  return false;
}

}  // namespace orbloft
