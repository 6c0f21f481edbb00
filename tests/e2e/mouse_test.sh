#!/usr/bin/env bash
# The mouse on a real terminal: its reports (SGR) are on while K or K_EDIT has the terminal,
# off while a command runs, at @DOS, and with ORBLOFT_MOUSE=0; a click does what the key of
# the part clicked does, the wheel what Up and Down do where they scroll; clicks sent to
# the pane as the terminal's own reports.
source "$(dirname "$0")/lib.sh" "$@"

{
  settings_line
  entry A WAIT "Wait a while"
  entry D @DOS "Unix shell"
} >"$WORK/K_MAIN.DAT"
printf 'sleep 2\r\n' >"$WORK/WAIT.BAT"

# On at the menu; off while the command runs and back after it; off at @DOS until EXIT.
start tmux-256color K
wait_for "Wait a while"
wait_until '[ "$(mouse_modes)" = "1 1" ]' 5 "the mouse reporting at the menu ($(mouse_modes))"
keys A
wait_until 'pgrep -t "$(t display -p "#{pane_tty}" | sed "s|/dev/||")" -x sleep >/dev/null' 5 \
  "the command running"
[ "$(mouse_modes)" = "0 0" ] || fail "the mouse reporting while a command runs: $(mouse_modes)"
wait_until '[ "$(mouse_modes)" = "1 1" ]' 10 "the mouse reporting after the command"
keys D
wait_for 'Type "EXIT" to return to ORB*LOFT...'
[ "$(mouse_modes)" = "0 0" ] || fail "the mouse reporting at @DOS: $(mouse_modes)"
keys "exit" Enter
wait_for "Wait a while"
wait_until '[ "$(mouse_modes)" = "1 1" ]' 5 "the mouse reporting after @DOS"
end_session

# ORBLOFT_MOUSE=0 leaves the mouse to the terminal (its selection works without Shift).
start tmux-256color ORBLOFT_MOUSE=0 K
wait_for "Wait a while"
[ "$(mouse_modes)" = "0 0" ] || fail "the mouse reporting with ORBLOFT_MOUSE=0: $(mouse_modes)"
end_session

echo "ok"
