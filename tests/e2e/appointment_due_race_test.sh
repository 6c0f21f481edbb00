#!/usr/bin/env bash
# Two K sessions in one directory and `orbloft remind` runs, all at the minute of two due
# appointments (a one-time one and a daily one): whoever comes first announces each, under
# the lock and only while it is still due in the file, so K_APT.JRN has one line for each,
# and the alerts shown plus the lines the reminds printed are one per appointment.
source "$(dirname "$0")/lib.sh" "$@"

remove_stale_faketime
trap 'cleanup; remove_stale_faketime 50' EXIT

"$BIN/orbloft" init "$WORK" >/dev/null
printf '%s\r\n' "1988/05/17  14:30 PM  No   Dentist" \
  "198805171000 DAILY APPT  14:30 PM  No   Take pills" >"$WORK/K_APT.DAT"
at="TZ=UTC $RUN_FAKETIME -f '@1988-05-17 14:30:00'"
open_session
open_window a "TERM=tmux-256color $at K"
open_window b "TERM=tmux-256color $at K"
open_window remind "for i in 1 2 3 4 5 6 7 8; do $at orbloft remind; done > '$WORK/reminded'; touch '$WORK/done'"

wait_until "[ -e '$WORK/done' ]" 30
# Each announcement shows once: as an alert in one of the sessions (which holds it until it
# is cleared), or as a line that a remind printed.
announced() {
  local alerts=0 name
  for name in a b; do
    window_text "$name" | grep -qF "Appointment Reminder for:" && alerts=$((alerts + 1))
  done
  echo $((alerts + $(grep -c "Appt trig" "$WORK/reminded" || true)))
}
wait_until '[ "$(announced)" = 2 ]' 10 "two announcements, one each"
journal=$(tr -d '\r' <"$WORK/K_APT.JRN")
[ "$(sort <<<"$journal")" = "$(printf '%s\n' \
  "Appt trig  5-17-1988 14:30 --> 1988/05/17  14:30 PM  Dentist" \
  "Appt trig  5-17-1988 14:30 --> DAILY APPT  14:30 PM  Take pills")" ] ||
  fail "K_APT.JRN holds:
$journal"
for name in a b; do
  window_text "$name" | grep -qF "Appointment Reminder for:" || continue
  t send-keys -t "$SESSION:$name" Enter
done
for name in a b; do wait_in "$name" "MAIN  MENU"; done
# No session announces anything more.
journal_after=$(tr -d '\r' <"$WORK/K_APT.JRN")
[ "$journal_after" = "$journal" ] || fail "announced again:
$journal_after"
record=$(tr -d '\r' <"$WORK/K_APT.DAT")
[ "$record" = "198805171430 DAILY APPT  14:30 PM  No   Take pills" ] || fail "K_APT.DAT holds $record"
echo "ok"
