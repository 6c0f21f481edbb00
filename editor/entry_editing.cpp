#include "editor/entry_editing.h"

namespace orbloft {

namespace {

// Marks the half of the blinking field as changed. Section 4 counts only once a batch
// name has been entered, since before that there is no file to save it to.
void markChange(EditorState& state) {
  OpenFile& file = state.file(halfOf(state.field.section));
  if (file.half() == Half::kMenu || !file.fileName.empty()) file.changed = true;
}

// F8 and F9: the rows of the blinking field's half changed by `edit` at its row, then text
// mode, the field where it was.
void editRows(EditorState& state, void (FileRows::*edit)(int)) {
  markChange(state);
  OpenFile& file = state.file(halfOf(state.field.section));
  (file.rows.*edit)(state.field.row);
  // The batch rows from the field down are shown again, the summary over them gone.
  if (file.half() == Half::kBatch) state.panel = SidePanel::kBatchRows;
  enterTextMode(state);
}

}  // namespace

void enterTextMode(EditorState& state) {
  state.mode = Mode::kText;
  if (halfOf(state.field.section) == Half::kMenu) state.panel = SidePanel::kFunctionSummary;
}

void storeEntry(EditorState& state) {
  markChange(state);
  state.file(halfOf(state.field.section))
      .rows.store(state.field.row, state.field.section, state.entry);
}

std::optional<FieldPlace> movedTo(FieldPlace field, Command move) {
  switch (move) {
    case Command::kDown:
      if (field.row >= kLastShownRow) return std::nullopt;
      ++field.row;
      break;
    case Command::kLastRow:
      if (field.row >= kLastShownRow) return std::nullopt;
      field.row = kLastShownRow;
      break;
    case Command::kUp:
      if (field.row <= 0) return std::nullopt;
      --field.row;
      break;
    case Command::kFirstRow:
      if (field.row <= 0) return std::nullopt;
      field.row = 0;
      break;
    case Command::kLeft:
      if (field.section <= kKeySection) return std::nullopt;
      --field.section;
      break;
    case Command::kRight:
      if (field.section >= kBatchSection) return std::nullopt;
      ++field.section;
      break;
    default:
      return std::nullopt;
  }
  return field;
}

void moveFieldTo(EditorState& state, FieldPlace place) {
  if (!state.entry.empty()) storeEntry(state);
  state.entry.clear();
  const bool fromBatch = state.field.section == kBatchSection;
  const bool toBatch = place.section == kBatchSection;
  state.field = place;
  // Section 4's rows under the summary come back when the field goes there; the summary
  // comes back when it leaves.
  if (toBatch && !fromBatch) state.panel = SidePanel::kBatchRows;
  if (fromBatch && !toBatch) state.panel = SidePanel::kFunctionSummary;
}

void moveField(EditorState& state, Command move) {
  if (auto place = movedTo(state.field, move)) {
    moveFieldTo(state, *place);
  } else {
    state.entry.clear();
  }
}

void insertRow(EditorState& state) {
  editRows(state, &FileRows::insertRow);
}

void deleteRow(EditorState& state) {
  editRows(state, &FileRows::deleteRow);
}

}  // namespace orbloft
