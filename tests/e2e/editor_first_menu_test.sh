#!/usr/bin/env bash
# K_EDIT in an empty directory: with ORBLOFT_DATA at a directory without the shipped files,
# the help is missing and the message says where it comes from; the new MAIN menu in green
# on blue; an entry A / %GAMES / Games typed with F7 and the arrows, F10 and Y save it; K then
# shows Games at row 5, column 24. With ORBLOFT_DATA at the shipped files, F1 in an empty
# directory shows the help menu, and the example submenu from there.
source "$(dirname "$0")/lib.sh" "$@"

mkdir "$WORK/nothing-installed"
start tmux-256color ORBLOFT_DATA="$WORK/nothing-installed" K_EDIT
wait_for "Help file not found; orbloft init copies it here."
keys Enter
wait_for "NEW ENTRY FOR BLINKING FIELD:"
first=$(screen_colours | head -1)
[[ "$first" == $'\e[38;5;83m\e[48;5;19mK   FILE NAME'* ]] || fail "row 1 in colour: $(printf '%q' "$first")"

keys F7 A Enter Right %GAMES Enter Right Games Enter
wait_for "A   %GAMES     Games"
keys F10
wait_for "Do you want to save changes made to the above menu (Y/N)?"
keys y
wait_for "[ended]"
expected=$(printf '.MENU          ROW 5   COL 24      2   0     3   4     2   1\r\nA   %%GAMES     Games%30s\r' '')
[ "$(head -2 "$WORK/K_MAIN.DAT")" = "$expected" ] ||
  fail "K_MAIN.DAT begins: $(head -2 "$WORK/K_MAIN.DAT" | od -c | head)"
[ "$(wc -l < "$WORK/K_MAIN.DAT")" = 26 ] || fail "K_MAIN.DAT has $(wc -l < "$WORK/K_MAIN.DAT") lines"
end_session

start tmux-256color K
wait_for "Games"
[[ "$(row 5)" == "                       Games"* ]] || fail "row 5 is '$(row 5)'"
end_session

mkdir "$WORK/empty"
t new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK/empty" \
  "env TERM=tmux-256color ORBLOFT_DATA='$SRC/data' PATH='$BIN:$PATH' K_EDIT; echo '[ended]'; sleep 600"
wait_for "NEW ENTRY FOR BLINKING FIELD:"
on_screen "Help file not found" && fail "the installed help was not found"
keys F1
wait_for "E - ORB*LOFT Editor Features Summary"
keys S
wait_for "A - System status, and back"
echo "ok"
