#!/usr/bin/env bash
# The README's "Try it" command on a fresh copy of the sources with no build tree: it builds
# the programs and the shipped files, starts the demo menu set, and F10 quits it with the
# closing line under the shell's last message.
source "$(dirname "$0")/lib.sh" "$@"

mkdir "$WORK/src" "$WORK/tmp"
if git -C "$SRC" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$SRC" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$WORK/src")
else
  (cd "$SRC" && tar --exclude='./build*' -cf - .) | (cd "$WORK/src" && tar -xf -)
fi
[ ! -e "$WORK/src/build" ] || fail "the copy has a build tree"

printf 'cd "%s" && TMPDIR="%s" ./scripts/demo.sh\n' "$WORK/src" "$WORK/tmp" > "$WORK/try-it.sh"
start tmux-256color bash "$WORK/try-it.sh"
wait_for "ORB*LOFT  MAIN  MENU" 600
wait_for "Quit ORB*LOFT"
keys F10
wait_for "[ended]"
screen_text | grep -qF 'Type "K" to re-enter ORB*LOFT...' || fail "no quit message"
screen_text | grep -qF "The demo menus are in $WORK/tmp/orbloft-demo." || fail "no closing line"
scratch=("$WORK"/tmp/orbloft-demo.*)
[ ${#scratch[@]} -eq 1 ] && [ -f "${scratch[0]}/K_MAIN.DAT" ] || fail "scratch: ${scratch[*]}"
echo "ok"
