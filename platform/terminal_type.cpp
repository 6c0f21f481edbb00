/*
 * Loads the terminfo description for a TERM value, notes whether it can place the cursor and clear
 * the screen, and turns a shortfall into a message. terminalTypeRefusal() looks nothing up itself:
 * it needs the result of loadTerminalType() for the same term. The message is joined from the
 * fragments below, so their leading blanks and punctuation matter.
 */
#include "platform/terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include "platform/terminfo.h"

namespace orbloft {

namespace {

inline constexpr std::string_view kNotSet = "TERM is not set";
inline constexpr std::string_view kEmpty = "TERM is empty";
inline constexpr std::string_view kSetIt =
    ": set it to the type of this terminal, such as xterm-256color or linux";
inline constexpr std::string_view kTypeStart = "the terminal type \"";
inline constexpr std::string_view kTypeEnd = "\" (TERM)";
inline constexpr std::string_view kNotKnown =
    " is not known here: set TERM to the type of this terminal, or install its description "
    "(on Debian, the package ncurses-term)";
inline constexpr std::string_view kCannotPlace = " cannot place the cursor";
inline constexpr std::string_view kCannotClear = " cannot clear the screen";
inline constexpr std::string_view kNorClear = " or clear the screen";
inline constexpr std::string_view kFullScreenNeeded =
    ": ORB*LOFT needs a full-screen terminal, such as xterm, linux, screen or tmux";

}  // namespace

TerminalType loadTerminalType(const char* term) {
  TerminalType type;
  if (term == nullptr || *term == '\0') return type;
  // The size comes from the terminal itself, never from a LINES or COLUMNS that the reader
  // would trust whatever they say.
  ::use_env(FALSE);
  ::use_tioctl(TRUE);
  // setupterm points cur_term at the new description. The old one is held here so that a failure
  // can make it current again and a success can free it.
  TERMINAL* before = cur_term;
  int error = 0;
  if (::setupterm(term, STDOUT_FILENO, &error) != OK) {
    set_curterm(before);
    return type;
  }
  // Freeing the description that is still current would leave cur_term pointing at freed memory,
  // hence the second test.
  if (before != nullptr && before != cur_term) del_curterm(before);
  type.known = true;
  type.placesCursor = terminfo::string("cup") != nullptr;
  type.clears = terminfo::string("clear") != nullptr;
  return type;
}

std::optional<std::string> terminalTypeRefusal(const char* term, const TerminalType& type) {
  // An unset and an empty TERM give the same all-false type, so the two are told apart by term
  // itself.
  if (term == nullptr) return std::string(kNotSet) + std::string(kSetIt);
  if (*term == '\0') return std::string(kEmpty) + std::string(kSetIt);
  std::string named = std::string(kTypeStart) + term + std::string(kTypeEnd);
  if (!type.known) return named + std::string(kNotKnown);
  if (type.placesCursor && type.clears) return std::nullopt;
  if (!type.placesCursor) {
    named += kCannotPlace;
    // With both abilities missing, type "x" gives: the terminal type "x" (TERM) cannot place the
    // cursor or clear the screen, then the closing hint.
    if (!type.clears) named += kNorClear;
  } else {
    named += kCannotClear;
  }
  return named + std::string(kFullScreenNeeded);
}

}  // namespace orbloft
