#!/usr/bin/env bash
# Appointments kept in step with a real calendar server: Debian's radicale on 127.0.0.1 on a
# free port, its storage in the test's directory, and vdirsyncer between it and a directory
# of calendar files that `orbloft sync` keeps in step with K_APT.DAT. An event put on the
# server reaches K_APT.DAT; a record added to K_APT.DAT reaches the server; deletions go
# both ways; twenty rounds with nothing changed change nothing; khal shows the events of
# the directory, each at its time and with its alarm.
source "$(dirname "$0")/lib.sh" "$@"

for program in radicale vdirsyncer khal; do
  command -v "$program" >/dev/null || fail "$program is missing (scripts/setup-debian.sh installs it)"
done
export HOME="$WORK/home" TZ=Europe/Berlin
mkdir -p "$HOME" "$WORK/cal" "$WORK/apt" "$WORK/status"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$WORK/radicale.conf" <<EOF
[server]
hosts = 127.0.0.1:$port
[auth]
type = none
[rights]
type = owner_only
[storage]
filesystem_folder = $WORK/storage
[logging]
level = warning
EOF
radicale --config "$WORK/radicale.conf" >"$WORK/radicale.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; cleanup' EXIT

# The server over HTTP: METHOD PATH [BODY]; prints the status.
http() {
  python3 - "$port" "$@" <<'EOF'
import base64, http.client, sys
port, method, path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
body = sys.argv[4] if len(sys.argv) > 4 else None
connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
headers = {"Authorization": "Basic " + base64.b64encode(b"user:x").decode(),
           "Content-Type": "application/xml" if method == "MKCALENDAR" else "text/calendar"}
connection.request(method, path, body, headers)
print(connection.getresponse().status)
EOF
}
wait_until "http GET /user/ >/dev/null 2>&1" 20 "radicale answers on port $port"
status=$(http MKCALENDAR /user/cal/ '<?xml version="1.0"?><C:mkcalendar xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav"/>')
[ "$status" = 201 ] || fail "the calendar was not made on the server: $status $(cat "$WORK/radicale.log")"

cat >"$WORK/vdirsyncer.conf" <<EOF
[general]
status_path = "$WORK/status/"
[pair cal]
a = "local"
b = "server"
collections = null
[storage local]
type = "filesystem"
path = "$WORK/cal/"
fileext = ".ics"
[storage server]
type = "caldav"
url = "http://127.0.0.1:$port/user/cal/"
username = "user"
password = "x"
EOF
cat >"$WORK/khal.conf" <<EOF
[calendars]
[[cal]]
path = $WORK/cal
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
[sqlite]
path = $WORK/khal.db
EOF
vdirsyncer -c "$WORK/vdirsyncer.conf" discover >"$WORK/discover.log" 2>&1 ||
  fail "vdirsyncer discover: $(cat "$WORK/discover.log")"

vsync() {
  vdirsyncer -c "$WORK/vdirsyncer.conf" sync >"$WORK/vdirsyncer.log" 2>&1 ||
    fail "vdirsyncer sync: $(cat "$WORK/vdirsyncer.log")"
}
osync() {
  (cd "$WORK/apt" && "$BIN/orbloft" sync "$WORK/cal") 2>"$WORK/sync.log" ||
    fail "orbloft sync ended with $?: $(cat "$WORK/sync.log")"
}
records() { tr -d '\r' <"$WORK/apt/K_APT.DAT" 2>/dev/null || true; }
on_server() { cat "$WORK"/storage/collection-root/user/cal/*.ics 2>/dev/null | tr -d '\r' || true; }

# Days to come, for events the import takes.
day1=$(date -d '+10 days' +%Y%m%d)
day2=$(date -d '+20 days' +%Y%m%d)
shown2=$(date -d '+20 days' +%Y/%m/%d)

# ---- An event put on the server reaches K_APT.DAT ----
event="BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//test//EN
BEGIN:VEVENT
UID:server-1@test
DTSTAMP:20250101T000000Z
DTSTART:${day1}T093000
DTEND:${day1}T100000
SUMMARY:From the server
BEGIN:VALARM
ACTION:AUDIO
TRIGGER:-PT15M
END:VALARM
END:VEVENT
END:VCALENDAR"
[ "$(http PUT /user/cal/server-1.ics "${event//$'\n'/$'\r\n'}")" = 201 ] || fail "the event was not put"
vsync
osync
expected="${day1:0:4}/${day1:4:2}/${day1:6:2}  09:15 AM  Yes  From the server (starts 09:30)"
[ "$(records)" = "$expected" ] || fail "K_APT.DAT holds: $(records)"

# ---- A record added in K reaches the server ----
printf '%s\r\n' "$shown2  18:00 PM  No   From K" "$shown2  19:00 PM  No   Also from K" \
  >>"$WORK/apt/K_APT.DAT"
osync
grep -qx "orbloft: 2 files written to $WORK/cal" "$WORK/sync.log" || fail "sync said: $(cat "$WORK/sync.log")"
vsync
on_server | grep -qx "SUMMARY:From K" || fail "the server lacks the record: $(on_server)"
on_server | grep -qx "DTSTART:${day2}T180000" || fail "the server has another start: $(on_server)"

# ---- khal shows the same events from the directory, each at its time ----
khal -c "$WORK/khal.conf" list --format "{start} {end} {alarm-symbol}{title}" today 30d \
  >"$WORK/khal.out" 2>&1 || fail "khal list: $(cat "$WORK/khal.out")"
grep -q "${day1:0:4}-${day1:4:2}-${day1:6:2} 09:30 .* From the server" "$WORK/khal.out" ||
  fail "khal lacks the server's event: $(cat "$WORK/khal.out")"
grep -q "${day2:0:4}-${day2:4:2}-${day2:6:2} 18:00 ${day2:0:4}-${day2:4:2}-${day2:6:2} 18:01 .*From K" \
  "$WORK/khal.out" || fail "khal does not show the record a minute long: $(cat "$WORK/khal.out")"

# ---- Twenty rounds with nothing changed change nothing and double nothing ----
state() { (cd "$WORK" && md5sum apt/K_APT.DAT cal/* storage/collection-root/user/cal/*.ics); }
before=$(state)
for _ in $(seq 20); do
  vsync
  osync
  [ ! -s "$WORK/sync.log" ] || fail "a sync with nothing changed said: $(cat "$WORK/sync.log")"
done
[ "$(state)" = "$before" ] || fail "twenty rounds changed something:
$before
---
$(state)"

# ---- Deletions go both ways ----
# Removed on the server: gone from K_APT.DAT.
[ "$(http DELETE /user/cal/server-1.ics)" = 200 ] || fail "the event was not deleted"
vsync
osync
records | grep -q "From the server" && fail "the deleted event stays in K_APT.DAT: $(records)"
records | grep -q "From K" || fail "the other record went too: $(records)"
# Removed in K: gone from the server.
printf '%s\r\n' "$shown2  19:00 PM  No   Also from K" >"$WORK/apt/K_APT.DAT"
osync
grep -qx "orbloft: 1 file removed from $WORK/cal" "$WORK/sync.log" || fail "sync said: $(cat "$WORK/sync.log")"
vsync
on_server | grep -q "SUMMARY:From K" && fail "the server still holds the removed record: $(on_server)"
on_server | grep -qx "SUMMARY:Also from K" || fail "the server lacks the record kept: $(on_server)"
[ "$(ls "$WORK/cal" | wc -l)" = 1 ] || fail "the directory holds: $(ls "$WORK/cal")"
echo "ok"
