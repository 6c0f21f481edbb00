// Menus in every script a user writes: each text shown with every character, wide ones in
// two cells, and each command handed on as it was written; CP437 box art in a CP437 menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hand_off.h"
#include "shell/document_viewer.h"
#include "tests/shell/screen_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace orbloft {
namespace {

using test::menuLine;
using test::runShellOn;
using test::TestRig;
using test::writeMenu;

TEST(EveryScriptMenu, TextsShowAndCommandsRunAsWritten) {
  struct Entry {
    const char* key;
    const char* command;
    const char* text;
  } const entries[] = {
      {"A", "touch \xE2\x82\xAC", "Почта и календарь"},        // touch €
      {"B", "echo \xC3\xA9\xE2\x82\xAC\xC3\xBC", "Ραντεβού"},  // echo é€ü
      {"C", "date", "Zażółć gęślą jaźń"},
      {"D", "date", "פגישה"},
      {"E", "date", "日本語のメニュー"},
      {"F", "date", "Party 🎉🎂"},
      {"G", "date", "Pay €5"},
      {"H", "date", "╔══╗ •§¶◄"},
  };
  TestRig rig;
  std::vector<std::string> lines;
  for (const auto& e : entries) lines.push_back(menuLine(e.key, e.command, e.text));
  writeMenu(rig, "MAIN", lines);
  for (const auto& e : entries) rig.terminal.keys({e.key});
  runShellOn(rig);
  for (size_t i = 0; i < std::size(entries); ++i) {
    // From the menu origin, column 24 of row 5 on.
    const std::string row = rig.utf8Row(5 + static_cast<int>(i));
    EXPECT_EQ(row, std::string(23, ' ') + entries[i].text) << entries[i].key;
    EXPECT_EQ(rig.commands.lines[i].substr(0, std::string(entries[i].command).size()),
              entries[i].command)
        << entries[i].key;
  }
  // Wide characters take two cells each: 日本語のメニュー ends in column 23 + 16.
  EXPECT_EQ(rig.screen.cell(9, 24).ch, U'日');
  EXPECT_EQ(rig.screen.cell(9, 25).ch, Cell::kRightHalf);
  EXPECT_EQ(rig.screen.cell(9, 39).ch, Cell::kRightHalf);
}

// A CP437 menu whose only graphics are pairs that would be UTF-8 for a combining mark
// (╠ and ╣) reads as CP437; an entry that hands a command over writes it to K_BAT.BAT in
// UTF-8, as the programs hold it, for the launcher to give /bin/sh in the locale's form.
TEST(EveryScriptMenu, Cp437PairsReadAsCp437AndAHandOffKeepsItsCharacters) {
  TestRig rig;
  writeMenu(
      rig, "MAIN",
      {menuLine("Q", "@QUIT", "\xCC\xB9 Quit now \xCC\xB9"), menuLine("T", "%echo \x82", "Touch")});
  std::string shown;
  rig.terminal.then([&] { shown = rig.utf8Row(5); }).keys({"T"});
  runShellOn(rig);
  EXPECT_EQ(shown, std::string(23, ' ') + "╠╣ Quit now ╠╣");
  EXPECT_EQ(rig.readBytes(std::string(kHandOffFile)).substr(0, 7), "echo \xC3\xA9");
}

// A UTF-8 document shows the PC's glyphs that CP437 has (• § ¶ ◄) as a CP437 one does, and
// every other character beside them, wide ones in two cells.
TEST(EveryScriptMenu, AUtf8DocumentShowsEveryCharacter) {
  TestRig rig;
  ShellState state = test::shellStateFor(rig);
  rig.writeLines("K_MENU.DOC",
                 {"\xE2\x80\xA2 \xC2\xA7 \xC2\xB6 \xE2\x97\x84 Почта 日本 \xE2\x82\xAC",
                  "\x07 \x15 \x14 \x11 as codes"});
  test::runScreen(rig, [&](Platform& platform) { return viewInstructions(state, platform); });
  EXPECT_EQ(rig.utf8Row(1), "• § ¶ ◄ Почта 日本 €");
  EXPECT_EQ(rig.utf8Row(2), "• § ¶ ◄ as codes");
  EXPECT_EQ(rig.screen.cell(1, 16).ch, Cell::kRightHalf);
  test::TestRig cp437;
  ShellState other = test::shellStateFor(cp437);
  cp437.writeLines("K_MENU.DOC", {"\x07 \x15 \x14 \x11"});
  test::runScreen(cp437, [&](Platform& platform) { return viewInstructions(other, platform); });
  EXPECT_EQ(cp437.utf8Row(1), "• § ¶ ◄");
}

}  // namespace
}  // namespace orbloft
