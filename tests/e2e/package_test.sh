#!/usr/bin/env bash
# The Debian package: built with cpack from this build, unpacked into a scratch root, it
# holds the programs, the shipped files and the man pages, names the libraries it needs,
# and runs from there: orbloft init sets up a directory, and the shell shows its menu.
source "$(dirname "$0")/lib.sh" "$@"

BUILD=$(cd "$BIN/.." && pwd)
cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$WORK"/package/orbloft_*.deb)

# libical: orbloft export and import (libical3, or libical3t64 where time_t grew).
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libical3; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

ROOT="$WORK/root"
dpkg-deb -x "$deb" "$ROOT"
for file in bin/K bin/K_EDIT bin/orbloft share/orbloft/K_MAIN.DAT share/orbloft/K_MENU.DOC \
            share/man/man1/K.1 share/man/man1/K_EDIT.1 share/man/man1/orbloft.1; do
  [ -f "$ROOT/usr/$file" ] || fail "the package lacks /usr/$file"
done
for page in "$ROOT"/usr/share/man/man1/*.1; do
  warnings=$(groff -man -ww -z "$page" 2>&1) || true
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

# orbloft init ends by saying what to do next, for another directory and for this one.
other="$WORK/other"
said=$(env PATH="$ROOT/usr/bin:/usr/bin:/bin" orbloft init "$other" | tail -1)
[ "$said" = "Done. To start ORB*LOFT, change to $other and type orbloft." ] ||
  fail "orbloft init DIR ends with: $said"
mkdir "$WORK/here"
said=$(cd "$WORK/here" && env PATH="$ROOT/usr/bin:/usr/bin:/bin" orbloft init | tail -1)
[ "$said" = "Done. Type orbloft to start ORB*LOFT here." ] || fail "orbloft init ends with: $said"
[ -f "$WORK/here/K_MAIN.DAT" ] || fail "orbloft init did not copy K_MAIN.DAT here"

# Only the unpacked programs are on PATH: nothing of the build tree takes part.
home="$WORK/home"
t new-session -d -s "$SESSION" -x 80 -y 25 -c "$WORK" \
  "env TERM=tmux-256color PATH='$ROOT/usr/bin:/usr/bin:/bin' sh -c 'orbloft init $home && cd $home && orbloft'; echo '[ended]'; sleep 600"
wait_for "ORB*LOFT  MAIN  MENU"
[ -f "$home/K_MENU.DOC" ] || fail "orbloft init did not copy K_MENU.DOC"
pane_tty=$(t display -p -t "$SESSION" '#{pane_tty}')
shell_exe=$(readlink "/proc/$(pgrep -t "${pane_tty#/dev/}" -x K)/exe")
[ "$shell_exe" = "$ROOT/usr/bin/K" ] || fail "the shell that runs is $shell_exe"
keys F10
wait_for "[ended]"
[ "$(row 1)" = 'Type "K" to re-enter ORB*LOFT...' ] || fail "row 1 is '$(row 1)'"
echo "ok"
