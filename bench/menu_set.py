"""Writes the largest menu set into a directory: K_MAIN.DAT naming M1 ... M20, 25 entry
lines in each of the 21 menus, 90 appointments and a features summary."""
import os
import sys

def entry(key, function, text):
    return f"{key:<2}  {function:<9}  {text:<35}"

directory = sys.argv[1]
for m in range(21):
    lines = [".MENU          ROW 5   COL 24      2   0     3   4     2   1"] if m == 0 else []
    for r in range(25):
        function = f"&M{r + 1}" if m == 0 and r < 20 else f"CMD{r}"
        lines.append(entry(chr(ord("A") + r), function, f"Entry {r} of menu {m}"))
    if m == 0:
        lines[25] = entry("Q", "@QUIT", "Quit")
    name = "K_MAIN.DAT" if m == 0 else f"K_M{m}.DAT"
    with open(os.path.join(directory, name), "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))
with open(os.path.join(directory, "K_APT.DAT"), "w", newline="") as f:
    for a in range(90):
        f.write(f"19880517{a % 24:02d}00 DAILY APPT  {a % 24:02d}:00 PM  Yes  Appointment {a}\r\n")
with open(os.path.join(directory, "K_FET.DOC"), "w", newline="") as f:
    f.write("   A feature of the system\r\n" * 17)
