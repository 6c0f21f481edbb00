#!/usr/bin/env bash
# An appointment whose record K_APT.DAT cannot be changed to show is announced once, not at
# every start: a read-only K_APT.DAT, then one kept as it is for a Ctrl-Z before more data.
# orbloft runs K; the alert comes and says that the file keeps the record; then three %
# entries in a row each start a new K, and none of them announces it again. The journal has
# one line, and K_APT.DAT is as it was.
source "$(dirname "$0")/lib.sh" "$@"

remove_stale_faketime
trap 'cleanup; remove_stale_faketime 50' EXIT

record="1988/05/17  14:30 PM  No   Dentist"
#    case        how K_APT.DAT is kept from changing
cases=(
  "read-only   chmod 444"
  "ctrl-z      a Ctrl-Z before more data"
)
for row in "${cases[@]}"; do
  read -r name _ <<<"$row"
  rm -rf "${WORK:?}"/* && mkdir -p "$WORK"
  {
    settings_line
    entry U %true "Hand over a command"
    entry Q @QUIT "Quit"
  } >"$WORK/K_MAIN.DAT"
  printf '%s\r\n' "$record" >"$WORK/K_APT.DAT"
  case $name in
    read-only) chmod 444 "$WORK/K_APT.DAT" ;;
    ctrl-z) printf '\032more\r\n' >>"$WORK/K_APT.DAT" ;;
  esac
  before=$(od -c "$WORK/K_APT.DAT")

  start tmux-256color "TZ=UTC" "$RUN_FAKETIME -f '@1988-05-17 14:30:00' orbloft"
  wait_for "Appointment Reminder for: 05/17  14:30"
  on_screen "K_APT.DAT keeps it as it was; it is not announced again" ||
    fail "$name: the alert does not say that the file keeps the record"
  keys Enter
  wait_for "Hand over a command"
  for round in 1 2 3; do
    keys U
    # The new K's menu, after its first reminder check, with nothing due.
    wait_until "[ \"\$(tr -d '\r' <'$WORK/K_APT.JRN' | wc -l)\" -gt 1 ] || on_screen 'Hand over a command'" 10
    # A stretch in which the new K's first checks, at its start, must announce nothing.
    sleep 0.5
    on_screen "Appointment Reminder for:" && fail "$name: announced again in round $round"
  done
  [ "$(tr -d '\r' <"$WORK/K_APT.JRN" | wc -l)" = 1 ] ||
    fail "$name: the journal holds $(tr -d '\r' <"$WORK/K_APT.JRN")"
  [ "$(od -c "$WORK/K_APT.DAT")" = "$before" ] || fail "$name: K_APT.DAT changed"
  keys Q
  wait_for "[ended]"
  end_session
  echo "ok: $name"
done
echo "ok"
