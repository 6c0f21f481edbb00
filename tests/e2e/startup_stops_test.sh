#!/usr/bin/env bash
# Start-up that stops (the main menu missing, a menu missing, a 22nd menu): K's message stays
# on the screen and it ends with status 1; the launcher passes that on and, only when the
# main menu is missing, adds the one line that says what sets a directory up.
source "$(dirname "$0")/lib.sh" "$@"

hint='orbloft: "orbloft init" copies the shipped menus into this directory.'
mkdir "$WORK/nomain" "$WORK/nomenu" "$WORK/toomany"
{
  settings_line
  entry G "&GAMES" "Games"
} >"$WORK/nomenu/K_MAIN.DAT"
{
  settings_line
  for n in $(seq 21); do entry "$n" "&M$n" "Menu $n"; done
} >"$WORK/toomany/K_MAIN.DAT"
for n in $(seq 21); do settings_line >"$WORK/toomany/K_M$n.DAT"; done

#   directory | K's first line | whether the launcher adds the hint
cases=(
  'nomain|MENU "MAIN" MUST EXIST AT A MINIMUM.|yes'
  'nomenu|MENU "GAMES" DOES NOT EXIST AS CALLED FOR IN COLUMN 2 OF AN EXISTING MENU.|no'
  'toomany|MENU "M21" WOULD BE MENU 22; NO MORE THAN 21 MENUS CAN BE CALLED FOR.|no'
)
open_session
for row in "${cases[@]}"; do
  IFS='|' read -r name _ <<<"$row"
  open_window "$name-K" "cd $name && env TERM=tmux-256color K; echo \"status \$?\""
  open_window "$name-orbloft" "cd $name && env TERM=tmux-256color orbloft; echo \"status \$?\""
done
for row in "${cases[@]}"; do
  IFS='|' read -r name first hinted <<<"$row"
  for program in K orbloft; do
    window="$name-$program"
    wait_in "$window" "status 1"
    text=$(window_text "$window")
    # The screen as K left it: an empty line, then its message, on the cleared screen.
    [ "$(sed -n 2p <<<"$text")" = "$first" ] || fail "$window: row 2 is '$(sed -n 2p <<<"$text")'"
    [[ "$(sed -n 3p <<<"$text")" == RUN\ \"K_EDIT\"* ]] || fail "$window: row 3 is '$(sed -n 3p <<<"$text")'"
    said=$(sed -n 4p <<<"$text")
    if [ "$program" = orbloft ] && [ "$hinted" = yes ]; then
      [ "$said" = "$hint" ] || fail "$window: no hint after the message: '$said'"
    else
      [ "$said" = "status 1" ] || fail "$window: more was said: '$said'"
    fi
    check_sane "$window"
  done
done
echo "ok"
