#!/usr/bin/env bash
# K on a real terminal, in a terminal of 256 colours and in one of 8: in a window of 120x40
# the screen in its middle (rows 8 to 32, columns 21 to 100), the loading line in white on
# black (the PC's white and black, nearest of 256; the terminal's own of 8), the menu in its
# colours with the border painted all around the screen; a resize moves the screen at once;
# the notice on a terminal too small and the menu back after a resize, and the terminal's
# modes restored when K is told to end; and at 80x24, the size most terminal windows open
# at, the notice says that Ctrl-\ quits, and it does.
source "$(dirname "$0")/lib.sh" "$@"

{
  settings_line 2 1  # green on blue
  entry A '!RAN' "First entry"
} > "$WORK/K_MAIN.DAT"
# K_BAT.BAT cannot be written, so start-up stops on the loading screen to say so.
mkdir "$WORK/K_BAT.BAT"

# The text of window row N from column C on.
from_column() { row "$1" | cut -c "$2"-; }

for term in tmux-256color screen; do
  if [ "$term" = screen ]; then
    # With eight colours the black border is drawn as white on black, the loading line's
    # colours: nothing changes before it.
    white='' green=$'\e[32m' border=$'\e[34m\e[44m' border_fg=$'\e[34m'
  else
    white=$'\e[38;5;248m' green=$'\e[38;5;34m' border=$'\e[38;5;19m\e[48;5;19m'
    border_fg=$'\e[38;5;19m'
  fi
  t new-session -d -s "$SESSION" -x 120 -y 40 -c "$WORK" \
    "env TERM=$term PATH='$BIN:$PATH' K; echo '[ended]'; sleep 600"
  wait_for "Loading ORB*LOFT v2.3..."
  [ "$(row 8)" = "$(printf '%20s' '')Loading ORB*LOFT v2.3..." ] || fail "$term: row 8 is '$(row 8)'"
  loading=$(screen_colours | sed -n 8p)
  # (White on black, the same black as the border's: tmux writes only the foreground.)
  [[ "$loading" == *"${white}Loading ORB*LOFT v2.3..."* ]] ||
    fail "$term: the loading line in colour: $(printf '%q' "$loading")"
  [[ "$(from_column 30 21)" == "Cannot write K_BAT.BAT: "* ]] || fail "$term: row 30 is '$(row 30)'"
  keys Enter
  wait_for "First entry"
  # The menu's row 5 and column 24, on the window's row 12 and column 44.
  [ "$(row 12)" = "$(printf '%43s' '')First entry" ] || fail "$term: row 12 is '$(row 12)'"
  # Around the screen, the border, blue. capture-pane carries colours from row to row and
  # leaves out trailing blanks: row 1 sets the border's colours, the rows above and below the
  # screen show nothing else, and each row of the screen has 20 blanks in them before the
  # screen's colours and the border's after them.
  colours=$(screen_colours)
  [[ "$(sed -n 1p <<<"$colours")" == "$border"* ]] || fail "$term: row 1: $(sed -n 1p <<<"$colours" | cat -v)"
  for edge in 2 7 33 40; do
    [ -z "$(sed -n ${edge}p <<<"$colours")" ] || fail "$term: row $edge: $(sed -n ${edge}p <<<"$colours" | cat -v)"
  done
  for screen_row in 8 12 32; do
    line=$(sed -n ${screen_row}p <<<"$colours")
    [[ "$line" == "$(printf '%20s' '')"$'\e['* && "$line" == *"$border_fg" ]] ||
      fail "$term: row $screen_row: $(cat -v <<<"$line")"
  done
  [[ "$(sed -n 12p <<<"$colours")" == *"${green}"*"First entry"* ]] ||
    fail "$term: menu colours: $(sed -n 12p <<<"$colours" | cat -v)"

  # A resize moves the screen at once: 100x30 has it at rows 3 to 27, columns 11 to 90.
  t resize-window -t "$SESSION" -x 100 -y 30
  wait_until '[ "$(row 7)" = "$(printf "%33s" "")First entry" ]' 5 "$term: the menu at 100x30 (row 7 is '$(row 7)')"

  t resize-window -t "$SESSION" -x 60 -y 20
  wait_for "ORB*LOFT needs a window of at least 80 columns by 25 rows;"
  wait_for "this one is 60x20. Make it larger to go on."
  t resize-window -t "$SESSION" -x 80 -y 25
  wait_for "First entry"

  pane_tty=$(t display -p -t "$SESSION" '#{pane_tty}')
  pkill -TERM -t "${pane_tty#/dev/}" -x K
  wait_for "[ended]"
  modes=$(stty -a -F "$pane_tty")
  [[ "$modes" == *" icanon "* && "$modes" == *" echo "* ]] || fail "$term: modes after SIGTERM: $modes"
  end_session
done

# A window that cannot be made larger: every key but Ctrl-\ is dropped, and Ctrl-\ ends the
# shell as @QUIT does, through the launcher, with nothing run after it.
rmdir "$WORK/K_BAT.BAT"
printf 'touch ran\r\n' > "$WORK/RAN.BAT"
t new-session -d -s "$SESSION" -x 80 -y 24 -c "$WORK" \
  "env TERM=tmux-256color PATH='$BIN:$PATH' orbloft; echo \"[ended \$?]\"; sleep 600"
wait_for "this one is 80x24."
[ "$(row 3)" = 'Press Ctrl-\ to quit.' ] || fail "row 3 is '$(row 3)'"
# A would hand RAN over and end the shell, were it taken.
keys A Enter
keys 'C-\'
wait_for "[ended 0]"
[ "$(row 1)" = 'Type "K" to re-enter ORB*LOFT...' ] || fail "row 1 is '$(row 1)'"
[ "$(od -An -c "$WORK/K_BAT.BAT" | tr -d ' ')" = '\r\n' ] || fail "K_BAT.BAT: $(od -c "$WORK/K_BAT.BAT")"
[ ! -e "$WORK/ran" ] || fail "the entry behind A ran while the notice stood"
end_session

echo "ok"
