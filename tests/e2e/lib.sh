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
# faketime as the tests start it. Its clock is preloaded into the C library, so it reaches
# only a program that loads the C library shared: where the programs are linked statically,
# those of bin-shared-libc beside them run under it. A sanitizer build links its runtime as
# a shared library, which must be loaded before libfaketime: both take over the clock.
# FAKETIME_BIN is the directory of the programs that faketime reaches, for a test that
# names one by its path.
RUN_FAKETIME=faketime
FAKETIME_BIN=$BIN
if [ -d "$BIN/../bin-shared-libc" ]; then
  FAKETIME_BIN=$(cd "$BIN/../bin-shared-libc" && pwd)
  RUN_FAKETIME="env PATH=$FAKETIME_BIN:$PATH faketime"
fi
asan_runtime=$(ldd "$BIN/K" 2>/dev/null | awk '/libasan/ { print $3 }')
[ -z "$asan_runtime" ] || RUN_FAKETIME="env LD_PRELOAD=$asan_runtime faketime"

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

# Ends the session and its server, and waits until the server is gone: a new session
# asked for while the old server is still on its way out would reach the dying server
# ("server exited unexpectedly").
end_session() {
  local server
  server=$(t display -p '#{pid}' 2>/dev/null) || true
  t kill-server 2>/dev/null || true
  [ -n "$server" ] || return 0
  for _ in $(seq 200); do
    kill -0 "$server" 2>/dev/null || return 0
    sleep 0.05
  done
}

screen_text() { t capture-pane -t "$SESSION" -p; }
screen_colours() { t capture-pane -t "$SESSION" -p -e; }

# Runs COMMAND (a shell command line) every tenth of a second until it succeeds, up to
# SECONDS (default 10); fails the test with WHAT (default the command) when it never does.
# Every wait of the tests is one of these: no fixed sleep stands for a wait.
wait_until() {
  local command=$1 seconds=${2:-10} what=${3:-$1}
  for _ in $(seq $((seconds * 10))); do
    if eval "$command"; then return 0; fi
    sleep 0.1
  done
  fail "$what: not so within $seconds s"
}

# Whether TEXT is on the screen now.
on_screen() { screen_text | grep -qF -- "$1"; }

# Waits until TEXT is on the screen, up to SECONDS (default 10).
wait_for() {
  local text=$1 seconds=${2:-10}
  for _ in $(seq $((seconds * 10))); do
    if on_screen "$text"; then return 0; fi
    sleep 0.1
  done
  fail "\"$text\" never appeared within $seconds s"
}

