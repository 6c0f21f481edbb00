#include "platform/system_commands.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "common/dos_name.h"
#include "common/private_directory.h"
#include "platform/child_job.h"
#include "platform/child_process.h"

namespace orbloft {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < line.size()) {
    size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    out.emplace_back(line.substr(start, end - start));
    at = end;
  }
  return out;
}

// The start-up file that lets the user's shell be left by typing EXIT, as the screen
// says, as well as by exit and Ctrl-D: written into a private directory made where no one
// else can swap it for theirs, which the user's shell reads, and removed with it.
struct ExitAlias {
  std::string problem;
  std::optional<PrivateDirectory> directory =
      PrivateDirectory::make("orbloft-exit", privatePlacesOfEnvironment(), problem);
  // Writes `name` in the directory with the lines that source `original` and add EXIT;
  // returns its path.
  std::string write(const std::string& name, const std::string& original) const {
    std::string lines;
    if (!original.empty()) lines = "[ -r \"" + original + "\" ] && . \"" + original + "\"\n";
    lines += "alias EXIT=exit\n";
    directory->replace(name, lines);
    return (directory->path() / name).string();
  }
};

}  // namespace

std::string shellText(std::string_view text, Encoding::Form shellForm) {
  if (auto encoded = encodedLine(text, shellForm)) return *encoded;
  return std::string(text);
}

std::vector<std::string> commandArguments(std::string_view line, const Files& files) {
  return commandArguments(line, files,
                          localeCharacterSetIsUtf8() ? Encoding::kUtf8 : Encoding::kCp437);
}

std::vector<std::string> commandArguments(std::string_view line, const Files& files,
                                          Encoding::Form shellForm) {
  std::string clean = cleanCommandLine(line);
  std::vector<std::string> parts = words(clean);
  if (parts.empty()) return {};
  if (auto script = files.find(parts[0] + ".BAT")) {
    // Batch files are written with CR LF line ends, which /bin/sh would take as part of
    // each command: the script runs from its lines, as stored, since the shell reads them
    // as written. One too long for an argument runs from the file itself.
    std::vector<std::string> arguments{"/bin/sh"};
    constexpr size_t kLongestArgument = 100000;
    auto lines =
        files.read(parts[0] + ".BAT", ReadLimits{.bytes = kLongestArgument}, TextForm::kAsStored);
    std::string body;
    if (lines && !lines->cut) {
      for (const auto& scriptLine : lines->lines) body += scriptLine + "\n";
      arguments.insert(arguments.end(), {"-c", body, parts[0]});
    } else {
      arguments.push_back(script->string());
    }
    for (auto part = parts.begin() + 1; part != parts.end(); ++part) {
      arguments.push_back(shellText(*part, shellForm));
    }
    return arguments;
  }
  // The system's own programs answer to their names in any case, as on DOS.
  for (std::string_view program : {"K", "K_EDIT", "orbloft"}) {
    if (sameFileName(parts[0], program) && parts[0] != program) {
      size_t start = clean.find_first_not_of(" \t");
      clean.replace(start, parts[0].size(), program);
      break;
    }
  }
  return {"/bin/sh", "-c", shellText(clean, shellForm)};
}

int runToCompletion(const std::vector<std::string>& arguments, const Files& files) {
  return runToCompletion(arguments, files, currentEnvironment());
}

int runToCompletion(const std::vector<std::string>& arguments, const Files& files,
                    const std::vector<std::string>& environment, MinuteWatch* watch,
                    int handedOver) {
  if (arguments.empty()) return 0;
  std::vector<char*> argv = execArray(arguments);
  std::vector<char*> envp = execArray(environment);
  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  ChildJob job;
  const pid_t child = job.start(argv.data(), envp.data(), files.directory().c_str(), handedOver);
  int status = child > 0 ? job.wait(child, watch) : -1;
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  return status;
}

fs::path ownDirectory() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

std::string searchPathWithOwnDirectory(const fs::path& own, const char* path) {
  std::string searched = path != nullptr ? path : "";
  if (searched.empty()) {
    // No PATH of its own: the system's default path, as a login would set it.
    size_t length = ::confstr(_CS_PATH, nullptr, 0);
    std::string fallback(length, '\0');
    if (length > 0) ::confstr(_CS_PATH, fallback.data(), length);
    searched = fallback.c_str();
  }
  if (own.empty()) return searched;
  return searched.empty() ? own.string() : own.string() + ":" + searched;
}

void putOwnDirectoryFirstOnPath() {
  std::string path = searchPathWithOwnDirectory(ownDirectory(), std::getenv("PATH"));
  ::setenv("PATH", path.c_str(), 1);
}

void SystemCommands::run(std::string_view commandLine) {
  std::vector<std::string> arguments = commandArguments(commandLine, files_);
  if (arguments.empty()) return;
  terminal_.release();
  runToCompletion(arguments, files_, currentEnvironment(), minuteWatch());
  terminal_.reclaim();
}

void SystemCommands::interactive() {
  const char* configured = std::getenv("SHELL");
  std::string shell = configured != nullptr && *configured != '\0' ? configured : "/bin/sh";
  std::string name = fs::path(shell).filename().string();
  auto variable = [](const char* named) {
    const char* value = std::getenv(named);
    return std::string(value != nullptr ? value : "");
  };
  ExitAlias alias;
  std::vector<std::string> arguments{shell};
  // Each kind of shell is given EXIT in the way it reads a start-up file of its own; what
  // it needs in its environment is set in the child's, never in ours.
  std::vector<std::pair<std::string, std::string>> settings;
  if (alias.directory) {
    if (name == "bash") {
      arguments = {shell, "--rcfile", alias.write("bashrc", variable("HOME") + "/.bashrc"), "-i"};
    } else if (name == "zsh") {
      std::string zdotdir = variable("ZDOTDIR");
      alias.write(".zshrc", (zdotdir.empty() ? variable("HOME") : zdotdir) + "/.zshrc");
      settings.emplace_back("ZDOTDIR", alias.directory->path().string());
    } else if (name == "sh" || name == "dash" || name == "ksh" || name == "mksh") {
      settings.emplace_back("ENV", alias.write("shrc", variable("ENV")));
      arguments.push_back("-i");
    } else if (name == "fish") {
      arguments = {shell, "--init-command", "alias EXIT=exit"};
    }
  }
  std::vector<std::string> environment = environmentWith(settings);
  terminal_.release();
  runToCompletion(arguments, files_, environment, minuteWatch());
  terminal_.reclaim();
}

}  // namespace orbloft
