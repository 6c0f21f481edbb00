#!/usr/bin/env bash
# The instructions printed to a file: K on the shipped menus with a K_MENU.DOC of 100 lines,
# F1 for @INST, three Down arrows, F1 to print, the answers N, Enter (66 lines a sheet) and
# Enter; then two sheets in ORBLOFT_PRINTER and the viewer back at the lines it showed
# before. Then a spooler that never ends its job: Esc still leaves at once while K waits for
# it, F2 waits on (the sheet is whole) until the spooler is a printer error.
source "$(dirname "$0")/lib.sh" "$@"

"$BIN/orbloft" init "$WORK" >/dev/null
document="$WORK/K_MENU.DOC"
for n in $(seq 100); do printf 'Manual line %d\r\n' "$n"; done >"$document"

# F1 at the menu, three Down arrows, F1 to print, the answers N, Enter and Enter.
print_from_line_4() {
  keys F1
  wait_for "Commands:"
  keys Down Down Down
  keys F1
  wait_for "Do you feed paper to your printer one page at a time by hand (Y/N)?"
  keys n
  wait_for "If your printer prints other than 66 lines per page, enter the number:"
  keys Enter
  wait_for "Turn Printer on and align paper to top of page;"
  keys Enter
}

PRINTED="$WORK/printed.txt"
start tmux-256color "ORBLOFT_PRINTER='$PRINTED'" K
wait_for "MAIN  MENU"
print_from_line_4
wait_for "Commands:"

export LC_ALL=C
# Sheet 1: lines 1 to 57 and its footer; sheet 2: lines 58 to 100, 14 blank lines, footer.
[[ "$(wc -l <"$PRINTED")" -eq 132 ]] || fail "$(wc -l <"$PRINTED") lines printed, not 132"
[[ "$(grep -c $'\r$' "$PRINTED")" -eq 132 ]] || fail "not every line ends in CR LF"
line() { sed -n "$1p" "$PRINTED" | tr -d '\r'; }
[[ "$(line 1)" == "   Manual line 1" ]] || fail "printed line 1 is '$(line 1)'"
[[ "$(line 57)" == "   Manual line 57" ]] || fail "printed line 57 is '$(line 57)'"
[[ "$(line 67)" == "   Manual line 58" ]] || fail "sheet 2 begins '$(line 67)'"
[[ "$(line 109)" == "   Manual line 100" ]] || fail "printed line 109 is '$(line 109)'"
for sheet in 1 2; do
  start_line=$(((sheet - 1) * 66))
  expected="$(printf '%30s' '')ORB*LOFT    PAGE $sheet "
  [[ "$(line $((start_line + 60)))" == "$expected" ]] ||
    fail "sheet $sheet: line 60 is '$(line $((start_line + 60)))'"
  for n in 58 59 61 62 63 64 65 66; do
    [[ "$(line $((start_line + n)))" == " " ]] || fail "sheet $sheet: footer line $n is not blank"
  done
done
for n in $(seq 110 123); do [[ "$(line "$n")" == " " ]] || fail "line $n is not a filler"; done

# The viewer shows lines 4 to 26 again.
[[ "$(row 1 | sed 's/ *$//')" == "Manual line 4" ]] || fail "row 1 shows '$(row 1)', not line 4"
keys Escape
wait_for "MAIN  MENU"
end_session

# The spooler takes the job and never ends: while K waits for it, Esc leaves for the menu at
# once, and a request to end (TERM) ends K; F2 gives the whole job no reason to be ended, so
# K waits on until 10 seconds without an end make the spooler a printer error, and Enter
# then goes back to the document. The spooler is ended, nothing of it is left running.
# The spooler's length of sleep is this run's own, so that the spooler of another run of the
# test (other worktrees run their suites at the same time) is never taken for it.
spooler="sleep $((900000 + $$))"
for key in Escape F2 TERM; do
  start tmux-256color "ORBLOFT_PRINTER='|exec $spooler'" K
  wait_for "MAIN  MENU"
  print_from_line_4
  wait_until 'pgrep -f "^$spooler\$" >/dev/null' 5 "$key: the spooler started"
  case $key in
    Escape) keys "$key" && wait_for "MAIN  MENU" 3 ;;
    F2)
      keys "$key"
      wait_for "Clear printer error" 15
      keys Enter
      wait_for "Commands:" 3
      ;;
    TERM)
      kill -TERM "$(pid_in 0 K)"
      wait_for "[ended]" 3
      ;;
  esac
  wait_until '! pgrep -f "^$spooler\$" >/dev/null' 3 "$key: the spooler has ended"
  end_session
done
echo "ok"
