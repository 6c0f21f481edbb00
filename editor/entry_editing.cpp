#include "editor/entry_editing.h"

#include "common/glyphs.h"
#include "editor/editor_screen.h"

namespace orbloft {

namespace {

// The table rows under the function summary, which moving into section 4 shows again.
inline constexpr int kFirstRowUnderSummary = 10;

// Marks the half of the blinking field as changed. Section 4 counts only once a batch
// name has been entered, since before that there is no file to save it to.
void markChange(EditorState& state) {
  if (halfOf(state.fieldSection) == Half::kMenu) {
    state.menuChanged = true;
  } else if (!state.batchFile.empty()) {
    state.batchChanged = true;
  }
}

// Where the blinking field goes, or nothing when it is at the edge already.
struct Place {
  int row;
  int section;
};
std::optional<Place> movedTo(const EditorState& state, Command move) {
  Place place{state.fieldRow, state.fieldSection};
  switch (move) {
    case Command::kDown:
      if (place.row >= kLastShownRow) return std::nullopt;
      ++place.row;
      break;
    case Command::kLastRow:
      if (place.row >= kLastShownRow) return std::nullopt;
      place.row = kLastShownRow;
      break;
    case Command::kUp:
      if (place.row <= 0) return std::nullopt;
      --place.row;
      break;
    case Command::kFirstRow:
      if (place.row <= 0) return std::nullopt;
      place.row = 0;
      break;
    case Command::kLeft:
      if (place.section <= kKeySection) return std::nullopt;
      --place.section;
      break;
    case Command::kRight:
      if (place.section >= kBatchSection) return std::nullopt;
      ++place.section;
      break;
    default:
      return std::nullopt;
  }
  return place;
}

// F8 and F9: the rows of the blinking field's half changed by `edit` at its row and drawn
// again from there down, then text mode, the field where it was.
void editRows(EditorState& state, Platform& platform, void (EditTable::*edit)(int, Half)) {
  markChange(state);
  Half half = halfOf(state.fieldSection);
  (state.table.*edit)(state.fieldRow, half);
  drawRows(state, platform.screen, half, state.fieldRow, kLastShownRow);
  enterTextMode(state, platform);
}

}  // namespace

void enterTextMode(EditorState& state, Platform& platform) {
  Screen& screen = platform.screen;
  state.mode = Mode::kText;
  if (halfOf(state.fieldSection) == Half::kMenu) showFunctionSummary(state, screen);
  writeMenuName(state, screen, false);
  writeBatchName(state, screen, false);
  writeEntryPrompt(state, screen);
  showBlinkingField(state, screen);
}

void storeEntry(EditorState& state, Platform& platform) {
  markChange(state);
  state.table.store(state.fieldRow, state.fieldSection, state.entry);
  writeEntryPrompt(state, platform.screen);
  showBlinkingField(state, platform.screen);
}

void moveField(EditorState& state, Platform& platform, Command move) {
  Screen& screen = platform.screen;
  auto place = movedTo(state, move);
  if (!place) {
    // What was typed is dropped, and so it goes from the prompt line too.
    writeAt(screen, kPromptRow, kEntryColumn, blanks(Screen::kCols), normalColours(state));
    writeCursor(state, screen, kPromptRow, kEntryColumn);
    return;
  }
  if (!state.entry.empty()) {
    markChange(state);
    state.table.store(state.fieldRow, state.fieldSection, state.entry);
  }
  showFieldPlainly(state, screen);
  const int from = state.fieldSection;
  state.fieldRow = place->row;
  state.fieldSection = place->section;
  if (state.fieldSection == kBatchSection && from != kBatchSection) {
    drawRows(state, screen, Half::kBatch, kFirstRowUnderSummary, kLastShownRow);
  }
  showBlinkingField(state, screen);
  if (from == kBatchSection && state.fieldSection != kBatchSection) {
    showFunctionSummary(state, screen);
  }
}

void insertRow(EditorState& state, Platform& platform) {
  editRows(state, platform, &EditTable::insertRow);
}

void deleteRow(EditorState& state, Platform& platform) {
  editRows(state, platform, &EditTable::deleteRow);
}

}  // namespace orbloft
