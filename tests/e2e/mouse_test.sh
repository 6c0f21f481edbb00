#!/usr/bin/env bash
# The mouse on a real terminal: its reports (SGR) are on while K or K_EDIT has the terminal,
# off while a command runs, at @DOS, and with ORBLOFT_MOUSE=0; a click does what the key of
# the part clicked does, the wheel what Up and Down do where they scroll: on the menu, the
# manual, K_EDIT's bar, table and question, and on a screen centred in a larger window.
# Clicks and turns of the wheel are sent to the pane as the terminal's own reports.
source "$(dirname "$0")/lib.sh" "$@"

{
  settings_line
  entry A WAIT "Wait a while"
  entry D @DOS "Unix shell"
  entry C CLICKED "Leave a mark"
  entry I @INST "Instructions"
  entry F2 @APT "Appointments"
} >"$WORK/K_MAIN.DAT"
printf 'sleep 2\r\n' >"$WORK/WAIT.BAT"
printf 'touch clicked\r\n' >"$WORK/CLICKED.BAT"
for n in $(seq 60); do printf 'Manual line %d\r\n' "$n"; done >"$WORK/K_MENU.DOC"
# 20 appointments, a listing of two pages.
for n in $(seq 20); do printf '2099/01/%02d  09:00 AM  No   Appt %d\r\n' "$n" "$n"; done >"$WORK/K_APT.DAT"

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

# The menu (at row 5, column 24): a click beside an entry does nothing, one on its text runs
# it. The manual: the wheel scrolls three lines a turn, PgDn and Esc of its command line
# ("Commands: ↓, PgDn, F1 to print, Esc to exit." from column 36) turn the page and leave.
start tmux-256color K
wait_for "Leave a mark"
click 7 20
click 7 60
click 7 30
wait_until '[ -e "$WORK/clicked" ]' 5 "the entry clicked ran"
wait_for "Leave a mark"
click 8 26
wait_for "Manual line 23"
wheel down
wait_until '[ "$(row 1)" = "Manual line 4" ]' 5 "the wheel scrolled the manual (row 1 is '$(row 1)')"
wheel up
wait_until '[ "$(row 1)" = "Manual line 1" ]' 5 "the wheel scrolled back (row 1 is '$(row 1)')"
click 25 50
wait_until '[ "$(row 1)" = "Manual line 24" ]' 5 "PgDn clicked (row 1 is '$(row 1)')"
click 25 69
wait_for "Leave a mark"
end_session

# The appointment reminder, by its menu entry (F2): the Selection Menu's "L - List" line, the
# listing's PgDn (" COMMANDS: PgDn, PgUp, Hit ◄─┘ ..." from column 2), the wheel back, the
# Enter symbol; "R - Remove", the wheel three rows down; row 25's Esc (column 46).
start tmux-256color K
wait_for "Appointments"
click 9 30
wait_for "ENTER SELECTION:"
click 16 35
wait_for "Appt 15"
click 24 13
wait_for "Appt 16"
wheel up
wait_for "Appt 1 "
click 24 29
wait_until '[[ "$(row 16)" == *"  L - List appointments"* ]]' 5 "the Selection Menu back (row 16 is '$(row 16)')"
click 17 30
wait_for "Place an"
wheel down
wait_until '[ "$(t capture-pane -t "$SESSION" -p -e | sed -n 9p | grep -c $'"'"'\e\[5m'"'"')" = 1 ]' 5 \
  "the removal's cursor three rows down, blinking on row 9"
click 25 47
wait_for "Leave a mark"
end_session

# K_EDIT: F7-TEXT on the bar, a field of the table clicked and typed into, the wheel a row
# down, F10-EXIT and the N of its question.
cp "$WORK/K_MAIN.DAT" "$WORK/before"
start tmux-256color K_EDIT
wait_for "NEW ENTRY FOR BLINKING FIELD:"
click 25 52
click 9 20
keys X Enter
wheel down
keys Y Enter
wait_until '[ "$(row 9 | cut -c16)" = X ] && [ "$(row 10 | cut -c16)" = Y ]' 5 \
  "the fields clicked and wheeled to (rows 9 and 10: '$(row 9)', '$(row 10)')"
click 25 75
wait_for "Do you want to save changes made to the above menu (Y/N)?"
click 23 55
wait_for "[ended]"
cmp -s "$WORK/before" "$WORK/K_MAIN.DAT" || fail "K_EDIT saved on the N clicked"
end_session

# In a window of 120x40 the screen's row 7, column 30 is the window's row 14, column 50.
rm -f "$WORK/clicked"
t new-session -d -s "$SESSION" -x 120 -y 40 -c "$WORK" \
  "env TERM=tmux-256color PATH='$BIN:$PATH' K; echo '[ended]'; sleep 600"
wait_for "Leave a mark"
click 7 30
sleep 0.3 # not a wait: a stretch in which the click where the entry would be at 80x25 does nothing
[ ! -e "$WORK/clicked" ] || fail "a click off the centred screen's entry ran it"
click 14 50
wait_until '[ -e "$WORK/clicked" ]' 5 "the entry clicked in the centred screen ran"
end_session

# ORBLOFT_MOUSE=0 leaves the mouse to the terminal (its selection works without Shift).
start tmux-256color ORBLOFT_MOUSE=0 K
wait_for "Wait a while"
[ "$(mouse_modes)" = "0 0" ] || fail "the mouse reporting with ORBLOFT_MOUSE=0: $(mouse_modes)"
end_session

echo "ok"
