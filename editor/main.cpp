// K_EDIT, the menu editor.
#include "common/command_line.h"
#include "common/shipped_files.h"
#include "editor/editor.h"
#include "platform/run_program.h"
#include "platform/system_commands.h"

namespace {

constexpr const char* kProgram = "K_EDIT";

constexpr const char* kUsage =
    "usage: K_EDIT            edit the ORB*LOFT menus of the current directory\n"
    "       K_EDIT --help     show this text\n"
    "       K_EDIT --version  show the version\n"
    "\n"
    "K_EDIT lays out the menus (K_MAIN.DAT and the other K_name.DAT files), writes the\n"
    "batch files their entries run, and sets the colours and the place of the menu.\n"
    "F1 shows its help; F10 asks whether to save what was changed, then ends it, and so\n"
    "does Ctrl-\\ at any screen.\n"
    "\n"
    "Exit status: 0 when it was ended with F10 or Ctrl-\\; 70 on a fatal error (no\n"
    "terminal, a terminal it cannot draw on); 2 for a wrong command line; 128+N when it\n"
    "was ended by signal N.\n";

}  // namespace

// The exit status comes either from the command line, before runOnTerminal is reached, or from the
// editor's run; main adds none of its own.
int main(int argc, char** argv) {
  orbloft::CommandLine line = orbloft::readCommandLine(argc, argv, 0);
  if (auto status = orbloft::answerCommandLine(line, kProgram, kUsage)) return *status;
  // The installed help and examples are in $ORBLOFT_DATA, else beside the program; batch
  // files are written in the form the locale's shell reads.
  const orbloft::EditorSurroundings surroundings{
      orbloft::shippedFilesDirectory(orbloft::ownDirectory()), [] {
        // encodingToWrite asks for this form when a batch file is saved, so it is not fixed at
        // start. With kUtf8, a batch file read as CP437 is written in UTF-8; with kCp437 it keeps
        // its own form. A menu keeps its own either way.
        return orbloft::localeCharacterSetIsUtf8() ? orbloft::Encoding::kUtf8
                                                   : orbloft::Encoding::kCp437;
      }};
  // The lambda holds surroundings by reference; that local of main lives until the run has
  // returned its status.
  return orbloft::runOnTerminal(kProgram, [&](orbloft::Platform& platform) {
    return orbloft::runEditorIn(platform, surroundings);
  });
}
