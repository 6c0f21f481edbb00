#include "editor/edit_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbloft {
namespace {

// The two halves of the table, a menu's rows and a batch file's.
struct Table {
  FileRows menu{Half::kMenu};
  FileRows batch{Half::kBatch};
  FileRows& of(int section) { return section == kBatchSection ? batch : menu; }
};

// Row r of each half labelled by its number: "K<r>", "F<r>", "T<r>" and "B<r>".
void label(Table& table, int rows) {
  for (int r = 0; r < rows; ++r) {
    table.menu.setEntry(
        r, {"K" + std::to_string(r), "F" + std::to_string(r), "T" + std::to_string(r)});
    table.batch.store(r, kBatchSection, "B" + std::to_string(r));
  }
}

std::string trimmed(const std::string& text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(EditTable, AStoreReplacesTheWholeFieldCutToItsWidth) {
  Table table;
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
    table.of(c.section).store(0, c.section, std::string(40, 'z'));
    table.of(c.section).store(0, c.section, c.text);
    EXPECT_EQ(table.of(c.section).cell(0, c.section), c.stored) << c.section << " " << c.text;
  }
  EXPECT_EQ(table.menu.cell(24, 1), "");  // never filled
}

TEST(EditTable, InsertPushesRowsIntoTheOverflowAndRow24PastTheTable) {
  Table table;
  label(table, 25);
  table.menu.insertRow(18);
  EXPECT_EQ(trimmed(table.menu.cell(18, 1)), "");
  EXPECT_EQ(table.menu.cell(18, 2), std::string(9, ' '));
  EXPECT_EQ(trimmed(table.menu.cell(19, 3)), "T18");
  EXPECT_EQ(trimmed(table.menu.cell(24, 2)), "F23");
  // Row 24 goes on after the table, as a save writes it.
  ASSERT_EQ(table.menu.beyond().size(), 1u);
  EXPECT_EQ(table.menu.beyond().front(),
            entryLine({"K2", "F24      ", "T24" + std::string(32, ' ')}));
  EXPECT_EQ(trimmed(table.batch.cell(18, 4)), "B18");  // the other half stays
  EXPECT_TRUE(table.batch.beyond().empty());
  table.menu.deleteRow(3);
  EXPECT_EQ(trimmed(table.menu.cell(3, 2)), "F4");
  EXPECT_EQ(trimmed(table.menu.cell(17, 2)), "");     // the blank row inserted before
  EXPECT_EQ(trimmed(table.menu.cell(18, 2)), "F18");  // back from the overflow
  EXPECT_EQ(trimmed(table.menu.cell(19, 2)), "F19");
  EXPECT_EQ(trimmed(table.menu.cell(24, 2)), "F24");  // back from past the table
  EXPECT_TRUE(table.menu.beyond().empty());
  table.menu.deleteRow(3);
  EXPECT_EQ(table.menu.cell(24, 3), std::string(35, ' '));  // blank, no longer empty
  // A blank row pushed past the table is not kept.
  table.menu.insertRow(0);
  EXPECT_TRUE(table.menu.beyond().empty());
}

TEST(EditTable, ARowReadFromAFileIsWrittenAsReadUntilItIsChanged) {
  Table table;
  const std::string longLine = "echo a line of forty characters, or more";
  const std::string wideEntry = "A   CMD        Text" + std::string(31, ' ') + "# note past 50";
  std::vector<std::string> lines;
  for (int n = 0; n < 30; ++n) lines.push_back("echo " + std::to_string(n));
  lines[1] = longLine;
  table.batch.loadFile(lines);
  table.menu.loadFile({wideEntry, ".   X"});
  EXPECT_EQ(table.batch.cell(1, 4), longLine.substr(0, 27));
  EXPECT_EQ(table.batch.lineOf(1), longLine);
  EXPECT_EQ(table.menu.lineOf(0), wideEntry);
  EXPECT_EQ(table.menu.lineOf(1), ".   X");
  EXPECT_EQ(table.menu.cell(1, 1), "  ");
  EXPECT_EQ(table.menu.lineOf(2), "." + std::string(49, ' '));  // a blank shown row
  EXPECT_EQ(table.menu.lineOf(19), "    ");                     // an empty overflow row
  EXPECT_EQ(table.batch.lines(), lines);                        // lines 26 to 30 after the table
  // The "." of a save's keyless rows leaves the line as read.
  table.menu.markKeyless(1);
  EXPECT_EQ(table.menu.cell(1, 1), ". ");
  EXPECT_EQ(table.menu.lineOf(1), ".   X");
  // A change: the row is written as edited.
  table.batch.store(1, kBatchSection, "echo short");
  EXPECT_EQ(table.batch.lineOf(1), "echo short");  // without the blanks that fill it
  table.menu.store(0, 3, "New text");
  EXPECT_EQ(table.menu.lineOf(0), "A   CMD        New text" + std::string(27, ' '));
  // Moved rows keep their lines.
  table.batch.insertRow(0);
  EXPECT_EQ(table.batch.lineOf(20), "echo 19");
  EXPECT_EQ(table.batch.beyond().front(), "echo 24");
  table.batch.emptyUnshownRows();
  EXPECT_EQ(table.batch.cell(20, 4), "");
  EXPECT_TRUE(table.batch.beyond().empty());
}

TEST(EditTable, Section4MovesAlone) {
  Table table;
  label(table, 19);  // rows 19 to 24 never filled
  table.batch.insertRow(0);
  EXPECT_EQ(table.batch.cell(0, 4), std::string(27, ' '));
  EXPECT_EQ(trimmed(table.batch.cell(19, 4)), "B18");
  EXPECT_EQ(table.batch.cell(20, 4), "");  // the empty overflow text moved down as it was
  EXPECT_EQ(trimmed(table.menu.cell(0, 1)), "K0");
  table.batch.deleteRow(0);
  table.batch.deleteRow(0);
  EXPECT_EQ(trimmed(table.batch.cell(0, 4)), "B1");
  EXPECT_EQ(trimmed(table.batch.cell(17, 4)), "B18");
  EXPECT_EQ(table.batch.cell(18, 4), "");  // overflow row 19 never held anything
  EXPECT_EQ(trimmed(table.menu.cell(0, 3)), "T0");
}

}  // namespace
}  // namespace orbloft
