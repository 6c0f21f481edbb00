#!/usr/bin/env bash
# Appointments out to Debian's calcurse and in from it. Out: a K_APT.DAT of every kind is
# exported, imported by calcurse into a scratch data directory, and calcurse's days of
# 2028 (a leap year) hold each appointment on the days of its kind at its time. In:
# appointments written in calcurse's own file and exported with calcurse -x are imported
# as the records of their kinds, what no record holds is skipped and said, and K lists
# what was imported. Every event has an end, so calcurse takes a repeating one at 00:00
# (without one it takes it for an all-day event and skips it). Back: what calcurse exports
# of our records, its alarms all shown ones, comes back as stored already, none doubled.
source "$(dirname "$0")/lib.sh" "$@"

command -v calcurse >/dev/null || fail "calcurse is missing (scripts/setup-debian.sh installs it)"
export TZ=Europe/Berlin
remove_stale_faketime
trap 'cleanup; remove_stale_faketime 50' EXIT
# The import and K run on 1 March 2025 at noon, before the appointments made in calcurse.
at_noon="$RUN_FAKETIME -f '@2025-03-01 12:00:00'"

# A command line without its FILE, or with a word too many, is refused.
for words in "import" "import a.ics b.ics" "export a.ics b.ics"; do
  status=0
  # shellcheck disable=SC2086 # the words are words
  (cd "$WORK" && "$BIN/orbloft" $words) 2>"$WORK/err" || status=$?
  [ "$status" = 2 ] || fail "orbloft $words: status $status"
  grep -q "orbloft --help" "$WORK/err" || fail "orbloft $words said: $(cat "$WORK/err")"
done

# ---- Out: our records, calcurse's days ----
mkdir "$WORK/mine"
stamp=202712311200
{
  printf '%s\r\n' "2028/03/20  14:30 PM  Yes  Dentist, at 5; card"
  printf '%s\r\n' "2028/01/01  00:00 AM  No   New year"
  printf '2028/06/15  09:00 AM  No   Box \xDA\xC4\xBF\r\n'
  printf '%s\r\n' "$stamp DAILY APPT  08:00 AM  No   Pills"
  printf '%s\r\n' "$stamp DAILY APPT  00:00 AM  Yes  Midnight"
  printf '%s\r\n' "$stamp MONTHLY 31  12:00 PM  No   Rent"
  printf '%s\r\n' "$stamp WEEKLY MON  09:15 AM  Yes  Team"
  printf '%s\r\n' "$stamp WEEKLY SUN  23:59 PM  No   Sunday late"
  printf '%s\r\n' "$stamp YRLY 02/29  07:05 AM  Yes  Leap day"
  printf '%s\r\n' "$stamp YRLY 12/31  00:01 AM  No   Eve"
  printf '%s\r\n' "no kind at all"
} >"$WORK/mine/K_APT.DAT"
said=$(cd "$WORK/mine" && "$BIN/orbloft" export cal.ics 2>&1) || fail "export: $said"
[[ "$said" == *"1 record of K_APT.DAT left out"* ]] || fail "export said: $said"
[[ "$said" == *"10 appointments exported to cal.ics"* ]] || fail "export said: $said"
calcurse -D "$WORK/theirs" -i "$WORK/mine/cal.ics" >"$WORK/calcurse-import.log" 2>&1 ||
  fail "calcurse -i: $(cat "$WORK/calcurse-import.log")"
grep -q "10 apps / 0 events / 0 todos / 0 skipped" "$WORK/calcurse-import.log" ||
  fail "calcurse -i: $(cat "$WORK/calcurse-import.log")"
format='%(start:%Y-%m-%d %H:%M) %m\n'
calcurse -D "$WORK/theirs" -Q --from 01/01/2028 --days 366 --format-apt "$format" \
  --format-recur-apt "$format" | grep -E '^[0-9]{4}-' | sort >"$WORK/got"

# What each kind means, day by day through 2028.
{
  echo "2028-03-20 14:30 Dentist, at 5; card"
  echo "2028-01-01 00:00 New year"
  echo "2028-06-15 09:00 Box ┌─┐"
  for day in $(seq 0 365); do
    read -r date weekday dom month < <(date -d "2028-01-01 +$day days" '+%F %u %d %m')
    echo "$date 08:00 Pills"
    echo "$date 00:00 Midnight"
    [ "$dom" = 31 ] && echo "$date 12:00 Rent"
    [ "$weekday" = 1 ] && echo "$date 09:15 Team"
    [ "$weekday" = 7 ] && echo "$date 23:59 Sunday late"
    [ "$month/$dom" = 02/29 ] && echo "$date 07:05 Leap day"
    [ "$month/$dom" = 12/31 ] && echo "$date 00:01 Eve"
  done
} | sort >"$WORK/expected"
diff "$WORK/expected" "$WORK/got" >"$WORK/days.diff" ||
  fail "calcurse's days differ from the records' (expected, got): $(head -20 "$WORK/days.diff")"
[ "$(wc -l <"$WORK/got")" -gt 400 ] || fail "calcurse holds only $(wc -l <"$WORK/got") lines"

# Back from calcurse: every record is stored already.
calcurse -D "$WORK/theirs" -x >"$WORK/theirs.ics" || fail "calcurse -x failed"
cp "$WORK/mine/K_APT.DAT" "$WORK/mine.before"
status=0
(cd "$WORK/mine" && "$BIN/orbloft" import "$WORK/theirs.ics") 2>"$WORK/back.log" || status=$?
[ "$status" = 0 ] || fail "the import of calcurse's export ended with $status: $(cat "$WORK/back.log")"
grep -qxF "orbloft: 10 appointments stored already" "$WORK/back.log" ||
  fail "the import of calcurse's export said: $(cat "$WORK/back.log")"
