# Helpers for end-to-end tests: the built programs in a detached tmux session of 80x25 on a
# private tmux server, read back with capture-pane.
# Usage: source lib.sh BIN_DIR SOURCE_DIR

set -euo pipefail

BIN=$(cd "$1" && pwd)
SRC=$(cd "$2" && pwd)
SOCKET="orbloft-e2e-$$"
SESSION=e2e
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orbloft-e2e.XXXXXX")
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# The tests drive K on its own, as the launcher runs it; a K started without this mark
# hands itself over to the launcher (the tests of that unset it).
export ORBLOFT_LAUNCHER=1

t() { tmux -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
  t kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  t capture-pane -t "$SESSION" -p >&2 2>/dev/null || true
  exit 1
}

# Starts COMMAND (a shell command line) in $WORK in an 80x25 session; TERM as given.
start() {
  local term=$1
  shift
  t new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK" \
    "env TERM=$term PATH='$BIN:$PATH' $*; echo '[ended]'; sleep 600"
}

screen_text() { t capture-pane -t "$SESSION" -p; }
screen_colours() { t capture-pane -t "$SESSION" -p -e; }

# Waits until TEXT is on the screen, up to SECONDS (default 10).
wait_for() {
  local text=$1 seconds=${2:-10}
  for _ in $(seq $((seconds * 10))); do
    if screen_text | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  fail "\"$text\" never appeared within $seconds s"
}

# Row N (1-based) of the screen, as text.
row() { screen_text | sed -n "$1p"; }

keys() { t send-keys -t "$SESSION" "$@"; }

# An entry line of a menu file: key, function and menu text in their columns of 50, CR LF.
entry() { printf '%-2s  %-9s  %-35s\r\n' "$1" "$2" "$3"; }

# The settings line of K_MAIN.DAT: menu at row 5, column 24; menu colours MENU_FG on
# MENU_BG (default 2 on 0), appointment colours 3 on 4, editor colours 2 on 1.
settings_line() {
  printf '.MENU          ROW 5   COL 24      %s   %s     3   4     2   1\r\n' "${1:-2}" "${2:-0}"
}
