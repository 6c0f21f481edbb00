#!/usr/bin/env bash
# A hang-up that comes while K_EDIT writes its F10 save: the save is finished, then K_EDIT
# ends by the signal (status 129), as it would at any wait. A large batch file makes the
# save last long enough for the signal to come in the middle of it: it is sent as soon as
# the save's temporary file is there.
source "$(dirname "$0")/lib.sh" "$@"

cp "$SRC/data/K_EHELP.DOC" "$WORK/"
settings_line > "$WORK/K_MAIN.DAT"
awk 'BEGIN { for (n = 1; n <= 700000; n++) printf "echo line %d\r\n", n }' > "$WORK/BIG.BAT"

start tmux-256color 'K_EDIT; echo "status $?"'
wait_for "NEW ENTRY FOR BLINKING FIELD:"
keys F6 BIG Enter
wait_for "BIG.BAT has more than 19 lines"
keys F7 Right Right Right 'echo changed' Enter
keys F10
wait_for "Do you want to save changes made to the above .BAT file (Y/N)?"
pid=$(pid_in 0 K_EDIT)
[ -n "$pid" ] || fail "no K_EDIT running"
keys y
# The save's temporary file, .BIG.BAT.PID.XXXXXX, is there from its start to its rename.
shopt -s nullglob dotglob
temporaries=()
SECONDS=0
while [ ${#temporaries[@]} -eq 0 ] && [ "$SECONDS" -lt 10 ]; do
  temporaries=("$WORK"/.BIG.BAT."$pid".*)
done
[ ${#temporaries[@]} -gt 0 ] || fail "the save never began"
kill -HUP "$pid"
wait_for "status 129"
[ "$(head -1 "$WORK/BIG.BAT")" = $'echo changed\r' ] ||
  fail "BIG.BAT begins: $(head -1 "$WORK/BIG.BAT" | cat -A)"
[ "$(wc -l < "$WORK/BIG.BAT")" = 700000 ] || fail "BIG.BAT has $(wc -l < "$WORK/BIG.BAT") lines"
[ "$(tail -1 "$WORK/BIG.BAT")" = $'echo line 700000\r' ] || fail "BIG.BAT ends: $(tail -1 "$WORK/BIG.BAT")"
echo "ok"
