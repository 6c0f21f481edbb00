#!/usr/bin/env bash
# The launcher maps no libical: neither orbloft waiting while K runs, nor orbloft remind
# (the same program), loads it, nor the ICU libraries and data it brings; the
# calendar commands, which orbloft hands to orbloft-calendar beside it, still work.
source "$(dirname "$0")/lib.sh" "$@"

libraries='libical|libicu'
ldd "$BIN/orbloft" 2>&1 | grep -E "$libraries" && fail "orbloft links: $(ldd "$BIN/orbloft" 2>&1)"
ldd "$BIN/orbloft-calendar" | grep -q libical ||
  fail "orbloft-calendar links no libical: $(ldd "$BIN/orbloft-calendar")"

"$BIN/orbloft" init "$WORK/home" >/dev/null
t new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK/home" \
  "env -u ORBLOFT_LAUNCHER TERM=tmux-256color PATH='$BIN:$PATH' orbloft; echo '[ended]'; sleep 600"
wait_for "MAIN  MENU"
tty=$(t display -p -t "$SESSION" '#{pane_tty}')
launcher=$(pgrep -t "${tty#/dev/}" -x orbloft) || fail "no launcher runs"
maps=$(cat "/proc/$launcher/maps")
[ -n "$maps" ] || fail "the launcher's maps cannot be read"
grep -E "$libraries" <<<"$maps" && fail "the launcher maps them"

# The calendar commands from the launcher's command line.
printf '%s\r\n' "2030/05/17  14:30 PM  Yes  Dentist" >"$WORK/home/K_APT.DAT"
(cd "$WORK/home" && "$BIN/orbloft" export cal.ics) 2>"$WORK/export.log" ||
  fail "export: $(cat "$WORK/export.log")"
grep -q "SUMMARY:Dentist" "$WORK/home/cal.ics" || fail "the export wrote: $(cat "$WORK/home/cal.ics")"
status=0
(cd "$WORK/home" && "$BIN/orbloft" import) 2>"$WORK/import.log" || status=$?
[ "$status" = 2 ] || fail "import without FILE: status $status"
grep -q "import needs the FILE to read" "$WORK/import.log" || fail "import said: $(cat "$WORK/import.log")"
echo "ok"
