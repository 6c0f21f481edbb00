#include "editor/edit_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbloft {
namespace {

// Row r of a half labelled by its number: "K<r>", "F<r>", "T<r>" or "B<r>".
void label(EditTable& table, int rows) {
  for (int r = 0; r < rows; ++r) {
    table.setEntry(r, {"K" + std::to_string(r), "F" + std::to_string(r), "T" + std::to_string(r)});
    table.store(r, kBatchSection, "B" + std::to_string(r));
  }
}

std::string trimmed(const std::string& text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(EditTable, AStoreReplacesTheWholeFieldCutToItsWidth) {
  EditTable table;
  struct Case {
    int section;
    std::string text;
    std::string stored;
  } const cases[] = {
      {1, "ABC", "AB"},
      {2, "123456789012", "123456789"},
      {3, "X", "X" + std::string(34, ' ')},
      {4, std::string(40, 'b'), std::string(27, 'b')},
      {4, "", std::string(27, ' ')},
  };
  for (const auto& c : cases) {
    table.store(0, c.section, std::string(40, 'z'));
    table.store(0, c.section, c.text);
    EXPECT_EQ(table.cell(0, c.section), c.stored) << c.section << " " << c.text;
  }
  EXPECT_EQ(table.cell(24, 1), "");  // never filled
}

TEST(EditTable, InsertPushesRowsIntoTheOverflowAndRow24PastTheTable) {
  EditTable table;
  label(table, 25);
  table.insertRow(18, Half::kMenu);
  EXPECT_EQ(trimmed(table.cell(18, 1)), "");
  EXPECT_EQ(table.cell(18, 2), std::string(9, ' '));
  EXPECT_EQ(trimmed(table.cell(19, 3)), "T18");
  EXPECT_EQ(trimmed(table.cell(24, 2)), "F23");
  // Row 24 goes on after the table, as a save writes it.
  ASSERT_EQ(table.beyond(Half::kMenu).size(), 1u);
  EXPECT_EQ(table.beyond(Half::kMenu).front(),
            entryLine({"K2", "F24      ", "T24" + std::string(32, ' ')}));
  EXPECT_EQ(trimmed(table.cell(18, 4)), "B18");  // the other half stays
  EXPECT_TRUE(table.beyond(Half::kBatch).empty());
  table.deleteRow(3, Half::kMenu);
  EXPECT_EQ(trimmed(table.cell(3, 2)), "F4");
  EXPECT_EQ(trimmed(table.cell(17, 2)), "");     // the blank row inserted before
  EXPECT_EQ(trimmed(table.cell(18, 2)), "F18");  // back from the overflow
  EXPECT_EQ(trimmed(table.cell(19, 2)), "F19");
  EXPECT_EQ(trimmed(table.cell(24, 2)), "F24");  // back from past the table
  EXPECT_TRUE(table.beyond(Half::kMenu).empty());
  table.deleteRow(3, Half::kMenu);
  EXPECT_EQ(table.cell(24, 3), std::string(35, ' '));  // blank, no longer empty
  // A blank row pushed past the table is not kept.
  table.insertRow(0, Half::kMenu);
  EXPECT_TRUE(table.beyond(Half::kMenu).empty());
}

TEST(EditTable, ARowReadFromAFileIsWrittenAsReadUntilItIsChanged) {
  EditTable table;
  const std::string longLine = "echo a line of forty characters, or more";
  const std::string wideEntry = "A   CMD        Text" + std::string(31, ' ') + "# note past 50";
  std::vector<std::string> lines;
  for (int n = 0; n < 30; ++n) lines.push_back("echo " + std::to_string(n));
  lines[1] = longLine;
  table.loadFile(Half::kBatch, lines);
  table.loadFile(Half::kMenu, {wideEntry, ".   X"});
  EXPECT_EQ(table.cell(1, 4), longLine.substr(0, 27));
  EXPECT_EQ(table.lineOf(1, Half::kBatch), longLine);
  EXPECT_EQ(table.lineOf(0, Half::kMenu), wideEntry);
  EXPECT_EQ(table.lineOf(1, Half::kMenu), ".   X");
  EXPECT_EQ(table.cell(1, 1), "  ");
  EXPECT_EQ(table.lineOf(2, Half::kMenu), "." + std::string(49, ' '));  // a blank shown row
  EXPECT_EQ(table.lineOf(19, Half::kMenu), "    ");                     // an empty overflow row
  EXPECT_EQ(table.linesOf(Half::kBatch), lines);  // lines 26 to 30 after the table
  // The "." of a save's keyless rows leaves the line as read.
  table.markKeyless(1);
  EXPECT_EQ(table.cell(1, 1), ". ");
  EXPECT_EQ(table.lineOf(1, Half::kMenu), ".   X");
  // A change: the row is written as edited.
  table.store(1, kBatchSection, "echo short");
  EXPECT_EQ(table.lineOf(1, Half::kBatch), "echo short");  // without the blanks that fill it
  table.store(0, 3, "New text");
  EXPECT_EQ(table.lineOf(0, Half::kMenu), "A   CMD        New text" + std::string(27, ' '));
  // Moved rows keep their lines.
  table.insertRow(0, Half::kBatch);
  EXPECT_EQ(table.lineOf(20, Half::kBatch), "echo 19");
  EXPECT_EQ(table.beyond(Half::kBatch).front(), "echo 24");
  table.emptyUnshownRows(Half::kBatch);
  EXPECT_EQ(table.cell(20, 4), "");
  EXPECT_TRUE(table.beyond(Half::kBatch).empty());
}

TEST(EditTable, Section4MovesAlone) {
  EditTable table;
  label(table, 19);  // rows 19 to 24 never filled
  table.insertRow(0, Half::kBatch);
  EXPECT_EQ(table.cell(0, 4), std::string(27, ' '));
  EXPECT_EQ(trimmed(table.cell(19, 4)), "B18");
  EXPECT_EQ(table.cell(20, 4), "");  // the empty overflow text moved down as it was
  EXPECT_EQ(trimmed(table.cell(0, 1)), "K0");
  table.deleteRow(0, Half::kBatch);
  table.deleteRow(0, Half::kBatch);
  EXPECT_EQ(trimmed(table.cell(0, 4)), "B1");
  EXPECT_EQ(trimmed(table.cell(17, 4)), "B18");
  EXPECT_EQ(table.cell(18, 4), "");  // overflow row 19 never held anything
  EXPECT_EQ(trimmed(table.cell(0, 3)), "T0");
}

}  // namespace
}  // namespace orbloft
