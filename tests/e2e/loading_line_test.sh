#!/usr/bin/env bash
# K drawn on a real terminal: the loading line at row 1 in white on black, in a terminal of
# 256 colours and in one of 8, and the terminal given back when a key ends it.
source "$(dirname "$0")/lib.sh" "$@"

for term in tmux-256color screen; do
  start "$term" K
  wait_for "Loading ORB*LOFT v2.3..."
  [[ "$(row 1)" == "Loading ORB*LOFT v2.3..."* ]] || fail "$term: row 1 is '$(row 1)'"
  # White (37) on black (40) where the line starts.
  first=$(screen_colours | head -1)
  [[ "$first" == *$'\e[37m'* && "$first" == *$'\e[40m'* ]] ||
    fail "$term: colours of row 1: $(printf '%q' "$first")"
  keys x
  wait_for "[ended]"
  t kill-session -t "$SESSION"
done

echo "ok"
