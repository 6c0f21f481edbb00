#!/usr/bin/env bash
# Signals and hang-ups: K and the launcher end by them with the terminal as it was found,
# and leave nothing running behind them. Each table row runs in a window of its own.
source "$(dirname "$0")/lib.sh" "$@"

{
  printf '.MENU          ROW 5   COL 24      2   1     3   4     2   1\r\n'
  entry A WAIT "Wait a while"
} > "$WORK/K_MAIN.DAT"
printf 'sleep 1001\r\n' > "$WORK/WAIT.BAT"
K="env TERM=tmux-256color K"
open_session

# Every signal whose default ends the program, sent to K at its menu and to K_EDIT at its
# main screen: the ones they note and the crash signals alike. Afterwards the pane's shell
# takes commands as usual.
ending=(HUP INT QUIT TERM ALRM USR1 USR2 XCPU VTALRM PROF IO PWR STKFLT RTMIN RTMAX
  SEGV BUS FPE ILL ABRT TRAP SYS)
for program in K K_EDIT; do
  for signal in "${ending[@]}"; do open_window "$program-$signal" "env TERM=tmux-256color $program"; done
  for signal in "${ending[@]}"; do
    wait_in "$program-$signal" "Wait a while"
    kill -s "$signal" "$(pid_in "$program-$signal" "$program")"
  done
  for signal in "${ending[@]}"; do
    wait_in "$program-$signal" "[ended]"
    check_sane "$program-$signal"
    t kill-window -t "$SESSION:$program-$signal"
  done
done

# Signals that do not end K: a file size limit is a failed write, a closed pipe is a
# failed write, a resize is drawn. K stays at its menu until told to end.
for signal in XFSZ PIPE WINCH; do
  open_window "$signal" "$K"
  wait_in "$signal" "Wait a while"
  pid=$(pid_in "$signal" K)
  kill -s "$signal" "$pid"
  sleep 0.3 # not a wait: a stretch in which K must go on
  any_alive "$pid" || fail "K was ended by SIG$signal"
  kill -TERM "$pid"
  wait_in "$signal" "[ended]"
  check_sane "$signal"
  t kill-window -t "$SESSION:$signal"
done

# A request to end is never lost in a flood of resizes, however many more come.
open_window flood "$K"
wait_in flood "Wait a while"
pid=$(pid_in flood K)
flooders=()
for _ in 1 2 3 4; do
  (for _ in $(seq 100000); do kill -WINCH "$pid" 2>/dev/null || exit 0; done) &
  flooders+=($!)
done
sleep 1.5 # not a wait: the flood goes on this long before the request to end
kill -TERM "$pid"
wait_in flood "[ended]"
kill "${flooders[@]}" 2>/dev/null || true
wait "${flooders[@]}" 2>/dev/null || true
check_sane flood

# A hang-up while an entry's command runs: K passes it on to the command, and nothing of
# it is left a few seconds later, however the hang-up comes.
#   window  | what runs in it | how the hang-up comes
hangups=(
  "closed   | $K              | the window closed"
  "leader   | exec $K         | the window closed"
  "hup      | $K              | SIGHUP to K"
  "launcher | orbloft         | the window closed"
  "launched | orbloft         | SIGHUP to orbloft"
)
field() { # row, field number: the field without its blanks
  local value
  value=$(cut -d'|' -f"$2" <<<"$1")
  xargs <<<"$value"
}
for row in "${hangups[@]}"; do open_window "$(field "$row" 1)" "$(field "$row" 2)"; done
declare -A left
# Whatever a failing row leaves running is ended with the test.
end_left() {
  local pid
  # shellcheck disable=SC2068
  for pid in ${left[@]}; do
    # Only what is still one of the row's programs: a pid that has ended may be reused.
    [[ $(ps -o comm= -p "$pid" 2>/dev/null) =~ ^(K|orbloft|sh|sleep)$ ]] && kill -KILL "$pid" 2>/dev/null
  done
  cleanup
}
trap end_left EXIT
for row in "${hangups[@]}"; do
  name=$(field "$row" 1)
  wait_in "$name" "Wait a while"
  t send-keys -t "$SESSION:$name" A
  wait_until '[ -n "$(pid_in "$name" sleep)" ]' 5 "$name: the command runs"
  tty=$(t display -p -t "$SESSION:$name" '#{pane_tty}')
  left[$name]=$(ps -o pid=,comm= -t "${tty#/dev/}" | awk '$2 ~ /^(K|orbloft|sh|sleep)$/ { print $1 }' | tr '\n' ' ')
  case $(field "$row" 3) in
    "the window closed") t kill-window -t "$SESSION:$name" ;;
    "SIGHUP to K") kill -HUP "$(pid_in "$name" K)" ;;
    "SIGHUP to orbloft") kill -HUP "$(pid_in "$name" orbloft)" ;;
  esac
done
for row in "${hangups[@]}"; do
  name=$(field "$row" 1)
  wait_until "! any_alive ${left[$name]}" 5 \
    "$name ($(field "$row" 3)): every process of the window has ended (${left[$name]})"
  # They are gone: their pids may soon belong to other programs, which must not be killed.
  left[$name]=""
  if [[ $(field "$row" 3) == SIGHUP* ]]; then
    wait_in "$name" "[ended]"
    check_sane "$name"
  fi
done

# The launcher told to end while K shows its menu: it passes the signal on to K, waits for
# it and ends, with the terminal restored and no K drawing over the prompt.
for signal in TERM HUP USR1 ALRM; do open_window "launcher-$signal" orbloft; done
for signal in TERM HUP USR1 ALRM; do
  wait_in "launcher-$signal" "Wait a while"
  shell=$(pid_in "launcher-$signal" K)
  kill -s "$signal" "$(pid_in "launcher-$signal" orbloft)"
  wait_in "launcher-$signal" "[ended]"
  any_alive "$shell" && fail "launcher-$signal: K is still running"
  check_sane "launcher-$signal"
done
echo "ok"
