#!/usr/bin/env bash
# The README's "Try it" command on a fresh copy of the sources with no build tree: it builds
# the programs and the shipped files (not the tests), starts the demo menu set, and F10
# quits it with the closing lines under the shell's last message; on a PATH without K, what
# they say to type starts the demo again.
source "$(dirname "$0")/lib.sh" "$@"

mkdir "$WORK/src" "$WORK/tmp"
if git -C "$SRC" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$SRC" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$WORK/src")
else
  (cd "$SRC" && tar --exclude='./build*' -cf - .) | (cd "$WORK/src" && tar -xf -)
fi
[ ! -e "$WORK/src/build" ] || fail "the copy has a build tree"

printf 'cd "%s" && TMPDIR="%s" ./scripts/demo.sh\n' "$WORK/src" "$WORK/tmp" > "$WORK/try-it.sh"
# A user's PATH, on which no ORB*LOFT is installed.
user_path=/usr/local/bin:/usr/bin:/bin
! PATH=$user_path command -v K >/dev/null || fail "K is on $user_path: $(PATH=$user_path command -v K)"
t new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK" \
  "env TERM=tmux-256color PATH='$user_path' bash '$WORK/try-it.sh'; echo '[ended]'; sleep 600"
wait_for "ORB*LOFT  MAIN  MENU" 600
wait_for "Quit ORB*LOFT"
keys F10
wait_for "[ended]"
screen_text | grep -qF 'Type "K" to re-enter ORB*LOFT...' || fail "no quit message"
screen_text | grep -qF "The demo menus are in $WORK/tmp/orbloft-demo." || fail "no closing line"
scratch=("$WORK"/tmp/orbloft-demo.*)
[ ${#scratch[@]} -eq 1 ] && [ -f "${scratch[0]}/K_MAIN.DAT" ] || fail "scratch: ${scratch[*]}"
[ -z "$(ls -d "$WORK"/src/build "$WORK"/src/build/tests 2>/dev/null)" ] ||
  fail "the demo built the tests' tree"

# The closing lines' last says what to type to start again; typed on the same PATH, it
# starts K, which shows the demo's menu.
# (-J: the line may be longer than the window is wide.)
again=$(t capture-pane -t "$SESSION" -p -J | grep -A1 -F "to start the demo again, type:" | tail -1)
[[ "$again" == "  cd ${scratch[0]} && "*" K" ]] || fail "the way back is '$again'"
t new-window -d -t "$SESSION" -n again -c "$WORK" \
  "env -u ORBLOFT_LAUNCHER TERM=tmux-256color PATH='$user_path' bash --norc --noprofile -c '$again'; echo '[ended]'; sleep 600"
wait_in again "ORB*LOFT  MAIN  MENU"
t send-keys -t "$SESSION:again" F10
wait_in again "[ended]"
echo "ok"
