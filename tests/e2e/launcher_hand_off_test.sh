#!/usr/bin/env bash
# orbloft on a menu whose % entry runs a batch file that writes a file: the file appears,
# and the shell comes back with the main menu. @QUIT then ends the launcher with its message.
source "$(dirname "$0")/lib.sh" "$@"

{
  settings_line
  entry A %MAKE "Make a file and come back"
  entry Q @QUIT "Quit"
} > "$WORK/K_MAIN.DAT"
printf 'echo made by MAKE > made.txt\r\n' > "$WORK/MAKE.BAT"

start tmux-256color orbloft
wait_for "Make a file and come back"
keys A
for _ in $(seq 100); do [ -f "$WORK/made.txt" ] && break; sleep 0.1; done
[ "$(cat "$WORK/made.txt" 2>/dev/null)" = "made by MAKE" ] || fail "made.txt was not written"
wait_for "Make a file and come back"
[[ "$(row 5)" == "                       Make a file and come back"* ]] || fail "row 5 is '$(row 5)'"
[ "$(cat "$WORK/K_BAT.BAT")" = $'\r' ] || fail "K_BAT.BAT holds $(od -c "$WORK/K_BAT.BAT")"

keys Q
wait_for "[ended]"
[ "$(row 1)" = 'Type "K" to re-enter ORB*LOFT...' ] || fail "row 1 is '$(row 1)'"
end_session

# K killed outright cannot restore the terminal itself: the launcher does, and says so.
start tmux-256color orbloft
wait_for "Make a file and come back"
pane_tty=$(t display -p -t "$SESSION" '#{pane_tty}')
pkill -KILL -t "${pane_tty#/dev/}" -x K
wait_for "[ended]"
wait_for "orbloft: K was ended by signal 9 (Killed); the terminal has been restored."
modes=$(stty -a -F "$pane_tty")
[[ "$modes" == *" icanon "* && "$modes" == *" echo "* ]] || fail "modes after K was killed: $modes"
# The terminal's strings too, which the launcher takes from the description only now.
shown=$(t display -p -t "$SESSION" '#{cursor_flag} #{alternate_on} #{mouse_any_flag}')
[ "$shown" = "1 0 0" ] || fail "cursor shown, alternate screen, mouse after K was killed: $shown"
echo "ok"
