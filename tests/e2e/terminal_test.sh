#!/usr/bin/env bash
# K on a real terminal, in a terminal of 256 colours and in one of 8: the loading line in
# white on black (the PC's white and black, nearest of 256; the terminal's own of 8), the
# menu in its colours with the border painted around the 80x25 screen,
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

for term in tmux-256color screen; do
  if [ "$term" = screen ]; then
    white_on_black=$'\e[37m\e[40m' green_on_blue=$'\e[32m\e[44m' blue=$'\e[34m'
  else
    white_on_black=$'\e[38;5;248m\e[48;5;16m' green_on_blue=$'\e[38;5;34m\e[48;5;19m'
    blue=$'\e[38;5;19m'
  fi
  t new-session -d -s "$SESSION" -x 82 -y 27 -c "$WORK" \
    "env TERM=$term PATH='$BIN:$PATH' K; echo '[ended]'; sleep 600"
  wait_for "Loading ORB*LOFT v2.3..."
  first=$(screen_colours | head -1)
  [[ "$first" == "${white_on_black}Loading ORB*LOFT v2.3..."* ]] ||
    fail "$term: row 1 in colour: $(printf '%q' "$first")"
  [[ "$(row 23)" == "Cannot write K_BAT.BAT: "* ]] || fail "$term: row 23 is '$(row 23)'"
  keys Enter
  wait_for "First entry"
  top=$(screen_colours | head -1)
  [[ "$top" == "$green_on_blue"* ]] || fail "$term: menu colours: $(printf '%q' "$top")"
  # Columns 81 and 82 lie outside the 80x25 screen: they show the border, blue.
  [[ "$top" == *"$blue" ]] || fail "$term: no border right of column 80: $(printf '%q' "$top")"
  [[ "$(screen_colours | sed -n 5p)" == *"First entry"* ]] || fail "$term: row 5 is '$(row 5)'"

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
