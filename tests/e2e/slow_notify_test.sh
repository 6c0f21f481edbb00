#!/usr/bin/env bash
# A slow notification program never holds the terminal: thirty appointments fall due while
# a command runs under K, and ORBLOFT_NOTIFY (a program with its own arguments) takes 20 s
# each time. K announces all thirty, starts a few notifications (the last telling the
# rest), and shows its menu with the box "While you were away:" as soon as the command has
# ended; the notifications are ended with their groups after 10 s. A notification program
# that cannot be started is said once in the box.
source "$(dirname "$0")/lib.sh" "$@"

remove_stale_faketime
trap 'cleanup; remove_stale_faketime 50' EXIT

{
  settings_line
  entry C SLEEPY "A command"
} >"$WORK/K_MAIN.DAT"
# The command waits until the thirty are journaled, so that the minute passes while it runs.
printf 'for i in $(seq 400); do [ "$(cat K_APT.JRN 2>/dev/null | wc -l)" -ge 30 ] && break; sleep 0.1; done\r\n' \
  >"$WORK/SLEEPY.BAT"
cat >"$WORK/notify" <<EOF
#!/bin/sh
echo "\$\$ \$*" >>"$WORK/notified"
exec sleep 20
EOF
chmod +x "$WORK/notify"
# N appointments, all due at 14:30.
appointments() {
  for n in $(seq "$1"); do printf '1988/05/17  14:30 PM  No   Appointment %s\r\n' "$n"; done
}
appointments 30 >"$WORK/K_APT.DAT"

start tmux-256color "TZ=UTC ORBLOFT_NOTIFY='$WORK/notify -u critical'" \
  "$RUN_FAKETIME -f '@1988-05-17 14:29:50' K"
wait_for "A command"
keys C
wait_until '[ "$(cat "$WORK/K_APT.JRN" 2>/dev/null | wc -l)" -ge 30 ]' 40 "the thirty journaled"
asked=$(date +%s%N)
wait_for "While you were away:" 5
took=$((($(date +%s%N) - asked) / 1000000))
((took < 3000)) || fail "the menu came back $took ms after the last announcement"
wait_until '[ "$(wc -l <"$WORK/notified")" -eq 3 ]' 5 "three notifications"
sed -n 1p "$WORK/notified" | grep -qF -- "-u critical ORB*LOFT reminder 05/17  14:30: Appointment 1" ||
  fail "the first notification: $(sed -n 1p "$WORK/notified")"
sed -n 3p "$WORK/notified" | grep -qF -- "-u critical ORB*LOFT reminder 28 more: 05/17  14:30: Appointment 3;" ||
  fail "the last notification: $(sed -n 3p "$WORK/notified")"
pids=$(cut -d' ' -f1 "$WORK/notified" | tr '\n' ' ')
wait_until "! any_alive $pids" 15 "the notifications ended with their groups"
keys Enter
end_session

# A notification program that cannot be started: said once in the box, with the lines.
rm -f "$WORK/K_APT.JRN" "$WORK/notified"
appointments 2 >"$WORK/K_APT.DAT"
printf 'for i in $(seq 400); do [ "$(cat K_APT.JRN 2>/dev/null | wc -l)" -ge 2 ] && break; sleep 0.1; done\r\n' \
  >"$WORK/SLEEPY.BAT"
start tmux-256color "TZ=UTC ORBLOFT_NOTIFY='$WORK/no-such-notify --flag'" \
  "$RUN_FAKETIME -f '@1988-05-17 14:29:50' K"
wait_for "A command"
keys C
wait_for "While you were away:" 40
on_screen "ORBLOFT_NOTIFY: $WORK/no-such-notify cannot be started: No s" ||
  fail "the box does not say that the notification program cannot be started"
[ "$(screen_text | grep -c "cannot be started")" = 1 ] || fail "said more than once"
echo "ok"
