#include "editor/open_file.h"

#include <string>
#include <vector>

#include "common/menu_file.h"
#include "editor/help_file.h"
#include "editor/modes.h"
#include "editor/names.h"
#include "editor/questions.h"
#include "editor/unshown_lines.h"

namespace orbloft {

namespace {

// What a half's file is asked and told.
struct FileTexts {
  SaveQuestion asIs;  // the save question
  SaveQuestion over;  // the same when another program has changed the file since
  // Why a file too large to be read whole is not saved.
  std::string_view keptAsItIs;
};

inline constexpr FileTexts kMenuTexts{
    {"Do you want to save changes made to the above menu (Y/N)?", 59},
    {"Do you want to save changes made to the above menu over it (Y/N)?", 67},
    " is too large to be read whole: it is kept as it is",
};
inline constexpr FileTexts kBatchTexts{
    {"Do you want to save changes made to the above .BAT file (Y/N)?", 64},
    {"Do you want to save changes made to the above .BAT file over it (Y/N)?", 72},
    " is too large to open; it is kept as it is",
};
// Why a file that a Ctrl-Z ends before more data is not saved, in either half.
inline constexpr std::string_view kEndsEarly = " has data after a Ctrl-Z: it is kept as it is";

const FileTexts& textsOf(Half half) {
  return half == Half::kMenu ? kMenuTexts : kBatchTexts;
}

// Why the half's file, kept, is not saved.
std::string_view keptText(const OpenFile& file, Half half) {
  return file.endsEarly ? kEndsEarly : textsOf(half).keptAsItIs;
}

// The question whether a new file begins with the rows showing.
inline constexpr std::string_view kNewMenuQuestion =
    "Do you want to start the new menu with the text currently showing (Y/N)?";
inline constexpr std::string_view kNewFileQuestion =
    "Do you want to start the new file with the text currently showing (Y/N)?";
inline constexpr int kNewFileCursor = 74;

inline constexpr std::string_view kBatchExtension = ".BAT";
// The lines the editor reads of a menu file: all of them, within the bound of every reader.
inline constexpr int kMostMenuLines = static_cast<int>(ReadLimits{}.lines) - 1;

// A file as the editor reads it into a half: its lines (a menu's entry lines), the settings
// line of the MAIN menu, and whether it goes on past what was read.
struct Contents {
  std::vector<std::string> lines;
  std::optional<std::string> settings;
  bool cut = false;
  bool dataAfterEnd = false;  // cut at a Ctrl-Z with more data after it
  Encoding encoding;
};

// Reads the half's file; nothing when it cannot be read, and a MAIN menu file without a
// line, which has no settings line, counts as missing.
std::optional<Contents> readContents(const EditorState& state, const Files& files, Half half) {
  const OpenFile& file = state.file(half);
  if (half == Half::kMenu) {
    const bool isMain = state.isMainMenu();
    auto read = readMenuFile(files, file.name, isMain, kMostMenuLines);
    if (!read || (isMain && !read->settings)) return std::nullopt;
    return Contents{std::move(read->entries), std::move(read->settings), read->cut,
                    read->dataAfterEnd, std::move(read->encoding)};
  }
  auto read = files.read(file.fileName, ReadLimits{});
  if (!read) return std::nullopt;
  return Contents{std::move(read->lines), std::nullopt, read->cut, read->dataAfterEnd,
                  std::move(read->encoding)};
}

// The lines a save writes for the half.
std::vector<std::string> linesToWrite(EditorState& state, Half half) {
  FileRows& rows = state.file(half).rows;
  std::vector<std::string> lines;
  if (half == Half::kMenu) {
    if (state.isMainMenu()) lines.push_back(state.settings);
    for (int row = 0; row < kTableRows; ++row) rows.markKeyless(row);
    for (auto& line : rows.lines()) lines.push_back(std::move(line));
  } else {
    // Blank lines are left out, and the others close up.
    for (auto& line : rows.lines()) {
      if (!blankLine(line, Half::kBatch)) lines.push_back(std::move(line));
    }
  }
  return lines;
}

// A file begun empty: rows 0 to 18 blank, and nothing of the file shown before it in the
// rows off the screen, which a save would otherwise write into the new file unseen. A batch
// file's rows show in section 4.
void beginEmpty(EditorState& state, Half half) {
  FileRows& rows = state.file(half).rows;
  for (int row = 0; row < kShownRows; ++row) rows.blankRow(row);
  rows.emptyUnshownRows();
  if (half == Half::kBatch) state.panel = SidePanel::kBatchRows;
}

// Begins the file of the half's name, which has no file to read. The MAIN menu begins with
// the default settings line and empty rows, without a question, and finishes as a loaded
// one; so does the first batch name of the run (its changed flag as it was). Any other asks
// whether to begin with the rows showing: Y keeps them, marked changed; N empties them,
// unchanged. Nothing is written: a begun file reaches the disk through its save question.
Ending beginNewFile(EditorState& state, Platform& platform, Half half) {
  OpenFile& file = state.file(half);
  file.encoding =
      half == Half::kMenu ? newMenuEncoding(platform.files) : Encoding{Encoding::kCp437, true};
  if (half == Half::kMenu && state.isMainMenu()) {
    state.settings = kNewMainSettingsLine;
    if (!state.helpLoaded && loadHelp(state, platform) == Ending::kExitKey) {
      return Ending::kExitKey;
    }
    beginEmpty(state, half);
    finishLoad(state, half);
    return Ending::kDone;
  }
  if (!file.tried) {
    beginEmpty(state, half);
    return Ending::kDone;
  }
  const Ending answer =
      askYesNo(state, platform, half == Half::kMenu ? kNewMenuQuestion : kNewFileQuestion,
               kNewFileCursor, false);
  if (answer == Ending::kExitKey) return answer;
  state.message.reset();
  file.changed = answer == Ending::kYes;
  if (!file.changed) beginEmpty(state, half);
  return Ending::kDone;
}

}  // namespace

// The form a file is written in: a menu's own, as it was read. A batch file is written in
// UTF-8 where the system's shell reads scripts in UTF-8, lines read unchanged as they were;
// elsewhere in its own form.
Encoding encodingToWrite(const EditorState& state, Half half) {
  const Encoding& own = state.file(half).encoding;
  if (half == Half::kMenu || state.surroundings.scriptForm() != Encoding::kUtf8 ||
      own.form == Encoding::kUtf8) {
    return own;
  }
  return Encoding{Encoding::kUtf8};
}

Ending takeName(EditorState& state, Platform& platform, Half half) {
  OpenFile& file = state.file(half);
  std::string name = half == Half::kMenu ? menuNameOf(state.entry) : batchNameOf(state.entry);
  if (file.changed) {
    const Ending offered = offerSave(state, platform, half);
    if (offered == Ending::kExitKey) return offered;
    if (offered == Ending::kFailed) return Ending::kDone;
  }
  state.message.reset();  // the entry prompt stands again over the question
  file.name = std::move(name);
  return openFile(state, platform, half);
}

Ending openFile(EditorState& state, Platform& platform, Half half) {
  OpenFile& file = state.file(half);
  file.fileName =
      half == Half::kMenu ? menuFileName(file.name) : file.name + std::string(kBatchExtension);
  // Taken before the file is read: a change made between the two is then taken as one
  // made after the read, and the save asks about it.
  file.identity = platform.files.identity(file.fileName);
  state.reason.clear();
  std::optional<Contents> read = readContents(state, platform.files, half);
  file.kept = read && read->cut;
  file.endsEarly = read && read->dataAfterEnd;
  // A batch file too large to be read whole is begun afresh like a missing one, but kept;
  // a menu is shown as far as it was read.
  if (!read || (half == Half::kBatch && read->cut)) {
    const Ending begun = beginNewFile(state, platform, half);
    if (begun != Ending::kExitKey) file.tried = true;
    return begun;
  }
  file.changed = false;
  file.tried = true;
  file.encoding = std::move(read->encoding);
  if (read->settings) state.settings = *read->settings;
  const std::string shownName = fileNameShown(platform.files, file.fileName);
  std::optional<std::string> notice =
      half == Half::kMenu && read->cut
          ? shownName + std::string(keptText(file, half))
          : unshownNotice(unshownIn(read->lines, half), half, shownName);
  file.rows.loadFile(std::move(read->lines));
  if (notice) state.reason = *notice;
  finishLoad(state, half);
  return Ending::kDone;
}

void finishLoad(EditorState& state, Half half) {
  if (half == Half::kBatch) {
    state.panel = SidePanel::kBatchRows;
    return;
  }
  if (!state.started) {
    state.started = true;
    adoptEditorColours(state);
    for (int row = 0; row < kShownRows; ++row) state.batch.rows.blankRow(row);
    state.panel = SidePanel::kKeysDefinedBelow;
  } else {
    state.panel = SidePanel::kFunctionSummary;
  }
  state.mode = Mode::kMenuName;
}

Ending offerSave(EditorState& state, Platform& platform, Half half) {
  const OpenFile& file = state.file(half);
  const FileTexts& texts = textsOf(half);
  const Ending answer =
      askToSave(state, platform, file.fileName, file.identity, texts.asIs, texts.over);
  if (answer != Ending::kYes) return answer;
  const Ending saved = saveFile(state, platform, half);
  return saved == Ending::kDone ? Ending::kYes : saved;
}

Ending saveFile(EditorState& state, Platform& platform, Half half) {
  OpenFile& file = state.file(half);
  if (file.fileName.empty()) return Ending::kDone;  // no batch name yet: nothing to save to
  if (file.kept) {
    return reportSaveFailure(
        state, platform, file.fileName,
        fileNameShown(platform.files, file.fileName) + std::string(keptText(file, half)));
  }
  FileResult written = platform.files.rewrite(file.fileName, linesToWrite(state, half),
                                              encodingToWrite(state, half));
  // A file not written stays changed: the next chance to save its rows must come.
  if (!written) return reportSaveFailure(state, platform, file.fileName, written.error);
  file.changed = false;
  file.identity = platform.files.identity(file.fileName);
  return Ending::kDone;
}

}  // namespace orbloft
