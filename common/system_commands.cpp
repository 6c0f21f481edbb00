/*
 * Runs other programs while this one waits: a command line in run(), or the user's own shell in
 * interactive(). commandArguments() turns a line into an argument list, and runToCompletion()
 * forks, starts it in the directory of `files` and waits. Both callers release the terminal before
 * that and reclaim it after. The environment changed for the user's shell is put back once that
 * shell has ended.
 */
#include "common/system_commands.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/child_job.h"
#include "common/dos_name.h"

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
// says, as well as by exit and Ctrl-D: written into a private temporary directory.
struct ExitAlias {
  fs::path directory;
  ExitAlias() {
    std::string pattern = (fs::temp_directory_path() / "orbloft-XXXXXX").string();
    // mkdtemp() fills in the X's in place; when it fails, `directory` stays empty and the shell
    // starts without EXIT.
    if (::mkdtemp(pattern.data()) != nullptr) directory = pattern;
  }
  ~ExitAlias() {
    std::error_code error;
    if (!directory.empty()) fs::remove_all(directory, error);
  }
  // Writes `name` in the directory with the lines that source `original` and add EXIT.
  std::string write(const std::string& name, const std::string& original) const {
    fs::path file = directory / name;
    std::string lines;
    if (!original.empty()) lines = "[ -r \"" + original + "\" ] && . \"" + original + "\"\n";
    // The alias follows the user's own file, which could otherwise redefine it.
    lines += "alias EXIT=exit\n";
    if (std::FILE* out = std::fopen(file.c_str(), "w")) {
      std::fputs(lines.c_str(), out);
      std::fclose(out);
    }
    return file.string();
  }
};

}  // namespace

std::string cleanCommandLine(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c != '\r') out += c;
  }
  // A line of blanks only ends up empty, as npos + 1 is 0.
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

std::vector<std::string> commandArguments(std::string_view line, const Files& files) {
  std::string clean = cleanCommandLine(line);
  std::vector<std::string> parts = words(clean);
  if (parts.empty()) return {};
  if (auto script = files.find(parts[0] + ".BAT")) {
    // Batch files are written with CR LF line ends, which /bin/sh would take as part of
    // each command: the script runs from its lines.
    std::vector<std::string> arguments{"/bin/sh"};
    auto lines = files.readLines(parts[0] + ".BAT");
    constexpr size_t kLongestArgument = 100000;
    std::string body;
    for (const auto& scriptLine : lines.value_or(std::vector<std::string>{}))
      body += scriptLine + "\n";
    // Linux takes at most 128 KiB in one argument; a longer script, or one whose lines could not
    // be read, runs from its file.
    if (lines && body.size() < kLongestArgument) {
      // After the script, sh -c takes $0 and then $1 and on: "BACKUP A B" gives $0 BACKUP, $1 A
      // and $2 B.
      arguments.insert(arguments.end(), {"-c", body, parts[0]});
    } else {
      arguments.push_back(script->string());
    }
    arguments.insert(arguments.end(), parts.begin() + 1, parts.end());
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
  // The shell gets the line whole, so quotes, pipes and redirections work.
  return {"/bin/sh", "-c", clean};
}

int runToCompletion(const std::vector<std::string>& arguments, const Files& files) {
  if (arguments.empty()) return 0;
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  ChildJob job;
  pid_t child = ::fork();
  if (child == 0) {
    job.enterInChild();
    // Ignored signals and the signal mask survive execv(), so both are reset, or the command could
    // not be interrupted.
    for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Only the child changes directory. _exit() leaves the parent's exit handlers and unwritten
    // stdio buffers alone; 127 is the shell's status for a command not found.
    if (::chdir(files.directory().c_str()) != 0) ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = child > 0 ? job.wait(child) : -1;
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  return status;
}

fs::path ownDirectory() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

void putOwnDirectoryFirstOnPath() {
  fs::path own = ownDirectory();
  if (own.empty()) return;
  std::string path = own.string();
  // No colon is added for an empty PATH, since an empty entry would mean the current directory.
  if (const char* old = std::getenv("PATH"); old != nullptr && *old != '\0') {
    path += ':';
    path += old;
  }
  ::setenv("PATH", path.c_str(), 1);
}

void SystemCommands::run(std::string_view commandLine) {
  std::vector<std::string> arguments = commandArguments(commandLine, files_);
  if (arguments.empty()) return;
  terminal_.release();
  runToCompletion(arguments, files_);
  terminal_.reclaim();
}

void SystemCommands::interactive() {
  const char* configured = std::getenv("SHELL");
  std::string shell = configured != nullptr && *configured != '\0' ? configured : "/bin/sh";
  std::string name = fs::path(shell).filename().string();
  std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  // Must live until the shell has ended, as its destructor deletes the start-up files.
  ExitAlias alias;
  std::vector<std::string> arguments{shell};
  // Each kind of shell is given EXIT in the way it reads a start-up file of its own.
  std::string oldEnv = std::getenv("ENV") != nullptr ? std::getenv("ENV") : "";
  std::string oldZdotdir = std::getenv("ZDOTDIR") != nullptr ? std::getenv("ZDOTDIR") : "";
  if (!alias.directory.empty()) {
    if (name == "bash") {
      // --rcfile takes the place of ~/.bashrc, so the written file reads that one first.
      arguments = {shell, "--rcfile", alias.write("bashrc", home + "/.bashrc"), "-i"};
    } else if (name == "zsh") {
      alias.write(".zshrc", (oldZdotdir.empty() ? home : oldZdotdir) + "/.zshrc");
      ::setenv("ZDOTDIR", alias.directory.c_str(), 1);
    } else if (name == "sh" || name == "dash" || name == "ksh" || name == "mksh") {
      ::setenv("ENV", alias.write("shrc", oldEnv).c_str(), 1);
      // These shells read the file named by ENV only when interactive.
      arguments.push_back("-i");
    } else if (name == "fish") {
      arguments = {shell, "--init-command", "alias EXIT=exit"};
    }
  }
  terminal_.release();
  runToCompletion(arguments, files_);
  terminal_.reclaim();
  // Without this, later commands would inherit a path into the deleted directory. An empty saved
  // value stands for a variable that was not set.
  auto restore = [](const char* variable, const std::string& value) {
    if (value.empty()) {
      ::unsetenv(variable);
    } else {
      ::setenv(variable, value.c_str(), 1);
    }
  };
  restore("ENV", oldEnv);
  restore("ZDOTDIR", oldZdotdir);
}

}  // namespace orbloft
