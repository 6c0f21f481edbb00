#!/usr/bin/env bash
# The Debian package, built as the README says (its own tree, the terminfo reader shared, as
# Debian links a library): lintian finds no error and no warning but the one argued below;
# the package holds the programs, the shipped files, the gzipped manual pages, the copyright
# file in the machine-readable format and changelog.Debian.gz, and names its maintainer;
# dpkg installs it into a scratch root, as root and as another user, and it runs from there:
# orbloft init sets up a directory, and the shell shows its menu.
source "$(dirname "$0")/lib.sh" "$@"

BUILD="$WORK/build-package"
{
  cmake -S "$SRC" -B "$BUILD" -G Ninja -DORBLOFT_TESTS=OFF -DORBLOFT_BENCH=OFF \
    -DORBLOFT_STATIC_LIBC=OFF -DORBLOFT_STATIC_TERMINFO=OFF &&
    cmake --build "$BUILD" &&
    (cd "$BUILD" && cpack -G DEB)
} >"$WORK/build.log" 2>&1 || { tail -30 "$WORK/build.log" >&2; fail "the package could not be built"; }
deb=$(ls "$BUILD"/orbloft_*.deb)
[ "$(basename "$deb")" = orbloft_2.3-1_amd64.deb ] || fail "the package is $deb"

# initial-upload-closes-no-bugs: the changelog closes no Debian bug, because no bug asks for
# this package in Debian; one would be named when it is filed.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb" \
  >"$WORK/lintian.log" 2>&1 || { cat "$WORK/lintian.log" >&2; fail "lintian: $(grep -E '^[EW]:' "$WORK/lintian.log")"; }

# libical: orbloft export and import (libical3, or libical3t64 where time_t grew).
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libtinfo6 libical3; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ "$maintainer" =~ ^ORB\*LOFT\ \<[^@\ ]+@[^@\ ]+\>$ ]] || fail "Maintainer: $maintainer"

# --- Installed by dpkg into a scratch root: its own database, which holds the libraries the
# package depends on as this system has them, the files under the root, no chroot. --------
# Installs the package into ROOT, as the user running it (as root: as USER, when given).
install_into() {
  local root=$1 user=${2:-} admin=$1/var/lib/dpkg
  local -a as=()
  [ -z "$user" ] || as=(setpriv --reuid="$user" --regid="$user" --clear-groups)
  mkdir -p "$admin/info" "$admin/updates"
  # shellcheck disable=SC2046 # the names are words
  dpkg-query -s $(sed 's/([^)]*)//g; s/|/,/g' <<<"$depends" | tr ',' '\n') >"$admin/status" \
    2>/dev/null || true
  touch "$admin/available"
  [ -z "$user" ] || chown -R "$user:$user" "$root"
  env PATH=/usr/sbin:/usr/bin:/sbin:/bin "${as[@]}" dpkg --root="$root" --instdir="$root" \
    --admindir="$admin" --log=/dev/null --force-not-root -i "$deb" >"$WORK/dpkg.log" 2>&1 ||
    { cat "$WORK/dpkg.log" >&2; fail "dpkg -i into $root${user:+ as $user}: status $?"; }
  [ "$(dpkg-query --admindir="$admin" -W -f '${Status} ${Version}' orbloft)" = \
    "install ok installed 2.3-1" ] || fail "dpkg does not hold orbloft as installed in $root"
}
ROOT="$WORK/root"
install_into "$ROOT"
if [ "$(id -u)" -eq 0 ]; then
  # As another user too: the scratch root is that user's, and so is a copy of the package.
  other_root=$(mktemp -d "${TMPDIR:-/tmp}/orbloft-package.XXXXXX")
  trap 'cleanup; rm -rf "$other_root"' EXIT
  chmod 755 "$other_root"
  cp "$deb" "$other_root/"
  deb="$other_root/$(basename "$deb")"
  install_into "$other_root/root" 65534
  [ "$(stat -c %U "$other_root/root/usr/bin/K")" = "$(id -nu 65534)" ] ||
    fail "the other user's K is $(stat -c %U "$other_root/root/usr/bin/K")'s"
  "$other_root/root/usr/bin/K" --version >/dev/null || fail "the other user's K does not run"
