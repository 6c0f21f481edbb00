#!/usr/bin/env bash
# K typed at a prompt, as @QUIT tells the user to: it starts the launcher loop, so that a %
# entry's program runs and the shell comes back, and a ! entry's program runs. What runs
# does not inherit the launcher's mark. Ctrl-\ ends the shell and the launcher with it, as
# @QUIT does, and leaves the terminal as it was.
source "$(dirname "$0")/lib.sh" "$@"

{
  settings_line
  entry A %MAKE "Make a file and come back"
  entry B '!DONE' "Run a program and stay out"
} > "$WORK/K_MAIN.DAT"
printf 'echo "mark:${ORBLOFT_LAUNCHER-unset}" > made.txt\r\n' > "$WORK/MAKE.BAT"
printf 'echo done > done.txt\r\n' > "$WORK/DONE.BAT"

# The terminal of the session is as a prompt left it: line mode, echo, the cursor shown,
# the normal screen.
check_terminal() {
  local tty mode
  tty=$(t display -p -t "$SESSION" '#{pane_tty}')
  for mode in icanon echo isig; do
    stty -a -F "$tty" | tr ' ;' '\n\n' | grep -qx -- "$mode" || fail "$1: $mode is off: $(stty -F "$tty")"
  done
  [ "$(t display -p -t "$SESSION" '#{cursor_flag} #{alternate_on}')" = "1 0" ] ||
    fail "$1: cursor shown, alternate screen: $(t display -p -t "$SESSION" '#{cursor_flag} #{alternate_on}')"
}

# The names of the programs still running on the session's terminal.
running() {
  local tty
  tty=$(t display -p -t "$SESSION" '#{pane_tty}')
  ps -o comm= -t "${tty#/dev/}" | tr '\n' ' '
}

start tmux-256color "env -u ORBLOFT_LAUNCHER K"
wait_for "Make a file and come back"
[[ " $(running)" == *" orbloft "* ]] || fail "K did not start the launcher: $(running)"
keys A
wait_until '[ -f "$WORK/made.txt" ]' 10 "the entry's file"
[ "$(cat "$WORK/made.txt" 2>/dev/null)" = "mark:unset" ] ||
  fail "made.txt: $(cat "$WORK/made.txt" 2>/dev/null)"
wait_for "Make a file and come back"

keys 'C-\'
wait_for "[ended]"
[ "$(row 1)" = 'Type "K" to re-enter ORB*LOFT...' ] || fail "row 1 is '$(row 1)'"
[ "$(cat "$WORK/K_BAT.BAT")" = $'\r' ] || fail "K_BAT.BAT holds $(od -c "$WORK/K_BAT.BAT")"
[[ " $(running)" != *" orbloft "* && " $(running)" != *" K "* ]] || fail "still running: $(running)"
check_terminal "after Ctrl-\\"
end_session

# A ! entry's program runs too, and then nothing more.
start tmux-256color "env -u ORBLOFT_LAUNCHER K"
wait_for "Run a program and stay out"
keys B
wait_for "[ended]"
[ "$(cat "$WORK/done.txt" 2>/dev/null)" = "done" ] || fail "the ! entry's program did not run"
check_terminal "after the ! entry"
echo "ok"
