#!/usr/bin/env bash
# The shell and the launcher under faults, each case in a fresh directory: a full disk
# (ulimit -f 0) with a stale hand-off left over, K_BAT.BAT a link to a FIFO and to a device,
# special files as inputs, no PATH, and the temporary file of a killed rewrite.
source "$(dirname "$0")/lib.sh" "$@"

# A fresh $WORK holding a main menu and GAMES.BAT, which notes that it ran.
fresh() {
  end_session
  rm -rf "$WORK" && mkdir -p "$WORK"
  {
    settings_line
    entry A %GAMES "Games"
    entry L LIST "List the directory"
    entry Q @QUIT "Quit"
  } >"$WORK/K_MAIN.DAT"
  printf 'echo ran > ran.txt\r\n' >"$WORK/GAMES.BAT"
  printf 'ls > listed.txt\r\n' >"$WORK/LIST.BAT"
}
stale_hand_off() { printf 'GAMES   \r\nK\r\n' >"$WORK/K_BAT.BAT"; }
not_ran() { [ ! -e "$WORK/ran.txt" ] || fail "$1: GAMES ran"; }

# 1. A full disk, a stale hand-off and no main menu: K says the stale hand-off will not run,
# then why it stops; the launcher runs nothing and says why.
fresh
stale_hand_off
rm "$WORK/K_MAIN.DAT"
start tmux-256color "sh -c 'ulimit -f 0; exec orbloft'"
wait_for "Cannot write K_BAT.BAT: File too large"
wait_for "A program handed over before will not run again."
keys Enter
wait_for 'MENU "MAIN" MUST EXIST AT A MINIMUM.'
wait_for "[ended]"
wait_for "orbloft: K_BAT.BAT could not be written, so nothing in it is run."
not_ran "full disk"
[ "$(cat "$WORK/K_BAT.BAT")" = $'GAMES   \r\nK\r' ] || fail "K_BAT.BAT changed: $(od -c "$WORK/K_BAT.BAT")"

# 2. The same with the main menu there: the menu comes, @QUIT ends, nothing runs.
fresh
stale_hand_off
start tmux-256color "sh -c 'ulimit -f 0; exec orbloft'"
wait_for "A program handed over before will not run again."
keys Enter
wait_for "List the directory"
keys Q
wait_for "orbloft: K_BAT.BAT could not be written, so nothing in it is run."
not_ran "full disk, @QUIT"

# 3. K_BAT.BAT a link to a FIFO, then to a device: neither is replaced, nothing blocks.
for target in fifo /dev/full; do
  fresh
  mkfifo "$WORK/fifo"
  ln -s "$target" "$WORK/K_BAT.BAT"
  start tmux-256color orbloft
  wait_for "Cannot write K_BAT.BAT: Not a regular file"
  keys Enter
  wait_for "List the directory"
  keys A
  wait_for "The program was not handed over."
  keys Enter
  keys Q
  wait_for "orbloft: K_BAT.BAT could not be written, so nothing in it is run."
  not_ran "$target"
  [ -p "$WORK/fifo" ] || fail "the FIFO was replaced"
  [ -c /dev/full ] || fail "/dev/full was replaced"
  [ -L "$WORK/K_BAT.BAT" ] || fail "the link to $target was replaced"
done

# 4. Special files as inputs: a FIFO as the main menu is a missing menu; /dev/zero as the
# appointment file, a FIFO as the features and a link to the terminal as the manual are
# files that cannot be read. None holds K up.
fresh
rm "$WORK/K_MAIN.DAT"
mkfifo "$WORK/K_MAIN.DAT"
start tmux-256color K
wait_for 'MENU "MAIN" MUST EXIST AT A MINIMUM.' 3
fresh
{
  entry F @FEAT "Features"
  entry I @INST "Instructions"
} >>"$WORK/K_MAIN.DAT"
ln -s /dev/zero "$WORK/K_APT.DAT"
mkfifo "$WORK/K_FET.DOC"
ln -s /dev/tty "$WORK/K_MENU.DOC"
start tmux-256color K
wait_for "List the directory" 3
keys F
wait_for "FEATURES FILE NOT FOUND..." 3
keys Enter
keys I
wait_for 'THE INSTRUCTIONS FILE "K_MENU.DOC" IS MISSING OR CANNOT BE READ...' 3
keys Escape
wait_for "List the directory"

# 5. No PATH: a command still finds ls, and K's own directory comes first.
fresh
t new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK" \
  "env -u PATH TERM=tmux-256color '$BIN/K'; echo '[ended]'; sleep 600"
wait_for "List the directory"
keys L
wait_until '[ -s "$WORK/listed.txt" ]' 5 "the listing of ls without PATH"
grep -q K_MAIN.DAT "$WORK/listed.txt" 2>/dev/null || fail "ls was not found without PATH"

# 6. The temporary file of a rewrite whose writer was killed is gone after a start; one of
# a live writer stays.
fresh
printf 'x' >"$WORK/.K_BAT.BAT.99999999.Ab12Cd"
printf 'x' >"$WORK/.K_BAT.BAT.$$.Ab12Cd"
start tmux-256color K
wait_for "List the directory"
[ ! -e "$WORK/.K_BAT.BAT.99999999.Ab12Cd" ] || fail "the stale temporary file is still there"
[ -e "$WORK/.K_BAT.BAT.$$.Ab12Cd" ] || fail "the live writer's temporary file was removed"
echo "ok"
