#!/usr/bin/env bash
# K under faketime at dates far apart, up to the last the forms take: the clock line shows
# each date and time as the calendar has it, also past the end of a nanosecond count
# (2262-04-11 23:47:16 UTC); and at 9999-12-31 a one-time appointment for 11:59 PM is
# announced at its minute, not before.
source "$(dirname "$0")/lib.sh" "$@"

remove_stale_faketime
trap 'cleanup; remove_stale_faketime 50' EXIT

"$BIN/orbloft" init "$WORK" >/dev/null
while IFS='|' read -r start shown; do
  start tmux-256color "TZ=UTC $RUN_FAKETIME -f '@$start'" K
  wait_for "MAIN  MENU"
  wait_for "$shown"
  [[ "$(row 1)" == *"$shown" ]] || fail "$start: row 1 is '$(row 1)'"
  end_session
done <<'DATES'
1987-01-01 00:00:10|THURSDAY  1/01  0:00 AM
2038-01-19 03:14:10|TUESDAY  1/19  3:14 AM
2262-04-11 23:46:10|FRIDAY  4/11  11:46 PM
2262-04-12 00:00:10|SATURDAY  4/12  0:00 AM
5000-06-15 12:00:10|SUNDAY  6/15  12:00 PM
9999-12-31 23:58:10|FRIDAY  12/31  11:58 PM
DATES

# A one-time record for 12/31/9999 at 11:59 PM, and the clock a few seconds before it.
printf '9999/12/31  23:59 PM  No   Last of all\r\n' >"$WORK/K_APT.DAT"
start tmux-256color "TZ=UTC $RUN_FAKETIME -f '@9999-12-31 23:58:55'" K
wait_for "FRIDAY  12/31  11:58 PM"
screen_text | grep -qF "Appointment Reminder for:" && fail "announced before its minute"
wait_for "Appointment Reminder for:" 20
row 1 | grep -qF "FRIDAY  12/31  11:59 PM" || fail "the alert came at '$(row 1)'"
screen_text | grep -qF "Last of all" || fail "no note in the alert"
echo "ok"
