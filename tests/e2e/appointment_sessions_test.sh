#!/usr/bin/env bash
# Two K sessions in one directory, each in a window of its own, change the appointments at
# once through the forms and the listing: every change is made under the lock from the file
# as it stands, so none is lost. Each adds 20 daily appointments while the other adds; all
# 40 are in K_APT.DAT, in order. Then one removes, through its listing, the 20 the other
# added, while the other adds one more: just those 20 go. Under faketime at 10:00, when none
# of the appointments (13:00-14:30) is due.
source "$(dirname "$0")/lib.sh" "$@"

remove_stale_faketime
trap 'cleanup; remove_stale_faketime 50' EXIT

"$BIN/orbloft" init "$WORK" >/dev/null
open_session
for name in a b; do
  open_window "$name" "TZ=UTC TERM=tmux-256color $RUN_FAKETIME -f '@1988-05-17 10:00:00' K"
done
for name in a b; do
  wait_in "$name" "MAIN  MENU"
  t send-keys -t "$SESSION:$name" F2
  wait_in "$name" "ENTER SELECTION:"
done

# The daily form of window NAME filled for HH:MM with the note NOTE; back at the prompt.
add_daily() {
  local name=$1 hour=$2 minute=$3 note=$4
  t send-keys -t "$SESSION:$name" d
  wait_in "$name" "Periodic Appt - Daily"
  t send-keys -t "$SESSION:$name" "${hour:0:1}" "${hour:1:1}" "${minute:0:1}" "${minute:1:1}" n
  t send-keys -t "$SESSION:$name" -l "$note"
  t send-keys -t "$SESSION:$name" Enter
}
# Waits until window NAME is back at the selection prompt with nothing on the status row
# but the prompt.
back_at_prompt() {
  for _ in $(seq 100); do
    window_text "$1" | grep -q "ENTER SELECTION:" &&
      ! window_text "$1" | grep -qE "Sorting|Updating|Hit" && return 0
    sleep 0.1
  done
  window_text "$1" >&2
  fail "window $1 did not come back to its prompt"
}

expected=()
for i in $(seq 0 19); do
  minute=$(printf '%02d' "$i")
  add_daily a 13 "$minute" "A$i"
  add_daily b 14 "$minute" "B$i"
  back_at_prompt a
  back_at_prompt b
done
for i in $(seq 0 19); do expected+=("DAILY APPT  13:$(printf '%02d' "$i") PM  No   A$i"); done
for i in $(seq 0 19); do expected+=("DAILY APPT  14:$(printf '%02d' "$i") PM  No   B$i"); done

# The records without their last-alert stamps (the minute each was entered).
records() { tr -d '\r' <"$WORK/K_APT.DAT" | cut -c14-; }
[ "$(records)" = "$(printf '%s\n' "${expected[@]}")" ] ||
  fail "K_APT.DAT after the adds: $(records | wc -l) records:
$(records)"
tr -d '\r' <"$WORK/K_APT.DAT" | cut -c1-12 | grep -qvE '^1988051710[0-9]{2}$' &&
  fail "a record without its entry stamp"

# Window a removes B0-B19, records 21-40 of its listing, which it reads again as it opens:
# page 2 (records 16-30) from its sixth row, and all of page 3. Meanwhile b adds B20.
t send-keys -t "$SESSION:a" r
wait_in a "Place an"
t send-keys -t "$SESSION:a" PgDn Down Down Down Down Down
for _ in $(seq 10); do t send-keys -t "$SESSION:a" r; done
t send-keys -t "$SESSION:a" PgDn
for _ in $(seq 10); do t send-keys -t "$SESSION:a" r; done
wait_in a "R DAILY APPT   2:19 PM  No   B19"
add_daily b 14 30 "B20"
back_at_prompt b
t send-keys -t "$SESSION:a" Enter
back_at_prompt a
expected=("${expected[@]:0:20}" "DAILY APPT  14:30 PM  No   B20")
[ "$(records)" = "$(printf '%s\n' "${expected[@]}")" ] ||
  fail "K_APT.DAT after the removal:
$(records)"

# Each session's listing shows the file as it now stands.
t send-keys -t "$SESSION:b" l
wait_in b "DAILY APPT   1:00 PM  No   A0"
t send-keys -t "$SESSION:b" PgDn
wait_in b "DAILY APPT   2:30 PM  No   B20"
window_text b | grep -qE "B1?[0-9] " && fail "window b still lists a removed record"
echo "ok"
