#!/usr/bin/env bash
# What the reminder says it is doing reaches the terminal before the work: an add to a list
# out of order sends "Sorting appointments...", then the bar, which grows to one cell per two
# records, then "Updating appointment reminder list..."; a removal sends "Removing selected
# appointments...". Each is on the screen only for a moment, and the selection prompt
# replaces it, so the test reads what K sent to its terminal (tmux pipe-pane).
source "$(dirname "$0")/lib.sh" "$@"

"$BIN/orbloft" init "$WORK" >/dev/null
# 30 one-time appointments in reverse order: the add sorts all 31 with the bar.
for i in $(seq 30 -1 1); do printf '2099/01/%02d  09:00 AM  No   Appt %d\r\n' "$i" "$i"; done >"$WORK/K_APT.DAT"
start tmux-256color K
t pipe-pane -o -t "$SESSION" "cat >> '$WORK/sent'"
wait_for "MAIN  MENU"
keys F2
wait_for "ENTER SELECTION:"
keys d
wait_for "Periodic Appt - Daily"
keys 1 3 0 0 n
keys -l "Added"
keys Enter
wait_for "ENTER SELECTION:"
wait_until "[ \$(wc -l <'$WORK/K_APT.DAT') = 31 ]"

# The text as sent, with the terminal's control sequences between runs of cells left out.
sent() { sed -e 's/\x1b\[[0-9;?]*[A-Za-z]/\n/g' "$WORK/sent"; }
sent | grep -qx "Sorting appointments\.\.\. *" || fail "\"Sorting appointments...\" never sent"
sent | grep -qx ": ░\{46\}" || fail "the bar's track never sent"
# 31 records fill 16 cells (columns 26 to 41), sent as they fill (the terminal's cursor goes
# back to the blinking cursor between them); then the last message.
bar=$(sent | sed -n '/^: ░\{46\}$/,/^Updating a/p')
[ "$(grep -o "█" <<<"$bar" | wc -l)" = 16 ] || fail "the bar sent as $(grep "█" <<<"$bar" | tr '\n' ' ')"
grep -q "^Updating a" <<<"$bar" ||
  fail "\"Updating appointment reminder list...\" never sent after the bar"

keys r
wait_for "Place an"
keys r Enter
wait_for "ENTER SELECTION:"
wait_until "[ \$(wc -l <'$WORK/K_APT.DAT') = 30 ]"
# Cells that already hold the right character are not sent again: the message comes in runs.
sent | grep -v "^ *$" | grep -A1 -x "Removing" | grep -q "^selected appointments\.\.\." ||
  fail "\"Removing selected appointments...\" never sent"
echo "ok"
