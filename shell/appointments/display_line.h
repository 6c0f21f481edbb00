// How the listing, on the screen and on paper, shows a record: its date or kind text, the
// time in 12-hour form with its AM or PM, the audible flag and the note, in line.
#pragma once

#include <string>
#include <string_view>

namespace orbloft {

// The column heads over display lines and the rule under them, on the screen and on paper.
inline constexpr std::string_view kDisplayHeading =
    "Year/Mo/Da    Time    Aud              REMINDER NOTE";
inline constexpr std::string_view kDisplayRule =
    "----------  --------  ---  ----------------------------------------";

// The display line of a record: a one-time record whole, a periodic one from column 14
// for 60 characters, the hour without a leading zero and, with "PM", in 12-hour form.
std::string displayLine(std::string_view record);

}  // namespace orbloft
