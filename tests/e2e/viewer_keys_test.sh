#!/usr/bin/env bash
# The instructions viewer goes back as well as on: on a K_MENU.DOC of 100 lines, End shows
# the last page, Home the first, PgUp a page back and Up a line back; Enter, PgDn and Down
# go on as before, and Esc leaves.
source "$(dirname "$0")/lib.sh" "$@"

"$BIN/orbloft" init "$WORK" >/dev/null
for n in $(seq 100); do printf 'Manual line %d\r\n' "$n"; done >"$WORK/K_MENU.DOC"
start tmux-256color K
wait_for "MAIN  MENU"
keys F1
wait_for "Commands:"

# Each key, then the line that the screen's first row shows.
steps=(
  "End   78" "Home  1" "NPage 24" "Enter 47" "PPage 24" "Up    23" "Down  24" "PPage 1"
  "PPage 1" "End   78" "Up    77" "PPage 54"
)
for step in "${steps[@]}"; do
  read -r key line <<<"$step"
  keys "$key"
  wait_until "[[ \$(row 1 | sed 's/ *\$//') == 'Manual line $line' ]]" 5 \
    "after $key, row 1 shows line $line"
  [[ $(row 25) == *"Commands:"* ]] || fail "after $key, row 25 reads '$(row 25)'"
done
keys End Enter
wait_for "MAIN  MENU"
echo "ok"
