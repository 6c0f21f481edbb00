#include "editor/edit_table.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(EditTable, InsertPushesRowsIntoTheOverflowAndLosesRow24) {
  EditTable table;
  label(table, 25);
  table.insertRow(18, Half::kMenu);
  EXPECT_EQ(trimmed(table.cell(18, 1)), "");
  EXPECT_EQ(table.cell(18, 2), std::string(9, ' '));
  EXPECT_EQ(trimmed(table.cell(19, 3)), "T18");
  EXPECT_EQ(trimmed(table.cell(24, 2)), "F23");  // F24 is gone
  EXPECT_EQ(trimmed(table.cell(18, 4)), "B18");  // the other half stays
  table.deleteRow(3, Half::kMenu);
  EXPECT_EQ(trimmed(table.cell(3, 2)), "F4");
  EXPECT_EQ(trimmed(table.cell(17, 2)), "");     // the blank row inserted before
  EXPECT_EQ(trimmed(table.cell(18, 2)), "F18");  // back from the overflow
  EXPECT_EQ(trimmed(table.cell(19, 2)), "F19");
  EXPECT_EQ(table.cell(24, 3), std::string(35, ' '));  // blank, no longer empty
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