cmp -s "$WORK/mine/K_APT.DAT" "$WORK/mine.before" || fail "the round trip changed K_APT.DAT"

# ---- In: calcurse's appointments, our records ----
mkdir "$WORK/made"
cat >"$WORK/made/apts" <<'EOF'
03/17/2025 @ 14:30 -> 03/17/2025 @ 15:00 |Dentist, with; comma
03/17/2025 @ 08:00 -> 03/17/2025 @ 08:00 {1D} !Pills
03/18/2025 @ 09:15 -> 03/18/2025 @ 10:00 {1W} |Team
03/31/2025 @ 12:00 -> 03/31/2025 @ 12:00 {1M} |Rent
02/29/2024 @ 23:59 -> 02/29/2024 @ 23:59 {1Y} |Leap
03/17/2025 @ 09:00 -> 03/17/2025 @ 09:00 {2W} |Fortnight
03/17/2025 @ 09:00 -> 03/17/2025 @ 09:00 {1D -> 04/01/2025} |Until April
03/19/2025 [1] {1Y} Birthday
EOF
calcurse -D "$WORK/made" -x >"$WORK/made.ics" || fail "calcurse -x failed"
"$BIN/orbloft" init "$WORK/home" >/dev/null
status=0
(cd "$WORK/home" && eval "$at_noon" "$BIN/orbloft" import "$WORK/made.ics") 2>"$WORK/import.log" ||
  status=$?
[ "$status" = 1 ] || fail "import ended with $status: $(cat "$WORK/import.log")"
for line in 'orbloft: skipped "Fortnight": its rule FREQ=WEEKLY;INTERVAL=2 repeats at an interval other than 1' \
            'orbloft: skipped "Until April": its rule FREQ=DAILY;UNTIL=20250401T090000 ends on a date (UNTIL)' \
            'orbloft: skipped "Birthday": it lasts all day: it has no time of day (orbloft import --all-day-at HH:MM takes such events at that time)' \
            'orbloft: 5 appointments added to K_APT.DAT'; do
  grep -qxF -- "$line" "$WORK/import.log" || fail "import did not say '$line': $(cat "$WORK/import.log")"
done
records=$(tr -d '\r' <"$WORK/home/K_APT.DAT" | sed -E 's/^[0-9]{12} //')
expected="2025/03/17  14:30 PM  No   Dentist, with; comma
DAILY APPT  08:00 AM  No   Pills
MONTHLY 31  12:00 PM  No   Rent
WEEKLY TUE  09:15 AM  No   Team
YRLY 02/29  23:59 PM  No   Leap"
[ "$records" = "$expected" ] || fail "K_APT.DAT holds:
$records"
# A periodic record's last-alert stamp: a series that has begun gets the moment of the
# import, as the forms stamp theirs; one that begins later is stamped to wait for its first
# occurrence (the minute before it, or the moment of the import where that does).
stamps=$(tr -d '\r' <"$WORK/home/K_APT.DAT" | grep -oE '^[0-9]{12} [A-Z]+' | tr '\n' ' ') || true
[ "$stamps" = "202503162359 DAILY 202503011200 MONTHLY 202503180914 WEEKLY 202503011200 YRLY " ] ||
  fail "the stamps are not as the series begin: $stamps"
# Imported twice, nothing more is added.
(cd "$WORK/home" && eval "$at_noon" "$BIN/orbloft" import "$WORK/made.ics") 2>"$WORK/again.log" || true
grep -qxF "orbloft: 5 appointments stored already" "$WORK/again.log" ||
  fail "a second import said: $(cat "$WORK/again.log")"
[ "$(tr -d '\r' <"$WORK/home/K_APT.DAT" | sed -E 's/^[0-9]{12} //')" = "$expected" ] ||
  fail "a second import changed K_APT.DAT"

# A K_APT.DAT that an import makes is in the form of new files: UTF-8 under a UTF-8
# locale, every character kept; CP437 under another, which leaves out what it lacks.
mkdir "$WORK/new-utf8" "$WORK/new-c"
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:euro\r\n%s\r\n%s\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' \
  "DTSTART:20990320T090000" "SUMMARY:Pay €5 😀" >"$WORK/euro.ics"
(cd "$WORK/new-utf8" && "$BIN/orbloft" import "$WORK/euro.ics") 2>"$WORK/euro.log" ||
  fail "an import into a new K_APT.DAT: $(cat "$WORK/euro.log")"
[ "$(cat "$WORK/new-utf8/K_APT.DAT")" = $'2099/03/20  09:00 AM  No   Pay €5 😀\r' ] ||
  fail "a new K_APT.DAT under a UTF-8 locale holds: $(cat -v "$WORK/new-utf8/K_APT.DAT")"
status=0
(cd "$WORK/new-c" && LC_ALL=C LANG=C "$BIN/orbloft" import "$WORK/euro.ics") 2>"$WORK/euro.log" ||
  status=$?
[ "$status" = 1 ] && grep -q "K_APT.DAT is in CP437, which has no ?" "$WORK/euro.log" ||
  fail "an import into a new K_APT.DAT under the C locale: $status $(cat "$WORK/euro.log")"

# K lists them as the forms' records.
t new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK/home" \
  "env TERM=tmux-256color PATH='$BIN:$PATH' $at_noon K; echo '[ended]'; sleep 600"
wait_for "MAIN  MENU"
keys F2
wait_for "ENTER SELECTION:"
keys l
wait_for "Dentist, with; comma"
for text in "DAILY APPT" "Pills" "MONTHLY 31" "WEEKLY TUE" "YRLY 02/29" "Leap"; do
  on_screen "$text" || fail "the listing lacks $text"
done
echo "ok"
