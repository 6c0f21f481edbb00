#!/usr/bin/env bash
# The programs in the locales a user may have, each read from the locale files as the
# system's C library reads them (here from LOCPATH): K tells a UTF-8 terminal by the
# locale's name or, where the name does not say, by the locale itself, and shows the glyph
# of a control byte in a message where the character set has it, a stand-in where not;
# K_EDIT writes a batch file in UTF-8 where the locale's shell reads scripts so, and keeps
# a CP437 one as it is elsewhere.
source "$(dirname "$0")/lib.sh" "$@"

command -v localedef >/dev/null && [ -d /usr/share/i18n/locales ] ||
  fail "localedef and the locale sources are needed (scripts/setup-debian.sh test installs locales)"
locales="$WORK/locales"
mkdir "$locales"
#   LANG        | made from       | K shows ESC as | the CP437 line "echo été" saved in
cases=(
  "C.UTF-8      -                 ←                UTF-8"
  "de_DE.UTF-8  de_DE:UTF-8       ←                UTF-8"
  "de_DE        de_DE:ISO-8859-1  <                CP437"
  "de_CH        de_DE:UTF-8       ←                UTF-8"
  "xx_XX        -                 <                CP437"
)
for row in "${cases[@]}"; do
  read -r lang made _ <<<"$row"
  [ "$made" = - ] && continue
  localedef -i "${made%%:*}" -f "${made#*:}" "$locales/$lang" >"$WORK/localedef.log" 2>&1 ||
    { cat "$WORK/localedef.log" >&2; fail "localedef could not make $lang"; }
done

# A menu whose only entry leads to a menu named with an ESC byte: start-up stops with a
# message that names it. A batch file of two CP437 lines for the editor to change and save.
blanks="          "
for row in "${cases[@]}"; do
  read -r lang _ <<<"$row"
  mkdir -p "$WORK/$lang/shell" "$WORK/$lang/editor"
  {
    settings_line
    entry A "&"$'\e'"[41m" "Red"
  } >"$WORK/$lang/shell/K_MAIN.DAT"
  printf 'echo old\r\necho \x82t\x82%s\r\n' "$blanks" >"$WORK/$lang/editor/CAFE.BAT"
done

open_session
in_locale() { echo "env -u LC_ALL -u LC_CTYPE LANG=$1 LOCPATH=$locales TERM=tmux-256color"; }
for row in "${cases[@]}"; do
  read -r lang _ <<<"$row"
  # A dot in a window's name would name a pane.
  open_window "K-${lang//./-}" "cd '$lang/shell' && $(in_locale "$lang") K"
  open_window "E-${lang//./-}" "cd '$lang/editor' && $(in_locale "$lang") K_EDIT"
done

for row in "${cases[@]}"; do
  read -r lang _ shown form <<<"$row"
  wait_in "K-${lang//./-}" "[ended]"
  window_text "K-${lang//./-}" | grep -qF "MENU \"$shown[41m\" DOES NOT EXIST" ||
    fail "K under $lang: the menu name is not shown with $shown"

  # The second line, in CP437, is kept in that form or rewritten in UTF-8 as the file is
  # saved with its first line changed.
  editor="E-${lang//./-}"
  wait_in "$editor" "F10-EXIT"
  t send-keys -t "$SESSION:$editor" F6
  t send-keys -t "$SESSION:$editor" -l CAFE
  t send-keys -t "$SESSION:$editor" Enter
  wait_in "$editor" "CAFE"
  t send-keys -t "$SESSION:$editor" F7 Right Right Right
  t send-keys -t "$SESSION:$editor" -l "echo new"
  t send-keys -t "$SESSION:$editor" Enter F10
  wait_in "$editor" "(Y/N)?"
  t send-keys -t "$SESSION:$editor" y
  wait_in "$editor" "[ended]"
  if [ "$form" = UTF-8 ]; then second=$'echo \xC3\xA9t\xC3\xA9'; else second=$'echo \x82t\x82'; fi
  expected=$(printf 'echo new\r\n%s%s\r\n' "$second" "$blanks" | od -c)
  got=$(od -c "$WORK/$lang/editor/CAFE.BAT")
  [ "$got" = "$expected" ] || fail "K_EDIT under $lang: CAFE.BAT is not in $form:
$got"
done
echo "ok"