fi

for file in bin/K bin/K_EDIT bin/orbloft lib/orbloft/orbloft-calendar share/orbloft/K_MAIN.DAT \
            share/orbloft/K_MENU.DOC \
            share/doc/orbloft/copyright share/doc/orbloft/changelog.Debian.gz; do
  [ -f "$ROOT/usr/$file" ] || fail "the package lacks /usr/$file"
done
grep -qx 'ExecStart=/usr/bin/orbloft remind %h/orbloft' \
  "$ROOT/usr/share/orbloft/systemd/orbloft-remind.service" ||
  fail "the package's service runs: $(grep ExecStart "$ROOT/usr/share/orbloft/systemd/orbloft-remind.service")"
for page in K K_EDIT orbloft; do
  file="$ROOT/usr/share/man/man1/$page.1.gz"
  [ -f "$file" ] || fail "the package lacks /usr/share/man/man1/$page.1.gz"
  warnings=$(gzip -dc "$file" | groff -man -ww -z 2>&1) || true
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
[ -z "$(find "$ROOT/usr/share/man" -name '*.1')" ] || fail "a manual page is not compressed"
copyright="$ROOT/usr/share/doc/orbloft/copyright"
[ "$(head -1 "$copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "copyright: $(head -1 "$copyright")"
grep -qx "License: Expat" "$copyright" || fail "copyright names no Expat (MIT) licence"
# The licence's own words are those of LICENSE.
diff <(sed -n '/^ Permission/,$p' "$copyright" | sed 's/^ //; s/^\.$//') \
  <(sed -n '/^Permission/,$p' "$SRC/LICENSE") >/dev/null || fail "copyright's licence is not LICENSE's"
changelog=$(gzip -dc "$ROOT/usr/share/doc/orbloft/changelog.Debian.gz")
[[ "$(head -1 <<<"$changelog")" == "orbloft (2.3-1) "* ]] || fail "changelog: $(head -1 <<<"$changelog")"
grep -qF -- " -- $maintainer  " <<<"$changelog" || fail "the changelog's maintainer is not $maintainer"

# orbloft init ends by saying what to do next, for another directory and for this one.
other="$WORK/other"
said=$(env PATH="$ROOT/usr/bin:/usr/bin:/bin" orbloft init "$other" | tail -1)
[ "$said" = "Done. To start ORB*LOFT, change to $other and type orbloft." ] ||
  fail "orbloft init DIR ends with: $said"
mkdir "$WORK/here"
said=$(cd "$WORK/here" && env PATH="$ROOT/usr/bin:/usr/bin:/bin" orbloft init | tail -1)
[ "$said" = "Done. Type orbloft to start ORB*LOFT here." ] || fail "orbloft init ends with: $said"
[ -f "$WORK/here/K_MAIN.DAT" ] || fail "orbloft init did not copy K_MAIN.DAT here"

# The calendar commands run from the package, in a program of their own: orbloft maps no
# libical; orbloft-calendar, which it starts for them, does.
ldd "$ROOT/usr/bin/orbloft" 2>&1 | grep -q libical && fail "orbloft links libical: $(ldd "$ROOT/usr/bin/orbloft")"
ldd "$ROOT/usr/lib/orbloft/orbloft-calendar" | grep -q libical ||
  fail "orbloft-calendar links no libical: $(ldd "$ROOT/usr/lib/orbloft/orbloft-calendar")"
printf '%s\r\n' "2030/05/17  14:30 PM  Yes  Dentist" >"$WORK/here/K_APT.DAT"
exported=$(cd "$WORK/here" && env PATH=/usr/bin:/bin "$ROOT/usr/bin/orbloft" export 2>&1) ||
  fail "orbloft export from the package: $exported"
grep -q "SUMMARY:Dentist" <<<"$exported" || fail "orbloft export from the package gave: $exported"

# Only the installed programs are on PATH: nothing of a build tree takes part.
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
