#!/usr/bin/env bash
# The appointment listing printed through a spooler, and K told to end meanwhile: at the
# last-page prompt (SIGTERM, SIGHUP) K ends by the signal with its terminal restored, and
# no spooler is left running; so while K waits for a spooler that never ends its job.
source "$(dirname "$0")/lib.sh" "$@"

"$BIN/orbloft" init "$WORK" >/dev/null
# n one-time appointments, far enough ahead that none is due; the first note holds a form
# feed and an Esc, which must not reach the printer as control codes.
appointments() {
  printf '2099/01/01  19:45 PM  Yes  Appt\f1\e\r\n'
  for i in $(seq 2 "$1"); do printf '2099/%02d/%02d  19:45 PM  Yes  Appt %d\r\n' $(((i - 1) / 28 + 1)) $(((i - 1) % 28 + 1)) "$i"; done
}
open_session

# Sixty appointments: the first page goes to `cat`, and K waits at the last-page prompt.
for signal in TERM HUP; do
  mkdir "$WORK/$signal"
  cp "$WORK"/K_* "$WORK/$signal/"
  appointments 60 >"$WORK/$signal/K_APT.DAT"
  open_window "$signal" "cd '$WORK/$signal' && ORBLOFT_PRINTER='|cat > out' K; echo \"status \$?\""
done
for signal in TERM HUP; do
  wait_in "$signal" "MAIN  MENU"
  t send-keys -t "$SESSION:$signal" F2
  wait_in "$signal" "ENTER SELECTION:"
  t send-keys -t "$SESSION:$signal" P
  wait_in "$signal" "to Print..."
  t send-keys -t "$SESSION:$signal" Enter
  wait_in "$signal" "to print the last page of the Appointment Listing..."
  # The prompt stands alone on its row: nothing of the longer ask before it is left.
  [[ $(window_text "$signal" | sed -n 22p) =~ Listing\.\.\.\ +│$ ]] ||
    fail "$signal: row 22 reads '$(window_text "$signal" | sed -n 22p)'"
  kill -s "$signal" "$(pid_in "$signal" K)"
done
for signal in TERM HUP; do
  wait_in "$signal" "[ended]"
  number=$(kill -l "$signal")
  window_text "$signal" | grep -qx "status $((128 + number))" ||
    fail "$signal: K did not end by the signal: $(window_text "$signal" | grep -E 'status|terminate|Abort')"
  ! window_text "$signal" | grep -qE "terminate called|Aborted" || fail "$signal: K aborted"
  check_sane "$signal"
  wait_until "! pgrep -f '^cat$' -s $(ps -o sid= -p "$(pid_in "$signal" bash)" | tr -d ' ') >/dev/null" 5 \
    "$signal: the spooler is gone"
  # The first page reached the spooler whole, with no control code but the line ends.
  [[ $(grep -c 'Appt' "$WORK/$signal/out") -eq 49 ]] ||
    fail "$signal: $(grep -c 'Appt' "$WORK/$signal/out") appointments printed, not 49"
  ! LC_ALL=C grep -q $'[\x01-\x09\x0B\x0C\x0E-\x1F]' "$WORK/$signal/out" ||
    fail "$signal: a control code reached the printer: $(grep -a 'Appt?1' "$WORK/$signal/out" | cat -v)"
  grep -q 'Appt?1<' "$WORK/$signal/out" || fail "$signal: the note's stand-ins are not printed"
done

# A spooler that never ends its job: K waits for it after the last line, and a TERM then
# ends K and the spooler's whole process group with it.
mkdir "$WORK/stuck"
cp "$WORK"/K_* "$WORK/stuck/"
appointments 3 >"$WORK/stuck/K_APT.DAT"
open_window stuck "cd '$WORK/stuck' && ORBLOFT_PRINTER='|exec sleep 37373' K; echo \"status \$?\""
wait_in stuck "MAIN  MENU"
t send-keys -t "$SESSION:stuck" F2
wait_in stuck "ENTER SELECTION:"
t send-keys -t "$SESSION:stuck" P
wait_in stuck "to Print..."
t send-keys -t "$SESSION:stuck" Enter
wait_until "pgrep -f '^sleep 37373$' >/dev/null" 5 "the spooler runs"
kill -TERM "$(pid_in stuck K)"
wait_in stuck "[ended]"
window_text stuck | grep -qx "status 143" || fail "stuck: K did not end by SIGTERM"
wait_until "! pgrep -f '^sleep 37373$' >/dev/null" 5 "the spooler is ended with K"
check_sane stuck
# A printer whose long path cannot be opened: the reason shows whole on the row above the
# separator, the path shortened in its middle.
mkdir "$WORK/long"
cp "$WORK"/K_* "$WORK/long/"
appointments 3 >"$WORK/long/K_APT.DAT"
far="$WORK/long/$(printf 'a-directory-of-printers-%.0s' 1 2 3 4)/lp0"
open_window long "cd '$WORK/long' && ORBLOFT_PRINTER='$far' K"
wait_in long "MAIN  MENU"
t send-keys -t "$SESSION:long" F2
wait_in long "ENTER SELECTION:"
t send-keys -t "$SESSION:long" P
wait_in long "to Print..."
t send-keys -t "$SESSION:long" Enter
wait_in long "Printer error."
why=$(window_text long | sed -n 20p)
[[ $why =~ ^\ │\ Cannot\ open\ the\ printer\ /.*\.\.\..*/lp0:\ No\ such\ file\ or\ directory\ *│$ ]] ||
  fail "long: row 20 reads '$why'"
echo "ok"
