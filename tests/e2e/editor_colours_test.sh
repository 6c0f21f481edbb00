#!/usr/bin/env bash
# K_EDIT's colour selection: Alt-B on the editor frame makes its 2 on 1 into 4 on 2; after
# Enter the editor shows itself in them at once, and F10 and Y store them in columns 55-60
# of K_MAIN.DAT's settings line.
source "$(dirname "$0")/lib.sh" "$@"

printf '.MENU          ROW 5   COL 24      2   0     3   4     2   1\r\n' > "$WORK/K_MAIN.DAT"
printf 'A   DATE       Today\r\n' >> "$WORK/K_MAIN.DAT"

start tmux-256color K_EDIT
wait_for "NEW ENTRY FOR BLINKING FIELD:"
first=$(screen_colours | head -1)
[[ "$first" == $'\e[38;5;83m\e[48;5;19mK   FILE NAME'* ]] || fail "row 1 before: $(printf '%q' "$first")"
keys F4
wait_for "ORB*LOFT Color Selection Function"
keys Left M-b
wait_for "  4  2 "
keys Enter
wait_for "NEW ENTRY FOR BLINKING FIELD:"
first=$(screen_colours | head -1)
[[ "$first" == $'\e[38;5;203m\e[48;5;34mK   FILE NAME'* ]] || fail "row 1 after: $(printf '%q' "$first")"
keys F10
wait_for "Do you want to save changes made to the above menu (Y/N)?"
keys y
wait_for "[ended]"
settings=$(head -1 "$WORK/K_MAIN.DAT")
[ "${settings:54:6}" = " 4   2" ] || fail "columns 55-60 hold '${settings:54:6}'"
echo "ok"
