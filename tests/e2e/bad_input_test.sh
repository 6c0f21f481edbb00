#!/usr/bin/env bash
# What a new user may throw at the programs: command lines they do not take, no terminal,
# TERM of every kind, terminals from 1x1 to 300x100 and resizes at every screen. Each gets
# a clear message or a working screen, never a blind one, never a crash, and the terminal
# is left as it was found. The terminal cases run side by side, a window each.
source "$(dirname "$0")/lib.sh" "$@"

# --- Command lines, and no terminal: one message, on the stream it belongs to. ---------
#   program | arguments | status | stream | its first line
command_lines=(
  "K|--help|0|out|usage: K            run the ORB*LOFT menu shell in the current directory"
  "K|--version|0|out|K (ORB*LOFT) 2.3"
  "K|--bogus|2|err|K: unknown option \"--bogus\""
  "K|-x|2|err|K: unknown option \"-x\""
  "K|MAIN|2|err|K: unexpected argument \"MAIN\""
  "K_EDIT|--help|0|out|usage: K_EDIT            edit the ORB*LOFT menus of the current directory"
  "K_EDIT|--version|0|out|K_EDIT (ORB*LOFT) 2.3"
  "K_EDIT|--bogus|2|err|K_EDIT: unknown option \"--bogus\""
  "orbloft|--help|0|out|usage: orbloft             run the ORB*LOFT menu shell in the current directory"
  "orbloft|--version|0|out|orbloft (ORB*LOFT) 2.3"
  "orbloft|--bogus|2|err|orbloft: unknown option \"--bogus\""
  "orbloft|run|2|err|orbloft: unknown command \"run\""
  "orbloft|init a b|2|err|orbloft: unexpected argument \"b\""
)
for row in "${command_lines[@]}"; do
  IFS='|' read -r program arguments status stream first <<<"$row"
  got=0
  # shellcheck disable=SC2086 # the arguments are words
  "$BIN/$program" $arguments >"$WORK/out" 2>"$WORK/err" </dev/null || got=$?
  [ "$got" = "$status" ] || fail "$program $arguments: status $got, expected $status"
  [ "$(head -1 "$WORK/$stream")" = "$first" ] || fail "$program $arguments: $(cat "$WORK/$stream")"
  other=err
  [ "$stream" = err ] && other=out
  [ ! -s "$WORK/$other" ] || fail "$program $arguments: std$other has $(cat "$WORK/$other")"
done
[ "$(wc -l <"$WORK/err")" = 2 ] || fail "a wrong command line says more than two lines"

#   program | environment | status | the one line on standard error
no_terminal=(
  "K|ORBLOFT_LAUNCHER=1|70|K: needs a terminal to run in"
  "K|-u ORBLOFT_LAUNCHER|70|K: needs a terminal to run in"
  "K_EDIT|-u ORBLOFT_LAUNCHER|70|K_EDIT: needs a terminal to run in"
  "orbloft|-u ORBLOFT_LAUNCHER|1|orbloft: needs a terminal to run in"
)
for row in "${no_terminal[@]}"; do
  IFS='|' read -r program environment status message <<<"$row"
  got=0
  # shellcheck disable=SC2086
  (cd "$WORK" && env $environment "$BIN/$program" </dev/null >"$WORK/out" 2>"$WORK/err") || got=$?
  [ "$got" = "$status" ] || fail "$program without a terminal: status $got, expected $status"
  [ "$(cat "$WORK/err")" = "$message" ] || fail "$program without a terminal said: $(cat "$WORK/err")"
  [ ! -s "$WORK/out" ] || fail "$program without a terminal wrote: $(cat "$WORK/out")"
done

# --- A menu set for the terminal cases: A runs a command that leaves a mark, ! entries on
# F10 and Enter-free keys hand over; nothing here to quit by but Ctrl-\. ---------------
menus() {
  mkdir -p "$WORK/$1"
  {
    settings_line
    entry A RAN "Leave a mark"
    entry P @APT "Appointments"
    entry F @FEAT "Features"
    entry I @INST "Instructions"
    entry M @MEM "Resident programs"
    entry F0 '!TEN' "Ten"
  } >"$WORK/$1/K_MAIN.DAT"
  printf 'touch ran\r\n' >"$WORK/$1/RAN.BAT"
  for n in 1 2 3; do printf 'Manual line %s\r\n' "$n"; done >"$WORK/$1/K_MENU.DOC"
  cp "$SRC/data/K_EHELP.DOC" "$WORK/$1/"
}
# That window NAME's programs did nothing: no mark of A, no hand-off of F10 (K_BAT.BAT as
# start-up writes it, or missing where K did not start).
untouched() {
  [ ! -e "$WORK/$1/ran" ] || fail "$1: A ran unseen"
  [ ! -e "$WORK/$1/K_BAT.BAT" ] || [ "$(cat "$WORK/$1/K_BAT.BAT")" = $'\r' ] ||
    fail "$1: K_BAT.BAT: $(od -c "$WORK/$1/K_BAT.BAT")"
}
quit_and_check() {
  t send-keys -t "$SESSION:$1" 'C-\'
  wait_in "$1" "[ended]"
  window_text "$1" | grep -qF 'Type "K" to re-enter ORB*LOFT...' || fail "$1: no quit message"
  check_sane "$1"
}
open_session

