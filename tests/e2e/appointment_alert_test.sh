#!/usr/bin/env bash
# A daily appointment entered through @APT two minutes ahead is announced at its time: K on
# the shipped menus under faketime (the clock starting at 14:27:50 and running ten times as
# fast), F2 for the reminder, the daily form for 14:30, Esc back to the menu; then the
# alert at 2:30 PM, its line in K_APT.JRN and the new last-alert stamp in K_APT.DAT.
source "$(dirname "$0")/lib.sh" "$@"

remove_stale_faketime
trap 'cleanup; remove_stale_faketime 50' EXIT

"$BIN/orbloft" init "$WORK" >/dev/null
start tmux-256color "TZ=UTC $RUN_FAKETIME -f '@1988-05-17 14:27:50 x10'" K
wait_for "MAIN  MENU"
wait_for "TUESDAY  5/17  2:2"

keys F2
wait_for "ENTER SELECTION:"
keys d
wait_for "Periodic Appt - Daily"
keys 1 4 3 0
wait_for "14:30       PM"
keys n
keys -l "Take pills"
keys Enter
wait_for "ENTER SELECTION:"
record=$(tr -d '\r' <"$WORK/K_APT.DAT")
[[ "$record" =~ ^1988051714(2[7-9])" DAILY APPT  14:30 PM  No   Take pills"$ ]] ||
  fail "K_APT.DAT holds '$record'"

keys Escape
wait_for "MAIN  MENU"
[[ ! -e "$WORK/K_APT.JRN" ]] || fail "announced before its time"
screen_text | grep -qF "Appointment Reminder for:" && fail "an alert before its time"

wait_for "Appointment Reminder for: DAILY APPT  14:30" 30
row 1 | grep -qF "TUESDAY  5/17  2:30 PM" || fail "the alert came at '$(row 1)'"
screen_text | grep -qF "REMINDER: Take pills" || fail "no note in the alert"
journal=$(tr -d '\r' <"$WORK/K_APT.JRN")
[[ "$journal" == "Appt trig  5-17-1988 14:30 --> DAILY APPT  14:30 PM  Take pills" ]] ||
  fail "K_APT.JRN holds '$journal'"
record=$(tr -d '\r' <"$WORK/K_APT.DAT")
[[ "$record" == "198805171430 DAILY APPT  14:30 PM  No   Take pills" ]] ||
  fail "K_APT.DAT holds '$record' after the alert"

keys Enter
wait_for "MAIN  MENU"
screen_text | grep -qF "Appointment Reminder for:" && fail "the alert came back"
echo "ok"
