#!/usr/bin/env bash
# Two orbloft sessions in one directory, windows A and B, their keys pressed together round
# after round: A's entry hands over ONE and B's TWO, each with the line K after it. Each
# launcher runs what its own K handed over, never the other's, and the other K's start-up,
# which resets K_BAT.BAT, never ends a launcher. No command sees the launcher's channel,
# and each channel is gone with its launcher.
source "$(dirname "$0")/lib.sh" "$@"

rounds=40
{
  settings_line
  entry 1 %ONE "Hand over ONE"
  entry 2 %TWO "Hand over TWO"
  entry 3 SHOWENV "Run a command under K"
  entry Q @QUIT "Quit"
} >"$WORK/K_MAIN.DAT"
# Each command notes which window ran it, and what it was given of the channel.
printf 'echo "ONE $WINDOW ${ORBLOFT_HAND_OFF-unset}" >> ran.txt\r\n' >"$WORK/ONE.BAT"
printf 'echo "TWO $WINDOW ${ORBLOFT_HAND_OFF-unset}" >> ran.txt\r\n' >"$WORK/TWO.BAT"
printf 'echo "K $WINDOW ${ORBLOFT_HAND_OFF-unset}" >> k-ran.txt\r\n' >"$WORK/SHOWENV.BAT"
: >"$WORK/ran.txt"
mkdir -m 700 "$WORK/run"

open_session
for window in A B; do
  open_window "$window" "env -u ORBLOFT_LAUNCHER TERM=tmux-256color WINDOW=$window XDG_RUNTIME_DIR='$WORK/run' orbloft"
  wait_in "$window" "Hand over TWO"
done
wait_until '[ "$(ls "$WORK/run" | grep -c "^orbloft-hand-off-")" = 2 ]' 10 "a channel for each launcher"

for round in $(seq "$rounds"); do
  # Both keys in one tmux command: they reach the two windows within a millisecond.
  t send-keys -t "$SESSION:A" 1 \; send-keys -t "$SESSION:B" 2
  wait_until '[ "$(wc -l <"$WORK/ran.txt")" -ge $((2 * round)) ]' 10 "round $round: both commands ran"
  for window in A B; do wait_in "$window" "Hand over TWO"; done
done

# Every round ran ONE in A and TWO in B, once each, and nothing else.
expected=$(for _ in $(seq "$rounds"); do echo "ONE A unset"; echo "TWO B unset"; done | sort)
[ "$(sort "$WORK/ran.txt")" = "$expected" ] ||
  fail "what ran: $(sort "$WORK/ran.txt" | uniq -c | tr '\n' ';')"
for window in A B; do
  window_text "$window" | grep -qF "[ended]" && fail "the launcher of window $window ended"
done

# A command that K runs itself is not given the channel either.
t send-keys -t "$SESSION:A" 3
wait_until '[ "$(cat "$WORK/k-ran.txt" 2>/dev/null)" = "K A unset" ]' 10 "K's command without the channel"
wait_in A "Hand over TWO"

# A launcher whose K hands nothing over ends; its channel goes with it.
for window in A B; do
  t send-keys -t "$SESSION:$window" Q
  wait_in "$window" "[ended]"
done
wait_until '[ -z "$(ls -A "$WORK/run")" ]' 10 "the channels removed"
echo "ok"
