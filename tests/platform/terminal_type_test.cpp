/*
 * Checks what a TERM value yields from the system's terminal descriptions, and the message that
 * turns an unfit terminal away. The first test looks up real names, so it needs their descriptions
 * installed; the second passes hand-made types, so a name such as glass needs none.
 */
#include "platform/terminal_type.h"

#include <gtest/gtest.h>

namespace orbloft {
namespace {

TEST(TerminalType, TheDescriptionsOfTheSystem) {
  struct Case {
    const char* term;
    // False for an unknown, empty or unset TERM, with both abilities false as well; dumb is known
    // and merely lacks them, which earns a different refusal.
    bool known;
    bool placesCursor;
    bool clears;
  } const cases[] = {
      {"dumb", true, false, false},
      {"vt100", true, true, true},
      {"linux", true, true, true},
      {"xterm", true, true, true},
      {"screen", true, true, true},
      {"tmux-256color", true, true, true},
      {"orbloft-no-such", false, false, false},
      {"", false, false, false},
      {nullptr, false, false, false},
  };
  for (const auto& c : cases) {
    const char* term = c.term != nullptr ? c.term : "(unset)";
    TerminalType type = loadTerminalType(c.term);
    EXPECT_EQ(type.known, c.known) << term;
    EXPECT_EQ(type.placesCursor, c.placesCursor) << term;
    EXPECT_EQ(type.clears, c.clears) << term;
  }
}

TEST(TerminalType, WhatIsRefusedAndWhy) {
  const std::string setIt =
      ": set it to the type of this terminal, such as xterm-256color or linux";
  const std::string fullScreen =
      ": ORB*LOFT needs a full-screen terminal, such as xterm, linux, screen or tmux";
  struct Case {
    const char* term;
    // In the order known, placesCursor, clears. Unset, empty and unknown names all come with {},
    // so the message has to be chosen by the name itself.
    TerminalType type;
    // No value means the terminal is accepted, which takes all three flags. The text is compared
    // whole, so a change of wording must be made here too.
    std::optional<std::string> refusal;
  } const cases[] = {
      {"xterm", {true, true, true}, std::nullopt},
      {nullptr, {}, "TERM is not set" + setIt},
      {"", {}, "TERM is empty" + setIt},
      {"vt42",
       {},
       "the terminal type \"vt42\" (TERM) is not known here: set TERM to the type of this "
       "terminal, or install its description (on Debian, the package ncurses-term)"},
      {"dumb",
       {true, false, false},
       "the terminal type \"dumb\" (TERM) cannot place the cursor or clear the screen" +
           fullScreen},
      {"glass",
       {true, false, true},
       "the terminal type \"glass\" (TERM) cannot place the cursor" + fullScreen},
      {"noclear",
       {true, true, false},
       "the terminal type \"noclear\" (TERM) cannot clear the screen" + fullScreen},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terminalTypeRefusal(c.term, c.type), c.refusal) << (c.term ? c.term : "(unset)");
  }
}

}  // namespace
}  // namespace orbloft
