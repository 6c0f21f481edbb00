#!/usr/bin/env bash
# The resident-program pause (@MEM) on a real terminal: a line typed to its end, past the
# clock line's columns, is gone from row 1 after Enter, and the clock line comes back alone.
source "$(dirname "$0")/lib.sh" "$@"

{
  settings_line
  entry M @MEM "Resident programs"
} >"$WORK/K_MAIN.DAT"

start tmux-256color K
wait_for "Resident programs"
keys M
wait_for "Function keys enabled; hit"
keys "$(printf 'x%.0s' $(seq 30))"
# Row 1 from column 56 (characters, not bytes: the Enter symbol is three of each).
typed_part() { local line; line=$(row 1); echo "${line:55}"; }
# The echo stops at column 79, the last but one of the row.
wait_until '[ "$(typed_part)" = "$(printf "x%.0s" $(seq 24))" ]'
keys Enter
# The clock line ends in column 77 with AM or PM; nothing stands after it.
wait_until '[[ "$(row 1)" =~ ^\ +[A-Z]+DAY\ +[0-9]+/[0-9]+\ +[0-9]+:[0-9]+\ [AP]M$ ]]' 10 \
  "row 1 holds the clock line alone (it is '$(row 1)')"
line=$(row 1)
[ "${#line}" -eq 77 ] || fail "row 1 runs to column ${#line}: '$line'"
[ "$(row 5)" = "                       Resident programs" ] || fail "row 5 is '$(row 5)'"
echo "ok"
