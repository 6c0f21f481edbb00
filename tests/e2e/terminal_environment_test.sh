#!/usr/bin/env bash
# What the environment says about the terminal: the locale (control bytes in a text never
# reach the terminal raw), LINES and COLUMNS (the size comes from the terminal itself),
# and ESCDELAY (how long the bytes of one key may take).
source "$(dirname "$0")/lib.sh" "$@"

mkdir "$WORK/broken" "$WORK/menus"
# A menu entry that leads to a menu whose name holds ESC [ 4 1 m, which would set a red
# background: start-up stops with a message that names it.
{
  printf '.MENU          ROW 5   COL 24      2   1     3   4     2   1\r\n'
  entry A "&"$'\e'"[41m" "Red"
} > "$WORK/broken/K_MAIN.DAT"
{
  printf '.MENU          ROW 5   COL 24      2   1     3   4     2   1\r\n'
  entry A MARK "Mark A"
  entry B DONE "Done"
} > "$WORK/menus/K_MAIN.DAT"
printf 'touch ran-A\r\n' > "$WORK/menus/MARK.BAT"
printf 'touch ran-B\r\n' > "$WORK/menus/DONE.BAT"
K="env TERM=tmux-256color K"
open_session

# The message left on the terminal at the end, in each locale: the ESC byte is drawn as
# its glyph (an arrow) or a stand-in, and nothing on the screen is coloured.
#   window | locale  | the menu name as the message shows it
locales=(
  "C       C         <[41m"
  "utf8    C.UTF-8   ←[41m"
)
for row in "${locales[@]}"; do
  read -r name locale _ <<<"$row"
  open_window "$name" "cd broken && LANG=$locale LC_ALL=$locale $K"
done
for row in "${locales[@]}"; do
  read -r name _ shown <<<"$row"
  wait_in "$name" "[ended]"
  window_text "$name" | grep -qF "MENU \"$shown\" DOES NOT EXIST" ||
    fail "$name: the menu name is not shown as $shown"
  t capture-pane -t "$SESSION:$name" -p -e | grep -q $'\e\\[[0-9;]*4[0-9]m' &&
    fail "$name: the terminal was recoloured: $(t capture-pane -t "$SESSION:$name" -p -e | cat -v)"
  check_sane "$name"
done

# LINES and COLUMNS that no terminal has: K takes the size from the terminal and starts.
open_window lines "cd menus && LINES=99999999 COLUMNS=99999999 $K"
wait_in lines "Mark A"
[ "$(window_text lines | sed -n 5p)" = "                       Mark A" ] ||
  fail "lines: row 5 is '$(window_text lines | sed -n 5p)'"
kill -TERM "$(pid_in lines K)"
wait_in lines "[ended]"
check_sane lines

# An arrow key whose bytes arrive slowly: with the usual delay it is Esc, "[" and "A", and
# A runs its entry; with ESCDELAY=200 and the bytes 100 ms apart it is one key, Up, which
# runs nothing. B afterwards shows that the keys were read.
#   window  | ESCDELAY | seconds between Esc and "[A" | whether A ran
delays=(
  "usual    -          0.3                             yes"
  "longer   200        0.1                             no"
)
for row in "${delays[@]}"; do
  read -r name delay _ <<<"$row"
  mkdir "$WORK/$name"
  cp "$WORK/menus/"* "$WORK/$name/"
  setting=""
  [ "$delay" != - ] && setting="ESCDELAY=$delay"
  open_window "$name" "cd $name && $setting $K"
done
for row in "${delays[@]}"; do
  read -r name _ gap ran <<<"$row"
  wait_in "$name" "Mark A"
  t send-keys -t "$SESSION:$name" Escape
  sleep "$gap"
  t send-keys -t "$SESSION:$name" -l "[A"
  sleep 0.3
  t send-keys -t "$SESSION:$name" B
  for _ in $(seq 50); do [ -f "$WORK/$name/ran-B" ] && break; sleep 0.1; done
  [ -f "$WORK/$name/ran-B" ] || fail "$name: B never ran"
  if [ -f "$WORK/$name/ran-A" ]; then got=yes; else got=no; fi
  [ "$got" = "$ran" ] || fail "$name: A ran: $got, expected $ran"
done
echo "ok"
