#!/usr/bin/env bash
# The PC's colours on a real terminal, read from what K sent (tmux pipe-pane): on a terminal
# of 24-bit colours (by its description, or by COLORTERM) brown is #AA5500 and blue #0000AA,
# on one of 256 the nearest of its fixed colours; and with NO_COLOR the screens carry no
# colour at all, only attributes: bold for bright, reverse video for the editor's cells and
# its blinking field, blinking kept.
source "$(dirname "$0")/lib.sh" "$@"

{
  settings_line 6 1 # brown on blue
  entry A WAIT "Wait a while"
} >"$WORK/K_MAIN.DAT"

# What K sends once it starts, on a terminal described as TERM, with more of the environment.
sent_by() {
  local term=$1
  shift
  rm -f "$WORK/sent"
  start "$term" "$@" sh -c "'read go; exec K'"
  t pipe-pane -O -t "$SESSION" "cat >> '$WORK/sent'"
  keys Enter
  wait_for "Wait a while"
  cat -v "$WORK/sent"
  end_session
}

for case in "xterm-direct|" "tmux-256color|COLORTERM=truecolor" "tmux-256color|COLORTERM=24bit"; do
  term=${case%%|*} more=${case#*|}
  sent=$(sent_by "$term" $more)
  [[ "$sent" == *'^[[38;2;170;85;0m^[[48;2;0;0;170m'*"Wait a while"* ]] ||
    fail "TERM=$term $more: brown on blue sent as: ${sent:0:300}"
done
sent=$(sent_by tmux-256color)
[[ "$sent" == *'^[[38;5;130m^[[48;5;19m'*"Wait a while"* ]] ||
  fail "256 colours: brown on blue sent as: ${sent:0:300}"

# NO_COLOR: the menu in the terminal's own colours; the editor's table in reverse video,
# its blinking field blinking too, its headings bold; no colour anywhere (capture-pane
# writes the terminal's own colours as 39 and 49).
coloured() { grep -q $'\e\\[\\([0-9;]*;\\)\\?\\([349][0-7]\\|10[0-7]\\|[34]8\\)[;m]'; }
start tmux-256color NO_COLOR=1 K
wait_for "Wait a while"
screen_colours | coloured && fail "NO_COLOR menu has colours: $(screen_colours | cat -v | grep Wait)"
end_session
start tmux-256color NO_COLOR=1 K_EDIT
wait_for "NEW ENTRY FOR BLINKING FIELD:"
editor=$(screen_colours)
coloured <<<"$editor" && fail "NO_COLOR editor has colours: $(cat -v <<<"$editor" | head -3)"
[[ "$(sed -n 1p <<<"$editor")" == $'\e[1mK   FILE NAME'* ]] || fail "NO_COLOR heading: $(sed -n 1p <<<"$editor" | cat -v)"
# capture-pane writes the attributes of a cell as one sequence (0;5;7), then the colours.
blinking_reverse=$'\e\\[[0-9;]*5;7m(\e\\[[34]9m)*MAIN' reverse=$'\e\\[[0-9;]*7m(\e\\[[34]9m)*A '
[[ "$(sed -n 2p <<<"$editor")" =~ $blinking_reverse ]] ||
  fail "NO_COLOR: the blinking field (the menu name): $(sed -n 2p <<<"$editor" | cat -v)"
[[ "$(sed -n 4p <<<"$editor")" =~ $reverse ]] || fail "NO_COLOR cells: $(sed -n 4p <<<"$editor" | cat -v)"
end_session

echo "ok"
