#!/usr/bin/env bash
# Ctrl-\ ends K_EDIT as F10 does: with a changed menu the save question comes first, and Y
# writes the menu; with nothing changed it ends at once, from the help too. Status 0.
source "$(dirname "$0")/lib.sh" "$@"

cp "$SRC/data/K_EHELP.DOC" "$WORK/"
{
  settings_line
  entry A WAIT "Wait a while"
} > "$WORK/K_MAIN.DAT"

start tmux-256color 'K_EDIT; echo "status $?"'
wait_for "NEW ENTRY FOR BLINKING FIELD:"
keys F7 B Enter
wait_for "B   WAIT"
keys 'C-\'
wait_for "Do you want to save changes made to the above menu (Y/N)?"
keys y
wait_for "status 0"
[[ "$(sed -n 2p "$WORK/K_MAIN.DAT")" == "B   WAIT"* ]] ||
  fail "K_MAIN.DAT line 2: $(sed -n 2p "$WORK/K_MAIN.DAT" | cat -A)"
end_session

start tmux-256color 'K_EDIT; echo "status $?"'
wait_for "NEW ENTRY FOR BLINKING FIELD:"
keys F1
wait_for "ENTER SELECTION:"
keys 'C-\'
wait_for "status 0"
echo "ok"
