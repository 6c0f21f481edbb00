/*
 * Builds the on and off strings as a pair from the loaded terminal description, and sends nothing
 * itself.
 */
#include "platform/mouse_reporting.h"

#include <curses.h>
#include <term.h>

#include "platform/terminfo.h"

namespace orbloft {

namespace {

constexpr const char* kButtonsOn = "\x1B[?1000h";
constexpr const char* kButtonsOff = "\x1B[?1000l";
constexpr const char* kSgrOn = "\x1B[?1006h";
constexpr const char* kSgrOff = "\x1B[?1006l";
constexpr const char* kSgrMode = "1006";

}  // namespace

std::optional<MouseReporting> describedMouseReporting() {
  const char* initialise = terminfo::string("XM");
  if (initialise == nullptr && terminfo::string("kmous") == nullptr) return std::nullopt;
  MouseReporting reporting;
  if (initialise != nullptr) {
    // XM takes one parameter: 1 turns the reports on, 0 off.
    reporting.on = ::tiparm(initialise, 1);
    // tiparm may reuse its buffer on the next call, so each result is copied into its string at
    // once.
    reporting.off = ::tiparm(initialise, 0);
  } else {
    reporting.on = kButtonsOn;
    reporting.off = kButtonsOff;
  }
  if (reporting.on.find(kSgrMode) == std::string::npos) {
    reporting.on += kSgrOn;
    // Switched off in the reverse order: 1000 then 1006 on, 1006 then 1000 off.
    reporting.off = kSgrOff + reporting.off;
  }
  return reporting;
}

}  // namespace orbloft
