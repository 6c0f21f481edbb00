#!/usr/bin/env bash
# The instructions printed to a file: K on the shipped menus, F1 for @INST, three Down
# arrows, F1 to print, the answers N, Enter (66 lines a sheet) and Enter; then the sheets in
# ORBLOFT_PRINTER and the viewer back at the lines it showed before.
source "$(dirname "$0")/lib.sh" "$@"

"$BIN/orbloft" init "$WORK" >/dev/null
PRINTED="$WORK/printed.txt"
start tmux-256color "ORBLOFT_PRINTER='$PRINTED'" K
wait_for "MAIN  MENU"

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
wait_for "Commands:"

export LC_ALL=C
document="$WORK/K_MENU.DOC"
doc_lines=$(tr -d '\r' <"$document" | wc -l)
# 57 text lines a sheet; the last sheet is filled up with blank lines to its footer.
sheets=$((doc_lines / 57 + 1))
printed_lines=$(wc -l <"$PRINTED")
[[ "$printed_lines" -eq $((sheets * 66)) ]] ||
  fail "$printed_lines lines printed for $doc_lines document lines, not $sheets sheets of 66"
[[ "$(grep -c $'\r$' "$PRINTED")" -eq "$printed_lines" ]] || fail "not every line ends in CR LF"

line() { sed -n "$1p" "$PRINTED" | tr -d '\r'; }
first_doc_line=$(head -1 "$document" | tr -d '\r')
[[ "$(line 1)" == "   $first_doc_line" ]] || fail "printed line 1 is '$(line 1)'"
for ((sheet = 1; sheet <= sheets; sheet++)); do
  start_line=$(((sheet - 1) * 66))
  expected="$(printf '%30s' '')ORB*LOFT    PAGE $sheet "
  [[ "$(line $((start_line + 60)))" == "$expected" ]] ||
    fail "sheet $sheet: line 60 is '$(line $((start_line + 60)))'"
  for n in 58 59 61 62 63 64 65 66; do
    [[ "$(line $((start_line + n)))" == " " ]] || fail "sheet $sheet: footer line $n is not blank"
  done
done
# Sheet 2 begins with document line 58.
[[ "$(line 67)" == "   $(sed -n 58p "$document" | tr -d '\r')" ]] || fail "sheet 2 begins '$(line 67)'"

# The viewer shows lines 4 to 26 again.
shown=$(row 1 | sed 's/ *$//')
wanted=$(sed -n 4p "$document" | tr -d '\r' | sed 's/ *$//')
[[ "$shown" == "$wanted" ]] || fail "row 1 shows '$shown', not line 4 '$wanted'"

keys Escape
wait_for "MAIN  MENU"
echo "ok"
