/*
 * Command lines are turned into argument vectors, run to their end in a rig's directory, and
 * judged by their wait status and the files they leave. The tests first check commandArguments
 * alone, then pass its result on to runToCompletion, and lastly have the editor write the batch
 * file that is run. The shell, locale and search path come from the process environment, so a test
 * sets its variables before the call that depends on them.
 */
#include "platform/system_commands.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "editor/editor.h"
#include "tests/harness/environment_variable.h"
#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

using Arguments = std::vector<std::string>;

// A batch file is found whatever the case of the typed name, and its text becomes the script for
// sh -c. A name with a directory in it, such as ../GAMES, goes to the shell as typed though
// games.bat exists, and a blank or empty line gives no arguments at all.
TEST(SystemCommands, CommandLinesResolveToBatchFilesOrTheShell) {
  test::TestRig rig;
  rig.writeBytes("games.bat", "echo one\r\necho two\r\n");
  struct Case {
    std::string line;
    // After the script, sh -c takes the next argument as $0 and the rest as $1 onwards, so "games
    // x y" runs with $0 "games", $1 "x" and $2 "y".
    Arguments arguments;
  } const cases[] = {
      {"GAMES   ", {"/bin/sh", "-c", "echo one\necho two\n", "GAMES"}},
      {"games x y\r", {"/bin/sh", "-c", "echo one\necho two\n", "games", "x", "y"}},
      {"DATE    ", {"/bin/sh", "-c", "DATE"}},
      {"ls -l | wc\r\n", {"/bin/sh", "-c", "ls -l | wc\n"}},
      {"k_edit  ", {"/bin/sh", "-c", "K_EDIT"}},
      {"Orbloft --help", {"/bin/sh", "-c", "orbloft --help"}},
      {"../GAMES", {"/bin/sh", "-c", "../GAMES"}},
      {"        ", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(commandArguments(c.line, rig.files), c.arguments) << c.line;
}

TEST(SystemCommands, ABatchFileWithCrLfLinesRunsInTheWorkingDirectory) {
  test::TestRig rig;
  // A carriage return left in the script would become part of the file name made.txt. printf
  // writes no line end, so "hello" and "done" meet on one line. The relative name, read back
  // through the rig, shows which directory the command ran in.
  rig.writeBytes("WRITE.BAT", "printf '%s' \"$1\" > made.txt\r\necho done >> made.txt\r\n");
  int status = runToCompletion(commandArguments("WRITE hello", rig.files), rig.files);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(rig.readBytes("made.txt"), "hellodone\n");
  // What the command says of itself is its business; the status comes back.
  status = runToCompletion(commandArguments("exit 3", rig.files), rig.files);
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

using test::EnvironmentVariable;

// The "(unset)" text keeps a variable that is missing apart from one that is empty.
std::string valueOf(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "(unset)";
}

// The interactive command processor is given EXIT through its own start-up file, named in
// the child's environment; ours is never changed.
TEST(SystemCommands, TheCommandProcessorGetsExitInItsOwnEnvironment) {
  struct Case {
    const char* shell;  // the name decides how the shell is given its start-up file
    std::string seen;   // what the shell found: its arguments and start-up file
  } const cases[] = {
      {"sh", "args: -i\nENV file:\n[ -r \"/home/env\" ] && . \"/home/env\"\nalias EXIT=exit\n"},
      {"zsh",
       "args:\nZDOTDIR file:\n[ -r \"/home/zdot/.zshrc\" ] && . \"/home/zdot/.zshrc\"\n"
       "alias EXIT=exit\n"},
      {"bash", "args: --rcfile bashrc -i\n"},
  };
  for (const auto& c : cases) {
    test::TestRig rig;
    // A stand-in for the shell that notes what it was given.
    const auto shell = rig.dir.path() / c.shell;
    rig.writeBytes(c.shell,
                   "#!/bin/sh\n"
                   "{ printf 'args:'; for a; do printf ' %s' \"${a##*/}\"; done; echo\n"
                   "  [ -n \"$ENV\" ] && { echo 'ENV file:'; cat \"$ENV\"; }\n"
                   "  [ -n \"$ZDOTDIR\" ] && { echo 'ZDOTDIR file:'; cat \"$ZDOTDIR/.zshrc\"; }\n"
                   "} > seen.txt\n");
    std::filesystem::permissions(shell, std::filesystem::perms::owner_all);
    EnvironmentVariable named("SHELL", shell.c_str());
    EnvironmentVariable env("ENV", "/home/env");
    EnvironmentVariable zdotdir("ZDOTDIR", c.shell == std::string("zsh") ? "/home/zdot" : nullptr);
    EnvironmentVariable home("HOME", "/home");
    // ENV was set for every case just above. Left in place, it could add an "ENV file:" section
    // that the zsh and bash cases don't expect.
    if (c.shell != std::string("sh")) ::unsetenv("ENV");
    SystemCommands commands(rig.terminal, rig.files);
    commands.interactive();
    EXPECT_EQ(rig.readBytes("seen.txt"), c.seen) << c.shell;
    EXPECT_EQ(rig.terminal.releases(), 1) << c.shell;
    EXPECT_EQ(rig.terminal.reclaims(), 1) << c.shell;
    // Our own environment is as it was.
    EXPECT_EQ(valueOf("ENV"), c.shell == std::string("sh") ? "/home/env" : "(unset)") << c.shell;
    EXPECT_EQ(valueOf("ZDOTDIR"), c.shell == std::string("zsh") ? "/home/zdot" : "(unset)")
        << c.shell;
  }
}

// Whether `program` is an executable in one of the directories of the search path.
bool foundOn(const std::string& path, const std::string& program) {
  std::stringstream directories(path);
  std::string directory;
  // With "/usr/bin:/bin" and "ls", this tries /usr/bin/ls and then /bin/ls.
  while (std::getline(directories, directory, ':')) {
    if (::access((directory + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

TEST(SystemCommands, TheProgramsDirectoryComesFirstOnTheSearchPath) {
  EXPECT_EQ(searchPathWithOwnDirectory("/opt/orbloft/bin", "/usr/bin:/bin"),
            "/opt/orbloft/bin:/usr/bin:/bin");
  // An empty directory adds no leading colon, since an empty entry on a search path means the
  // current directory.
  EXPECT_EQ(searchPathWithOwnDirectory("", "/usr/bin"), "/usr/bin");
  // With no PATH, the system's default path follows, so that the usual commands are found.
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    std::string path = searchPathWithOwnDirectory("/opt/orbloft/bin", unset);
    // The 17 characters are the 16 of the directory and its colon.
    EXPECT_EQ(path.substr(0, 17), "/opt/orbloft/bin:") << path;
    EXPECT_TRUE(foundOn(path, "ls")) << path;
    EXPECT_TRUE(foundOn(path, "sh")) << path;
  }
}

TEST(SystemCommands, ACommandLineReachesTheShellInTheLocalesForm) {
  test::TestRig rig;
  // The script's own bytes reach the shell unchanged in either form; only what is typed on the
  // command line is converted. Under CP437 the same letter is therefore C3 A9 in the script and 82
  // in $1.
  rig.writeBytes("GREET.BAT", "echo \xC3\xA9 \"$1\"\r\n");
  struct Case {
    const char* what;
    std::string line;  // UTF-8, as the programs hold a menu entry or K_BAT.BAT line
    Encoding::Form shellForm;
    Arguments arguments;
  } const cases[] = {
      {"UTF-8", "echo Caf\xC3\xA9", Encoding::kUtf8, {"/bin/sh", "-c", "echo Caf\xC3\xA9"}},
      {"another", "echo Caf\xC3\xA9", Encoding::kCp437, {"/bin/sh", "-c", "echo Caf\x82"}},
      {"what CP437 lacks goes as written under another, never as ?",
       "touch \xE2\x82\xAC \xD0\xAF",
       Encoding::kCp437,
       {"/bin/sh", "-c", "touch \xE2\x82\xAC \xD0\xAF"}},
      {"the euro under UTF-8",
       "echo \xC3\xA9\xE2\x82\xAC\xC3\xBC",
       Encoding::kUtf8,
       {"/bin/sh", "-c", "echo \xC3\xA9\xE2\x82\xAC\xC3\xBC"}},
      {"a batch file's arguments under UTF-8",
       "GREET n\xC3\xA9",
       Encoding::kUtf8,
       {"/bin/sh", "-c", "echo \xC3\xA9 \"$1\"\n", "GREET", "n\xC3\xA9"}},
      {"a batch file's arguments under another",
       "GREET n\xC3\xA9",
       Encoding::kCp437,
       {"/bin/sh", "-c", "echo \xC3\xA9 \"$1\"\n", "GREET", "n\x82"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandArguments(c.line, rig.files, c.shellForm), c.arguments) << c.what;
  }
}

TEST(SystemCommands, TheLocalesCharacterSetTellsTheFormOfScripts) {
  // The name is copied because a later setlocale call may overwrite the string it returned. A null
  // locale only asks and changes nothing.
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  struct Case {
    const char* locale;
    bool utf8;
  } const cases[] = {{"C.UTF-8", true}, {"C", false}, {"POSIX", false}};
  for (const auto& c : cases) {
    EnvironmentVariable all("LC_ALL", c.locale);
    EXPECT_EQ(localeCharacterSetIsUtf8(), c.utf8) << c.locale;
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before) << c.locale;  // left as it was
  }
}

// The letter is typed as the CP437 byte 82 and must come out of the shell as C3 A9. Batch text is
// not converted when it is run, so the editor has to have saved it as UTF-8 already.
TEST(SystemCommands, ABatchLineTheEditorWritesUnderAUtf8LocaleRunsAsTyped) {
  EnvironmentVariable all("LC_ALL", "C.UTF-8");
  test::TestRig rig;
  rig.writeLines("K_MAIN.DAT", {".MENU          ROW 5   COL 24      2   0     3   4     2   1"});
  // The keys are queued before the editor starts, and it takes them from the rig's terminal as it
  // runs.
  rig.terminal.keys({"F6"}).type("CAFE").keys({"Enter", "F7", "Right", "Right", "Right"});
  rig.terminal.type("echo Caf\x82 >OUT.TXT").keys({"Enter", "F10", "y"});
  // LC_ALL must already be set here, as this answer decides the form in which the editor saves
  // scripts.
  const Encoding::Form scripts = localeCharacterSetIsUtf8() ? Encoding::kUtf8 : Encoding::kCp437;
  EXPECT_EQ(runEditorIn(rig.platform, {std::nullopt, [scripts] { return scripts; }}), 0);
  int status = runToCompletion(commandArguments("CAFE", rig.files), rig.files,
                               {"LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"});
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(rig.readBytes("OUT.TXT"), "Caf\xC3\xA9\n");
}

}  // namespace
}  // namespace orbloft