# --- TERM of every kind, through the launcher as a user starts it: refused with one
# message and status 1, or the menu, which Ctrl-\ leaves. ------------------------------
#   window  | how TERM is set | what shows
terms=(
  "unset    | -u TERM             | K: TERM is not set: set it to the type of this terminal"
  "empty    | TERM=               | K: TERM is empty: set it to the type of this terminal"
  "unknown  | TERM=vt42           | K: the terminal type \"vt42\" (TERM) is not known here"
  "dumb     | TERM=dumb           | K: the terminal type \"dumb\" (TERM) cannot place the cursor"
  "vt100    | TERM=vt100          | menu"
  "linux    | TERM=linux          | menu"
  "xterm    | TERM=xterm          | menu"
  "screen   | TERM=screen         | menu"
  "tmux     | TERM=tmux-256color  | menu"
)
for row in "${terms[@]}"; do
  IFS='|' read -r name setting _ <<<"$row"
  name=$(echo $name)
  menus "$name"
  open_window "$name" "cd $name && env -u ORBLOFT_LAUNCHER $setting orbloft; echo \"status \$?\""
done
for row in "${terms[@]}"; do
  IFS='|' read -r name _ shows <<<"$row"
  name=$(echo $name)
  shows=$(echo $shows)
  if [ "$shows" = menu ]; then
    wait_in "$name" "Leave a mark"
    quit_and_check "$name"
    wait_in "$name" "status 0"
  else
    wait_in "$name" "status 1"
    window_text "$name" | grep -qF -- "$shows" || fail "$name: the message is not there"
    # One message: nothing from the launcher besides K's.
    window_text "$name" | grep -q "^orbloft:" && fail "$name: the launcher added a message"
    check_sane "$name"
  fi
  untouched "$name"
  t kill-window -t "$SESSION:$name"
done

# --- Sizes: below 80x25 a notice that says what to do, with keys dropped (A and F10 would
# act unseen); at the size and above the menu, the border around it. A resize to 80x25
# brings the menu either way. -----------------------------------------------------------
#   window | columns | rows | what shows first (-: nothing can, its one cell being the corner
#   that a terminal does not write without scrolling)
sizes=(
  "s1x1      1    1    -"
  "s20x5     20   5    window of at least"
  "s79x25    79   25   ORB*LOFT needs a window of at least 80 columns by 25 rows"
  "s80x24    80   24   Make it larger to go on."
  "s80x25    80   25   Leave a mark"
  "s81x26    81   26   Leave a mark"
  "s300x100  300  100  Leave a mark"
)
for row in "${sizes[@]}"; do
  read -r name cols rows _ <<<"$row"
  menus "$name"
  # K waits until its window has the size.
  open_window "$name" "cd $name && sleep 0.5 && env TERM=tmux-256color K"
  t resize-window -t "$SESSION:$name" -x "$cols" -y "$rows"
done
for row in "${sizes[@]}"; do
  read -r name cols rows shows <<<"$row"
  if [ "$shows" = - ]; then
    wait_until '[ -n "$(pid_in "$name" K)" ]' 5 "$name: K runs"
  else
    wait_in "$name" "$shows"
  fi
  if [ "$cols" -lt 80 ] || [ "$rows" -lt 25 ]; then
    t send-keys -t "$SESSION:$name" A F10 Enter
    sleep 0.3 # not a wait: a stretch in which the keys must do nothing
    untouched "$name"
    t resize-window -t "$SESSION:$name" -x 80 -y 25
    wait_in "$name" "Leave a mark"
  else
    # The screen in the middle of the window: its row 5 and its columns 1 to 35.
    top=$(((rows - 25) / 2)) left=$(((cols - 80) / 2))
    [ "$(window_text "$name" | sed -n $((top + 5))p | cut -c$((left + 1))-$((left + 35)))" = \
      "                       Leave a mark" ] ||
      fail "$name: the screen's row 5 is '$(window_text "$name" | sed -n $((top + 5))p)'"
  fi
  quit_and_check "$name"
  untouched "$name"
  t kill-window -t "$SESSION:$name"
done

# --- Resizes at every screen: too small, then far larger, then 80x25; each time the screen
# comes back as it was, and the program still takes its keys. ---------------------------
#   window | program | keys that open the screen | text on it
screens=(
  "menu|K|-|Leave a mark"
  "apt|K|P|ORB*LOFT Appointment Reminder"
  "form|K|P A|MONTH  DAY  HOUR  MINUTE  PM  AUDIBLE"
  "feat|K|F|FEATURES FILE NOT FOUND..."
  "inst|K|I|Manual line 3"
  "print|K|I F1|Do you feed paper to your printer"
  "mem|K|M|Function keys enabled"
  "editor|K_EDIT|-|NEW ENTRY FOR BLINKING FIELD:"
  "help|K_EDIT|F1|ORB*LOFT Special Editor: HELP (F1)"
)
for row in "${screens[@]}"; do
  IFS='|' read -r name program _ <<<"$row"
  menus "$name"
  open_window "$name" "cd $name && env TERM=tmux-256color $program"
done
for row in "${screens[@]}"; do
  IFS='|' read -r name program opening shows <<<"$row"
  if [ "$program" = K ]; then wait_in "$name" "Leave a mark"; else wait_in "$name" "NEW ENTRY"; fi
  # shellcheck disable=SC2086 # the keys are words
  [ "$opening" = - ] || t send-keys -t "$SESSION:$name" $opening
  wait_in "$name" "$shows"
  for size in "30 8" "300 100" "80 25"; do
    read -r cols rows <<<"$size"
    t resize-window -t "$SESSION:$name" -x "$cols" -y "$rows"
    if [ "$cols" -lt 80 ]; then wait_in "$name" "ORB*LOFT needs"; else wait_in "$name" "$shows"; fi
  done
  if [ "$program" = K ]; then
    quit_and_check "$name"
    untouched "$name"
  else
    [ "$name" = help ] && t send-keys -t "$SESSION:$name" X
    t send-keys -t "$SESSION:$name" F10
    wait_in "$name" "[ended]"
    check_sane "$name"
  fi
  t kill-window -t "$SESSION:$name"
done
echo "ok"
