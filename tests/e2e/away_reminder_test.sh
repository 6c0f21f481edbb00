#!/usr/bin/env bash
# Appointments that fall due while another program has the terminal, one case a row: a
# command that K runs, the command processor of @DOS, and a command handed over with % that
# the launcher runs. Under faketime the clock passes 14:30 while the program waits for the
# announcement: the bells reach the terminal (five for the audible one-time appointment, one
# for the silent daily one), ORBLOFT_NOTIFY gets its two arguments, the journal has both
# lines, K_APT.DAT is changed as the alert changes it, and the menu, when it comes back,
# shows the box "While you were away:" with both lines, once.
source "$(dirname "$0")/lib.sh" "$@"

remove_stale_faketime
trap 'cleanup; remove_stale_faketime 50' EXIT

one_time="1988/05/17  14:30 PM  Yes  Dentist"
daily="198805170900 DAILY APPT  14:30 PM  No   Take pills"
line_one="Appt trig  5-17-1988 14:30 --> 1988/05/17  14:30 PM  Dentist"
line_daily="Appt trig  5-17-1988 14:30 --> DAILY APPT  14:30 PM  Take pills"

# The program the user is in: it waits until both announcements have been notified (so that
# the clock passes the minute while it runs), then ends.
waiting='for i in $(seq 400); do [ "$(cat notified 2>/dev/null | wc -l)" -ge 2 ] && break; sleep 0.1; done'

#    case       key  how the program is started
cases=(
  "command    C    a command K runs"
  "dos        D    the command processor of @DOS"
  "hand-off   H    a % command the launcher runs"
)
for row in "${cases[@]}"; do
  read -r name key _ <<<"$row"
  rm -rf "${WORK:?}"/* && mkdir -p "$WORK"
  {
    settings_line
    entry C SLEEPY "A command"
    entry D @DOS "Shell"
    entry H %SLEEPY "Handed over"
  } >"$WORK/K_MAIN.DAT"
  printf '%s\r\n' "$waiting" >"$WORK/SLEEPY.BAT"
  printf '#!/bin/sh\n%s\n' "$waiting" >"$WORK/sleepy-shell"
  printf '#!/bin/sh\nprintf "%%s|%%s\\n" "$1" "$2" >>"%s/notified"\n' "$WORK" >"$WORK/notify"
  chmod +x "$WORK/sleepy-shell" "$WORK/notify"
  printf '%s\r\n' "$one_time" "$daily" >"$WORK/K_APT.DAT"

  start tmux-256color "TZ=UTC SHELL='$WORK/sleepy-shell' ORBLOFT_NOTIFY='$WORK/notify'" \
    "$RUN_FAKETIME -f '@1988-05-17 14:29:50' orbloft"
  t pipe-pane -O -t "$SESSION" "cat >>'$WORK/output'"
  wait_for "Handed over"
  [[ ! -e "$WORK/K_APT.JRN" ]] || fail "$name: announced before the program ran"
  keys "$key"

  wait_for "While you were away:" 40
  journal=$(tr -d '\r' <"$WORK/K_APT.JRN")
  [[ "$journal" == "$line_one"$'\n'"$line_daily" ]] || fail "$name: K_APT.JRN holds '$journal'"
  stored=$(tr -d '\r' <"$WORK/K_APT.DAT")
  [[ "$stored" == "198805171430 DAILY APPT  14:30 PM  No   Take pills" ]] ||
    fail "$name: K_APT.DAT holds '$stored'"
  # The notifications run side by side: they may end in either order.
  notified=$(sort "$WORK/notified")
  [[ "$notified" == "ORB*LOFT reminder|05/17  14:30: Dentist"$'\n'"ORB*LOFT reminder|DAILY APPT  14:30: Take pills" ]] ||
    fail "$name: ORBLOFT_NOTIFY got '$notified'"
  bells=$(tr -cd '\a' <"$WORK/output" | wc -c)
  [[ "$bells" -eq 6 ]] || fail "$name: $bells bells reached the terminal"
  on_screen "$line_one" || fail "$name: no line of the one-time appointment in the box"
  on_screen "$line_daily" || fail "$name: no line of the daily appointment in the box"

  keys Enter
  wait_for "Handed over"
  on_screen "While you were away:" && fail "$name: the box came back"
  on_screen "Appointment Reminder for:" && fail "$name: announced again at the menu"
  [[ $(tr -d '\r' <"$WORK/K_APT.JRN" | wc -l) -eq 2 ]] || fail "$name: more journal lines"
  end_session
  echo "ok: $name"
done
echo "ok"
