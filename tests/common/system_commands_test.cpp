/*
 * Checks how a typed command line becomes an argument list for /bin/sh, then runs such lists and
 * looks at the status and the file they leave.
 */
#include "common/system_commands.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/harness/test_rig.h"

namespace orbloft {
namespace {

using Arguments = std::vector<std::string>;

// A batch file is found whatever the case of its name; its text, without the CRs, becomes the
// script, followed by the typed name as $0 and the words after it as $1 and on. Other lines go to
// the shell whole.
TEST(SystemCommands, CommandLinesResolveToBatchFilesOrTheShell) {
  test::TestRig rig;
  rig.writeBytes("games.bat", "echo one\r\necho two\r\n");
  struct Case {
    std::string line;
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
  rig.writeBytes("WRITE.BAT", "printf '%s' \"$1\" > made.txt\r\necho done >> made.txt\r\n");
  int status = runToCompletion(commandArguments("WRITE hello", rig.files), rig.files);
  // The status is in the form wait gives, so the exit code has to be taken out with WEXITSTATUS.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(rig.readBytes("made.txt"), "hellodone\n");
  // What the command says of itself is its business; the status comes back.
  status = runToCompletion(commandArguments("exit 3", rig.files), rig.files);
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

}  // namespace
}  // namespace orbloft
