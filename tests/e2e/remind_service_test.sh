#!/usr/bin/env bash
# The shipped systemd user service, as installed: it names orbloft by the path it was
# installed at, so that a user unit runs it whatever PATH systemd gives user services, and
# that command runs with no PATH of the user's.
source "$(dirname "$0")/lib.sh" "$@"

prefix="$WORK/prefix"
cmake --install "$BIN/.." --prefix "$prefix" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$WORK/install.log")"
unit="$prefix/share/orbloft/systemd/orbloft-remind.service"
[ -f "$unit" ] || fail "no $unit"
[ -f "$prefix/share/orbloft/systemd/orbloft-remind.timer" ] || fail "no timer beside the service"
command=$(sed -n 's/^ExecStart=//p' "$unit")
[ "$command" = "$prefix/bin/orbloft remind %h/orbloft" ] || fail "ExecStart=$command"
grep -q '@' "$unit" && fail "a placeholder is left in the service: $(grep '@' "$unit")"

# The command as systemd runs it: %h is the home directory, PATH holds no orbloft.
home="$WORK/home"
mkdir -p "$home/orbloft"
printf '%s\r\n' "198805161000 DAILY APPT  12:00 PM  No   Take pills" >"$home/orbloft/K_APT.DAT"
set +e
# shellcheck disable=SC2086 # the command line is words
env -i HOME="$home" PATH=/nonexistent ${command//%h/$home} >"$WORK/out" 2>"$WORK/err" </dev/null
status=$?
set -e
[ "$status" = 0 ] || fail "the service's command: status $status: $(cat "$WORK/err")"
