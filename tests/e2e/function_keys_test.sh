#!/usr/bin/env bash
# The function keys as tmux sends them reach the shell as F1 ... F10, under TERM values of
# 256 and of 8 colours: each selects its entry, whose batch file notes the key.
source "$(dirname "$0")/lib.sh" "$@"

{
  settings_line
  for n in 1 2 3 4 5 6 7 8 9 0; do
    entry "F$n" "NOTE F$n" "Key F$n"
    done
} > "$WORK/K_MAIN.DAT"
printf 'echo "$1" >> keys.txt\r\n' > "$WORK/NOTE.BAT"

for term in tmux-256color screen xterm; do
  rm -f "$WORK/keys.txt"
  start "$term" K
  wait_for "Key F0"
  for n in 1 2 3 4 5 6 7 8 9 10; do
    keys "F$n"
    for _ in $(seq 50); do
      [ "$(tail -1 "$WORK/keys.txt" 2>/dev/null)" = "F$((n % 10))" ] && break
      sleep 0.1
    done
    wait_for "Key F0"
  done
  got=$(paste -sd ' ' "$WORK/keys.txt")
  [ "$got" = "F1 F2 F3 F4 F5 F6 F7 F8 F9 F0" ] || fail "$term: the keys noted were: $got"
  end_session
done
echo "ok"
