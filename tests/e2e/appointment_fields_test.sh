#!/usr/bin/env bash
# The number fields of an appointment form in a real terminal: Backspace takes back a digit
# typed (1, Backspace, 2 is month 2), and a refused value says on row 24 what the field
# takes, until the next key; the record holds what was meant.
source "$(dirname "$0")/lib.sh" "$@"

"$BIN/orbloft" init "$WORK" >/dev/null
start tmux-256color K
wait_for "MAIN  MENU"
keys F2
wait_for "ENTER SELECTION:"
keys b
wait_for "One-Time Appt for Year other than"
keys 1 9 8 6
wait_for "Year 1987-9999"
[ "$(row 24)" = " Year 1987-9999" ] || fail "row 24 is '$(row 24)'"
keys 1
wait_until '[ -z "$(row 24)" ]' 10 "row 24 empty after the next key"
keys 9 9 0
# Month: 1, Backspace, 2.
keys 1 BSpace 2 Enter
wait_for "1990      2/"
# Day: 32 is refused and says what February of 1990 takes.
keys 3 2
wait_for "Day 1-28"
keys 2 5 1 9 Enter 0 0 n
keys -l "Backspace kept"
keys Enter
wait_for "ENTER SELECTION:"
record=$(tr -d '\r' <"$WORK/K_APT.DAT")
[ "$record" = "1990/02/25  19:00 PM  No   Backspace kept" ] || fail "K_APT.DAT holds '$record'"
echo "ok"
