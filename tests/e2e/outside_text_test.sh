#!/usr/bin/env bash
# Text from outside reaches no terminal raw: a calendar whose RRULE and SUMMARY hold escape
# sequences (a pane title, the clipboard, a cleared screen, a hidden cursor), a note with an
# escape in K_APT.DAT, file names and arguments with escapes, a TERM with one. What orbloft
# and K print on standard output and standard error, and what ORBLOFT_NOTIFY is given, holds
# no control byte: each is shown as its stand-in (^[, ^G). A note's CP437 ü is printed as ü
# under a UTF-8 locale, and as ? under C.
source "$(dirname "$0")/lib.sh" "$@"

esc=$'\e'
bel=$'\a'
# Whether the file holds a control byte other than the line feeds that end its lines.
holds_control() { LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\n' <"$1"); }

cd "$WORK"
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:19880517T100000Z\r\nDTSTART:19880517T143000\r\nRRULE:FREQ=%s]2;pwned%s%s]52;c;cHduZWQ=%s%s[2J%s[?25l\r\nSUMMARY:Dentist %s[31mred\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' \
  "$esc" "$bel" "$esc" "$bel" "$esc" "$esc" "$esc" >evil.ics
status=0
"$BIN/orbloft" import evil.ics 2>import.err || status=$?
[ "$status" = 1 ] || fail "import ended with $status"
holds_control import.err && fail "the import's messages hold control bytes: $(cat -v import.err)"
grep -qF 'FREQ=^[]2;pwned^G^[]52;c;cHduZWQ=^G^[[2J^[[?25l' import.err ||
  fail "the import's message does not show the rule's text: $(cat -v import.err)"

# A note with an escape and a CP437 ü, due long ago: orbloft remind prints its journal line
# and hands its text to the notification command.
printf '1988/05/17  14:30 PM  No   M\x81ller %s[2J\r\n' "$esc" >K_APT.DAT
cat >notify <<EOF
#!/bin/sh
printf '%s\n' "\$@" >"$WORK/notified.tmp" && mv "$WORK/notified.tmp" "$WORK/notified"
EOF
chmod +x notify
LANG=C.UTF-8 LC_ALL=C.UTF-8 ORBLOFT_NOTIFY="$WORK/notify" "$BIN/orbloft" remind >remind.out 2>remind.err ||
  fail "remind ended with $?: $(cat -v remind.err)"
holds_control remind.out && fail "remind's output holds control bytes: $(cat -v remind.out)"
grep -qF "M""ü""ller ^[[2J" remind.out || fail "remind's output: $(cat -v remind.out)"
wait_until '[ -e "$WORK/notified" ]' 10 "the notification"
holds_control notified && fail "the notification's text holds control bytes: $(cat -v notified)"
grep -qF "05/17  14:30: M""ü""ller ^[[2J" notified || fail "notified: $(cat -v notified)"

printf '1988/05/17  14:30 PM  No   M\x81ller\r\n' >K_APT.DAT
LANG=C LC_ALL=C "$BIN/orbloft" remind >remind-c.out 2>&1 || fail "remind under C: $(cat -v remind-c.out)"
grep -qF "M?ller" remind-c.out || fail "remind's output under C: $(cat -v remind-c.out)"

# Names and arguments given on the command line.
"$BIN/orbloft" "--x${esc}]2;pwned${bel}" 2>option.err && fail "a wrong option was taken"
"$BIN/orbloft" remind "no${esc}[2Jdir" 2>dir.err && fail "a directory that is not there was taken"
mkdir "out${esc}[2J"
"$BIN/orbloft" export "out${esc}[2J/x.ics" 2>export.err || fail "the export: $(cat -v export.err)"
"$BIN/orbloft" init "new${esc}]2;x${bel}" >init.out 2>&1 || true
for file in option.err dir.err export.err init.out; do
  holds_control "$file" && fail "$file holds control bytes: $(cat -v "$file")"
  grep -qF '^[' "$file" || fail "$file does not show the escape: $(cat -v "$file")"
done

# A TERM with an escape in it: K refuses it, and says so printably.
cat >k-term.sh <<EOF
TERM=\$(printf 'x\033]2;pwned\007') K 2>"$WORK/k.err"
EOF
start tmux-256color "sh '$WORK/k-term.sh'"
wait_for "[ended]"
[ -s k.err ] || fail "K said nothing of the TERM"
holds_control k.err && fail "K's message holds control bytes: $(cat -v k.err)"
grep -qF 'x^[]2;pwned^G' k.err || fail "K's message: $(cat -v k.err)"
echo "ok"
