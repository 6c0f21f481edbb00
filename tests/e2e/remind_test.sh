#!/usr/bin/env bash
# `orbloft remind [DIR]` as cron runs it: no terminal, the appointments due now announced,
# each printed as its journal line and passed to ORBLOFT_NOTIFY with its two arguments;
# status 0, also when nothing is due; status 1, with the file named, when one cannot be
# written.
source "$(dirname "$0")/lib.sh" "$@"

remove_stale_faketime
trap 'cleanup; remove_stale_faketime 50' EXIT

dir="$WORK/appointments dir"
mkdir "$dir"
printf '%s\r\n' "1988/05/17  14:30 PM  Yes  Dentist; \"Main St\"" \
  "1988/05/18  09:00 AM  No   Tomorrow" \
  "198805161000 DAILY APPT  12:00 PM  No   Take pills" >"$dir/K_APT.DAT"
cat >"$WORK/notify" <<'SCRIPT'
#!/bin/sh
printf '%s|%s|%s\n' "$#" "$1" "$2" >>"$(dirname "$0")/notified"
echo "output that goes nowhere"
SCRIPT
chmod +x "$WORK/notify"

remind() {
  set +e
  (cd "$WORK" && TZ=UTC ORBLOFT_NOTIFY="$WORK/notify" $RUN_FAKETIME -f '@1988-05-17 14:30:00' \
    "$FAKETIME_BIN/orbloft" remind "$@" </dev/null >"$WORK/out" 2>"$WORK/err")
  status=$?
  set -e
}

remind "$dir"
[ "$status" = 0 ] || fail "status $status: $(cat "$WORK/err")"
[ "$(cat "$WORK/out")" = "Appt trig  5-17-1988 14:30 --> 1988/05/17  14:30 PM  Dentist; \"Main St\"
Appt trig  5-17-1988 14:30 --> DAILY APPT  12:00 PM  Take pills" ] || fail "printed: $(cat "$WORK/out")"
[ ! -s "$WORK/err" ] || fail "said: $(cat "$WORK/err")"
[ "$(tr -d '\r' <"$dir/K_APT.JRN")" = "$(cat "$WORK/out")" ] || fail "journal: $(cat "$dir/K_APT.JRN")"
# The notifications run side by side: they may end in either order.
[ "$(sort "$WORK/notified")" = "2|ORB*LOFT reminder|05/17  14:30: Dentist; \"Main St\"
2|ORB*LOFT reminder|DAILY APPT  12:00: Take pills" ] || fail "notified: $(cat "$WORK/notified")"
[ "$(tr -d '\r' <"$dir/K_APT.DAT")" = "1988/05/18  09:00 AM  No   Tomorrow
198805171430 DAILY APPT  12:00 PM  No   Take pills" ] || fail "K_APT.DAT: $(cat "$dir/K_APT.DAT")"

# Nothing due any more: status 0, silent.
remind "$dir"
[ "$status" = 0 ] && [ ! -s "$WORK/out" ] && [ ! -s "$WORK/err" ] ||
  fail "nothing due: status $status, printed '$(cat "$WORK/out")', said '$(cat "$WORK/err")'"

# The current directory is the default; a journal that cannot be written: status 1.
mkdir "$WORK/K_APT.JRN"
printf '%s\r\n' "1988/05/17  14:00 PM  No   Due" >"$WORK/K_APT.DAT"
remind
[ "$status" = 1 ] || fail "status $status with a journal that is a directory"
[ "$(cat "$WORK/out")" = "Appt trig  5-17-1988 14:30 --> 1988/05/17  14:00 PM  Due" ] ||
  fail "printed: $(cat "$WORK/out")"
grep -q "^orbloft: .*K_APT.JRN" "$WORK/err" || fail "said: $(cat "$WORK/err")"

# A directory that is not there: status 1, said.
remind "$WORK/nowhere"
[ "$status" = 1 ] && grep -q "nowhere is not a directory" "$WORK/err" || fail "no directory: $status"
echo "ok"
