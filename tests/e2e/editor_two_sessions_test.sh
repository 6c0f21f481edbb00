#!/usr/bin/env bash
# Two K_EDIT windows on one menu: B saves first; A's save then says that another program
# changed the file, and N keeps B's version, Y writes A's over it.
source "$(dirname "$0")/lib.sh" "$@"

cp "$SRC/data/K_EHELP.DOC" "$WORK/"
{
  settings_line
  entry A ONE "First"
  entry B TWO "Second"
} > "$WORK/K_MAIN.DAT"
open_session

for round in keep over; do
  open_window "a-$round" 'K_EDIT; echo "status $?"'
  open_window "b-$round" 'K_EDIT; echo "status $?"'
  wait_in "a-$round" "NEW ENTRY FOR BLINKING FIELD:"
  wait_in "b-$round" "NEW ENTRY FOR BLINKING FIELD:"
  t send-keys -t "$SESSION:a-$round" F7 X Enter
  t send-keys -t "$SESSION:b-$round" F7 Down Y Enter
  wait_in "a-$round" "X   ONE"
  wait_in "b-$round" "Y   TWO"
  t send-keys -t "$SESSION:b-$round" F10
  wait_in "b-$round" "Do you want to save changes made to the above menu (Y/N)?"
  t send-keys -t "$SESSION:b-$round" y
  wait_in "b-$round" "status 0"
  t send-keys -t "$SESSION:a-$round" F10
  wait_in "a-$round" "Do you want to save changes made to the above menu over it (Y/N)?"
  wait_in "a-$round" "K_MAIN.DAT was changed by another program since it was opened; N keeps it"
  if [ "$round" = keep ]; then
    t send-keys -t "$SESSION:a-$round" n
    wait_in "a-$round" "status 0"
    [[ "$(sed -n 2p "$WORK/K_MAIN.DAT")" == "A   ONE"* ]] || fail "keep: line 2 is $(sed -n 2p "$WORK/K_MAIN.DAT")"
    [[ "$(sed -n 3p "$WORK/K_MAIN.DAT")" == "Y   TWO"* ]] || fail "keep: line 3 is $(sed -n 3p "$WORK/K_MAIN.DAT")"
  else
    t send-keys -t "$SESSION:a-$round" y
    wait_in "a-$round" "status 0"
    [[ "$(sed -n 2p "$WORK/K_MAIN.DAT")" == "X   ONE"* ]] || fail "over: line 2 is $(sed -n 2p "$WORK/K_MAIN.DAT")"
    [[ "$(sed -n 3p "$WORK/K_MAIN.DAT")" == "B   TWO"* ]] || fail "over: line 3 is $(sed -n 3p "$WORK/K_MAIN.DAT")"
  fi
  # Back to the menu as it was, for the next round.
  {
    settings_line
    entry A ONE "First"
    entry B TWO "Second"
  } > "$WORK/K_MAIN.DAT"
done
echo "ok"
