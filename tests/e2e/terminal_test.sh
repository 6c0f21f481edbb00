#!/usr/bin/env bash
# K on a real terminal, in a terminal of 256 colours and in one of 8: the loading line in
# white on black, the menu in its colours with the border painted around the 80x25 screen,
# the notice on a terminal too small and the menu back after a resize, and the terminal's
# modes restored when K is told to end.
source "$(dirname "$0")/lib.sh" "$@"

{
  settings_line 2 1  # green on blue
  entry A DATE "First entry"
} > "$WORK/K_MAIN.DAT"
# K_BAT.BAT cannot be written, so start-up stops on the loading screen to say so.
mkdir "$WORK/K_BAT.BAT"

for term in tmux-256color screen; do
  t new-session -d -s "$SESSION" -x 82 -y 27 -c "$WORK" \
    "env TERM=$term PATH='$BIN:$PATH' K; echo '[ended]'; sleep 600"
  wait_for "Loading ORB*LOFT v2.3..."
  first=$(screen_colours | head -1)
  [[ "$first" == $'\e[37m\e[40mLoading ORB*LOFT v2.3...'* ]] ||
    fail "$term: row 1 in colour: $(printf '%q' "$first")"
  [[ "$(row 23)" == "Cannot write K_BAT.BAT: "* ]] || fail "$term: row 23 is '$(row 23)'"
  keys Enter
  wait_for "First entry"
  top=$(screen_colours | head -1)
  [[ "$top" == $'\e[32m\e[44m'* ]] || fail "$term: menu colours: $(printf '%q' "$top")"
  # Columns 81 and 82 lie outside the 80x25 screen: they show the border, blue.
  [[ "$top" == *$'\e[34m' ]] || fail "$term: no border right of column 80: $(printf '%q' "$top")"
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

echo "ok"