# A faketime run that was killed leaves its shared memory behind, and a later run that gets
# the same pid cannot start: removes what belongs to processes that are gone, waiting up to
# TENTHS tenths of a second (default none) for each of the test's own to end. Tests that run
# faketime call it before they start and at their end.
remove_stale_faketime() {
  local file pid
  for file in /dev/shm/faketime_shm_* /dev/shm/sem.faketime_sem_*; do
    [ -e "$file" ] || continue
    pid=${file##*_}
    # Only this test's own runs (in $WORK) are waited for: another session's, alive, is
    # none of its business, and waiting for each would hold every test up.
    case $(readlink "/proc/$pid/cwd" 2>/dev/null) in
      "$WORK"*) for _ in $(seq "${1:-0}"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done ;;
    esac
    kill -0 "$pid" 2>/dev/null || rm -f "$file"
  done
}

# Row N (1-based) of the screen, as text.
row() { screen_text | sed -n "$1p"; }

keys() { t send-keys -t "$SESSION" "$@"; }

# BYTES written to the pane's terminal at once, as a terminal writes a report (send-keys
# writes a key at a time, and a report cut by the Esc delay is rightly dropped).
send_at_once() {
  t set-buffer -b report -- "$1"
  t paste-buffer -d -b report -t "$SESSION"
}
# A click of the left button at ROW, COLUMN of the window (from 1), sent to the pane as the
# terminal's SGR report of the button pressed and then let go.
click() { send_at_once $'\e[<0;'"$2;$1"'M'$'\e[<0;'"$2;$1"'m'; }
# A turn of the mouse wheel, up or down, anywhere on the window.
wheel() { send_at_once $'\e[<'"$([ "$1" = up ] && echo 64 || echo 65);40;10M"; }
# The pane's mouse modes: whether the program takes mouse reports, and in the SGR form.
mouse_modes() { t display -p -t "$SESSION" '#{mouse_any_flag} #{mouse_sgr_flag}'; }

# An entry line of a menu file: key, function and menu text in their columns of 50, CR LF.
entry() { printf '%-2s  %-9s  %-35s\r\n' "$1" "$2" "$3"; }

# The settings line of K_MAIN.DAT: menu at row 5, column 24; menu colours MENU_FG on
# MENU_BG (default 2 on 0), appointment colours 3 on 4, editor colours 2 on 1.
settings_line() {
  printf '.MENU          ROW 5   COL 24      %s   %s     3   4     2   1\r\n' "${1:-2}" "${2:-0}"
}

# Several programs side by side, one window each of the session, for tests that run many
# cases at once. The session itself holds an idle window.
open_session() { t new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK" "sleep 600"; }

# Opens window NAME running COMMAND (a shell command line) in $WORK, then an interactive
# shell in the same pane, in which the test can type to see the terminal's state.
open_window() {
  local name=$1
  shift
  t new-window -d -t "$SESSION" -n "$name" -c "$WORK" \
    "ulimit -c 0; export PATH='$BIN:$PATH'; $*; echo '[ended]'; PS1='$ ' exec bash --norc --noprofile -i"
}

window_text() { t capture-pane -t "$SESSION:$1" -p; }

# Waits until TEXT is in window NAME (up to 10 s).
wait_in() {
  for _ in $(seq 100); do
    if window_text "$1" | grep -qF -- "$2"; then return 0; fi
    sleep 0.1
  done
  echo "--- window $1 ---" >&2
  window_text "$1" >&2
  fail "\"$2\" never appeared in window $1"
}

# The pid of the process called NAME on the terminal of window WINDOW.
pid_in() {
  local tty
  tty=$(t display -p -t "$SESSION:$1" '#{pane_tty}')
  ps -o pid=,comm= -t "${tty#/dev/}" | awk -v name="$2" '$2 == name { print $1; exit }'
}

# Whether any of the pids is still alive (a zombie counts as gone).
any_alive() {
  local pid
  for pid in "$@"; do
    case $(ps -o stat= -p "$pid" 2>/dev/null) in
      "" | Z*) ;;
      *) return 0 ;;
    esac
  done
  return 1
}

# Checks that window NAME has its terminal back as it was: typed text echoes, a command
# runs and its output starts a line, the cursor shows, the normal screen is in use, the
# mouse reports nothing and no colour is left set.
check_sane() {
  local name=$1 word="typed-$RANDOM" modes='#{cursor_flag} #{alternate_on} #{mouse_any_flag}'
  [ "$(t display -p -t "$SESSION:$name" "$modes")" = "1 0 0" ] ||
    fail "$name: cursor shown, alternate screen, mouse: $(t display -p -t "$SESSION:$name" "$modes")"
  t send-keys -t "$SESSION:$name" "echo $word" Enter
  wait_in "$name" "echo $word"
  for _ in $(seq 50); do window_text "$name" | grep -qx -- "$word" && break; sleep 0.1; done
  window_text "$name" | grep -qx -- "$word" || fail "$name: the command typed did not run as it should"
  t capture-pane -t "$SESSION:$name" -p -e | grep -- "$word" | grep -q $'\e\\[' &&
    fail "$name: colours left set: $(t capture-pane -t "$SESSION:$name" -p -e | grep -- "$word" | cat -v)"
  # The line discipline as the program found it: lines edited and echoed by the terminal.
  # (The shell's line editor echoes what is typed at its prompt by itself.)
  t send-keys -t "$SESSION:$name" "stty -a > '$WORK/stty-$name'" Enter
  for _ in $(seq 50); do [ -s "$WORK/stty-$name" ] && break; sleep 0.1; done
  local mode
  mode=$(tr ' ;' '\n\n' <"$WORK/stty-$name" | grep -xE -- '-?(icanon|echo|isig)' | tr '\n' ' ')
  [ "$mode" = "isig icanon echo " ] || fail "$name: the terminal was left in the mode '$mode'"
  return 0
}
