#!/usr/bin/env bash
# Another user tries to take the launcher's hand-off channel over. The session's runtime
# directory is one that everyone may write, without the sticky bit: there the other user
# (uid 65534) renames every channel away, puts a directory of their own under its name
# holding K_BAT.BAT as a link to a file of the victim's, and waits for the victim's next %
# entry. The launcher makes its channel in the private temporary directory instead: the
# entry runs its own command, the victim's file is untouched, and nothing of the other
# user's runs. Then the launcher and its K are killed with SIGKILL: their channel is
# removed at the next start, and a live session's channel is left alone.
source "$(dirname "$0")/lib.sh" "$@"

{
  settings_line
  entry 1 %ONE "Hand over ONE"
  entry Q @QUIT "Quit"
} >"$WORK/K_MAIN.DAT"
# The command notes what it was given of the channel: the variable, and any descriptor.
printf 'echo "ONE ${ORBLOFT_HAND_OFF-unset} $(ls -l /proc/$$/fd | grep -c orbloft-hand-off)" >> ran.txt\r\n' >"$WORK/ONE.BAT"
# The other user may look into the test's directory and write into the shared one.
chmod 755 "$WORK"
mkdir -m 777 "$WORK/shared"
mkdir -m 700 "$WORK/private"
printf 'precious\n' >"$WORK/victim.txt"
as_other() { setpriv --reuid=65534 --regid=65534 --clear-groups sh -c "$1"; }

open_session
open_window A "env -u ORBLOFT_LAUNCHER TERM=tmux-256color XDG_RUNTIME_DIR='$WORK/shared' TMPDIR='$WORK/private' orbloft"
wait_in A "Hand over ONE"
wait_until '[ "$(ls "$WORK/private" | grep -c "^orbloft-hand-off-")" = 1 ]' 10 \
  "the channel in the private temporary directory"
[ -z "$(ls -A "$WORK/shared")" ] || fail "something was made in the shared directory: $(ls -A "$WORK/shared")"

# The other user swaps whatever channel they can reach.
as_other "cd '$WORK/shared' && for d in orbloft-hand-off-*; do
  [ -d \"\$d\" ] || continue
  mv \"\$d\" \"stolen-\$d\" && mkdir \"\$d\" && ln -s '$WORK/victim.txt' \"\$d/K_BAT.BAT\"
done; touch '$WORK/shared/tried'"
[ -e "$WORK/shared/tried" ] || fail "the other user's attempt did not run"

t send-keys -t "$SESSION:A" 1
wait_until '[ -s "$WORK/ran.txt" ]' 10 "the entry's command ran"
wait_in A "Hand over ONE"
[ "$(cat "$WORK/ran.txt")" = "ONE unset 0" ] || fail "what ran: $(cat "$WORK/ran.txt")"
[ "$(cat "$WORK/victim.txt")" = "precious" ] || fail "the victim's file holds: $(od -c "$WORK/victim.txt")"

# A second session, left running, and the first one killed outright with its K.
first=$(ls "$WORK/private")
open_window B "env -u ORBLOFT_LAUNCHER TERM=tmux-256color XDG_RUNTIME_DIR='$WORK/shared' TMPDIR='$WORK/private' orbloft"
wait_in B "Hand over ONE"
wait_until '[ "$(ls "$WORK/private" | grep -c "^orbloft-hand-off-")" = 2 ]' 10 "a channel for each launcher"
second=$(ls "$WORK/private" | grep -vx -- "$first")
launcher=$(pid_in A orbloft)
shell=$(pid_in A K)
[ -n "$launcher" ] && [ -n "$shell" ] || fail "the launcher and K of window A are not found"
kill -KILL "$launcher" "$shell"
wait_until "! any_alive $launcher $shell" 10 "the launcher and K of window A ended"
[ -d "$WORK/private/$first" ] || fail "the killed session's channel went before the next start"

# The next start removes the channel of the session killed, and keeps the live one's.
open_window C "env -u ORBLOFT_LAUNCHER TERM=tmux-256color XDG_RUNTIME_DIR='$WORK/shared' TMPDIR='$WORK/private' orbloft"
wait_in C "Hand over ONE"
wait_until '! [ -e "$WORK/private/$first" ]' 10 "the killed session's channel removed"
[ -d "$WORK/private/$second" ] || fail "the live session's channel was removed"
[ "$(ls "$WORK/private" | grep -c "^orbloft-hand-off-")" = 2 ] || fail "channels: $(ls "$WORK/private")"
echo "ok"
