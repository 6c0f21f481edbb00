#include "editor/batch_files.h"

#include <vector>

#include "editor/editor_screen.h"
#include "editor/names.h"
#include "editor/new_files.h"
#include "editor/questions.h"
#include "editor/unshown_lines.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kBatchSaveQuestion =
    "Do you want to save changes made to the above .BAT file (Y/N)?";
inline constexpr int kBatchSaveCursor = 64;
// The same when another program has changed the file since it was opened.
inline constexpr std::string_view kBatchOverQuestion =
    "Do you want to save changes made to the above .BAT file over it (Y/N)?";
inline constexpr int kBatchOverCursor = 72;
inline constexpr std::string_view kBatchExtension = ".BAT";
// Why a batch file too large to be read whole is not saved.
inline constexpr std::string_view kKeptAsItIs = " is too large to open; it is kept as it is";

// The form a batch file is written in: UTF-8 where the system's shell reads scripts in
// UTF-8, lines read unchanged as they were; elsewhere the file's own form, as it was read.
Encoding scriptEncoding(const EditorState& state) {
  if (state.surroundings.scriptForm != Encoding::kUtf8 ||
      state.batchEncoding.form == Encoding::kUtf8) {
    return state.batchEncoding;
  }
  return Encoding{Encoding::kUtf8};
}

}  // namespace

void enterBatchNameMode(EditorState& state, Platform& platform) {
  state.mode = Mode::kBatchName;
  showFieldPlainly(state, platform.screen);
  writeEntryPrompt(state, platform.screen);
  writeMenuName(state, platform.screen, false);
  writeBatchName(state, platform.screen, true);
}

void takeBatchName(EditorState& state, Platform& platform) {
  std::string name = batchNameOf(state.entry);
  if (state.batchChanged && !offerBatchSave(state, platform)) {
    enterBatchNameMode(state, platform);
    return;
  }
  writeEntryPrompt(state, platform.screen);
  state.batchName = name;
  writeBatchName(state, platform.screen, true);
  openBatchFile(state, platform);
}

void openBatchFile(EditorState& state, Platform& platform) {
  state.batchFile = state.batchName + std::string(kBatchExtension);
  // Taken before the file is read, as for a menu.
  state.batchIdentity = platform.files.identity(state.batchFile);
  auto file = platform.files.read(state.batchFile, ReadLimits{});
  writeReasonRow(state, platform.screen, "");
  // One too large to be read whole is begun afresh like a missing one, but kept.
  state.batchFileKept = file && file->cut;
  state.batchEncoding =
      file && !file->cut ? std::move(file->encoding) : Encoding{Encoding::kCp437, true};
  if (!file || file->cut) {
    beginNewBatchFile(state, platform);
    return;
  }
  state.batchChanged = false;
  state.batchTried = true;
  auto notice = unshownNotice(unshownIn(file->lines, Half::kBatch), Half::kBatch,
                              fileNameShown(platform.files, state.batchFile));
  state.table.loadFile(Half::kBatch, std::move(file->lines));
  drawRows(state, platform.screen, Half::kBatch, 0, kLastShownRow);
  if (notice) writeReasonRow(state, platform.screen, *notice);
}

bool offerBatchSave(EditorState& state, Platform& platform) {
  if (!askToSave(state, platform, state.batchFile, state.batchIdentity,
                 {kBatchSaveQuestion, kBatchSaveCursor}, {kBatchOverQuestion, kBatchOverCursor})) {
    return true;
  }
  return saveBatchFile(state, platform);
}

bool saveBatchFile(EditorState& state, Platform& platform) {
  if (state.batchFile.empty()) return true;
  if (state.batchFileKept) {
    reportSaveFailure(state, platform, state.batchFile,
                      fileNameShown(platform.files, state.batchFile) + std::string(kKeptAsItIs));
    return false;
  }
  state.batchChanged = false;
  // Blank lines are left out, and the others close up.
  std::vector<std::string> lines;
  for (auto& line : state.table.linesOf(Half::kBatch)) {
    if (!blankLine(line, Half::kBatch)) lines.push_back(std::move(line));
  }
  FileResult written = platform.files.rewrite(state.batchFile, lines, scriptEncoding(state));
  if (!written) {
    // The lines are still only in the table: the next chance to save them must come.
    state.batchChanged = true;
    reportSaveFailure(state, platform, state.batchFile, written.error);
    return false;
  }
  state.batchIdentity = platform.files.identity(state.batchFile);
  return true;
}

}  // namespace orbloft
