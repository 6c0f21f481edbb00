#!/usr/bin/env bash
# Ctrl-\ ends K_EDIT as F10 does: with a changed menu the save question comes first, and Y
# writes the menu; with nothing changed it ends at once, from the help too, and from the
# notice of a window too small. Status 0.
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
end_session

# A window of 80x24: the notice, and Ctrl-\ ends K_EDIT from it.
t new-session -d -s "$SESSION" -x 80 -y 24 -c "$WORK" \
  "env TERM=tmux-256color PATH='$BIN:$PATH' K_EDIT; echo \"status \$?\"; sleep 600"
wait_for "this one is 80x24."
keys 'C-\'
wait_for "status 0"
end_session

# A change made, then the window made too small: Ctrl-\ asks the save question behind the
# notice, which stands once the window is large enough again.
start tmux-256color 'K_EDIT; echo "status $?"'
wait_for "NEW ENTRY FOR BLINKING FIELD:"
keys F7 C Enter
wait_for "C   WAIT"
t resize-window -t "$SESSION" -x 80 -y 24
wait_for "this one is 80x24."
keys 'C-\'
t resize-window -t "$SESSION" -x 80 -y 25
wait_for "Do you want to save changes made to the above menu (Y/N)?"
keys y
wait_for "status 0"
[[ "$(sed -n 2p "$WORK/K_MAIN.DAT")" == "C   WAIT"* ]] ||
  fail "K_MAIN.DAT line 2: $(sed -n 2p "$WORK/K_MAIN.DAT" | cat -A)"
echo "ok"
