#!/usr/bin/env bash
# Another program holds the lock of the appointment files for 10 s: an add through the form
# waits 2 s for it, then says on the status row that K_APT.DAT was not written; K_APT.DAT
# keeps what it held, and K goes on answering keys while the lock is still held. Once it is
# released, the next add is written.
source "$(dirname "$0")/lib.sh" "$@"

remove_stale_faketime
trap 'cleanup; remove_stale_faketime 50' EXIT

"$BIN/orbloft" init "$WORK" >/dev/null
printf '198805171000 DAILY APPT  16:00 PM  No   Kept\r\n' >"$WORK/K_APT.DAT"
before=$(cat "$WORK/K_APT.DAT")
start tmux-256color "TZ=UTC $RUN_FAKETIME -f '@1988-05-17 10:00:00' K"
wait_for "MAIN  MENU"
keys F2
wait_for "ENTER SELECTION:"

flock "$WORK/K_APT.LCK" -c "touch '$WORK/held'; sleep 10" &
holder=$!
wait_until "[ -e '$WORK/held' ]"

keys d
wait_for "Periodic Appt - Daily"
keys 1 3 0 0 n
keys -l "Lost"
asked=$(date +%s%N)
keys Enter
wait_for "K_APT.DAT in use by another session; not written. Hit ◄─┘ to continue..." 5
waited=$((($(date +%s%N) - asked) / 1000000))
((waited >= 1900)) || fail "the add gave up after $waited ms"
[ "$(cat "$WORK/K_APT.DAT")" = "$before" ] || fail "K_APT.DAT changed: $(cat -v "$WORK/K_APT.DAT")"

# K answers keys while the lock is held: the prompt, the listing, the way back.
keys Enter
wait_for "ENTER SELECTION:"
keys l
wait_for "DAILY APPT   4:00 PM  No   Kept"
keys Enter
wait_for "ENTER SELECTION:"
kill -0 "$holder" 2>/dev/null || fail "the lock was released before K had answered"

wait "$holder"
keys d
wait_for "Periodic Appt - Daily"
keys 1 3 0 0 n
keys -l "Written"
keys Enter
wait_for "ENTER SELECTION:"
wait_until "! on_screen Updating"
records=$(tr -d '\r' <"$WORK/K_APT.DAT" | cut -c14-)
[ "$records" = "DAILY APPT  13:00 PM  No   Written
DAILY APPT  16:00 PM  No   Kept" ] || fail "K_APT.DAT after the lock: $records"

# A SIGTERM while the add waits for the lock ends K at once, by that signal, not once the
# wait is over; nothing is written.
before=$(cat "$WORK/K_APT.DAT")
flock "$WORK/K_APT.LCK" -c "touch '$WORK/held-again'; sleep 10" &
holder=$!
wait_until "[ -e '$WORK/held-again' ]"
keys d
wait_for "Periodic Appt - Daily"
keys 1 4 0 0 n
keys -l "Ended"
shell=$(ps -o pid=,comm= -t "$(t display -p -t "$SESSION" '#{pane_tty}' | sed 's|/dev/||')" |
  awk '$2 == "K" { print $1; exit }')
[ -n "$shell" ] || fail "K is not found"
keys Enter
# A stretch well inside the add's 2 s wait for the lock, then the signal.
sleep 0.3
asked=$(date +%s%N)
kill -TERM "$shell"
wait_for "[ended]" 5
took=$((($(date +%s%N) - asked) / 1000000))
((took < 1000)) || fail "K ended $took ms after SIGTERM"
[ "$(cat "$WORK/K_APT.DAT")" = "$before" ] || fail "K_APT.DAT changed: $(cat -v "$WORK/K_APT.DAT")"
kill "$holder" 2>/dev/null || true
echo "ok"
