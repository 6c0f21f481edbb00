// The editor's main screen: the header rows, the edit table with its blinking field, the
// function summary, the prompt line on row 23 and the function-key bar, in the colours the
// editor derives from its colour pair.
#pragma once

#include <string_view>

#include "common/colours.h"
#include "common/platform.h"
#include "editor/editor_state.h"

namespace orbloft {

inline constexpr int kPromptRow = 23;
inline constexpr int kReasonRow = 24;
inline constexpr int kEntryColumn = 31;      // where the typed text starts on the prompt line
inline constexpr int kMenuNameColumn = 31;   // on row 2
inline constexpr int kBatchNameColumn = 70;  // on row 2

inline constexpr ColourPair kCellColours{kBlack, kWhite};
inline constexpr ColourPair kBlinkingCellColours{blinking(kBlack), kWhite};

// The editor pair as it is, its foreground bright, and its foreground bright and blinking
// (the "_" where a key is awaited).
ColourPair normalColours(const EditorState& state);
ColourPair brightColours(const EditorState& state);
ColourPair cursorColours(const EditorState& state);

// Writes text at (row, col) in the colours: Screen::printAt in a colour pair, so that what
// would pass column 80 is left out and nothing wraps onto the next row.
void writeAt(Screen& screen, int row, int col, std::string_view text, ColourPair colours);
// Writes the blinking "_" at (row, col).
void writeCursor(const EditorState& state, Screen& screen, int row, int col);
// Writes text from column 1 of row 23 over a row blanked in the normal colours.
void writePromptRow(const EditorState& state, Screen& screen, std::string_view text,
                    ColourPair colours);

// The reason row, row 24: why something was not done, or what the editor keeps of a file
// it opened; the text over a row blanked in the normal colours, up to column 79.
void writeReasonRow(const EditorState& state, Screen& screen, std::string_view text);

// A table field at its place in the colours, blank-filled to its section's width.
void drawCell(const EditorState& state, Screen& screen, int row, int section, ColourPair colours);
// The fields of rows first ... last of one half of the table, in cell colours.
void drawRows(const EditorState& state, Screen& screen, Half half, int first, int last);
// The blinking field in blinking-cell colours, as fillers when it holds only blanks.
void showBlinkingField(const EditorState& state, Screen& screen);
// The blinking field back in cell colours, the prompt line cleared after the "_".
void showFieldPlainly(const EditorState& state, Screen& screen);
// "NEW ENTRY FOR BLINKING FIELD: " and the "_" where the text will go.
void writeEntryPrompt(const EditorState& state, Screen& screen);
// The menu name at row 2, column 31 and the batch name at row 2, column 70: a blinking
// name shows fillers when blank, a plain one blanks.
void writeMenuName(const EditorState& state, Screen& screen, bool blinkingName);
void writeBatchName(const EditorState& state, Screen& screen, bool blinkingName);

// The summary of the functions over section 4 of screen rows 14 to 22.
void showFunctionSummary(EditorState& state, Screen& screen);
// Rows 1 to 3 and, when the screen is to be repainted, a clear in the editor colours of the
// settings line and the function-key bar first.
void drawFrame(EditorState& state, Screen& screen);
// The function-key bar on row 25, the heads of the labels bright.
void writeFunctionKeyBar(const EditorState& state, Screen& screen);
// Screen rows 4 to 22 drawn again from the table, with the gaps between the sections, and
// row 24 cleared from column 43: how the settings and help screens give the screen back.
void redrawTable(const EditorState& state, Screen& screen);

}  // namespace orbloft
