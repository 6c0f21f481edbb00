"""Writes the largest menu set into a directory: K_MAIN.DAT naming M1 ... M20, 25 entry
lines in each of the 21 menus, an entry "U" that hands "true" over and comes back, an entry
"V" that runs SLEEPY (a batch file of `sleep 120`) as a command of K and "W" that hands it
over, 90 appointments of all five kinds in no order, and a features summary.
Usage: menu_set.py DIRECTORY"""
import os
import sys

# The text on the main menu's last row that start-up draws: the menu is fully drawn.
DRAWN_TEXT = "Entry 16 of menu 0"
# The key of the entry that hands "true" over to the launcher, which starts K again.
HAND_OFF_KEY = "U"
# The keys of the entries that run `sleep 120`: as a command K waits for, and handed over to
# the launcher (which then waits for it, K not running).
COMMAND_SLEEP_KEY = "V"
HAND_OFF_SLEEP_KEY = "W"
SLEEP_SECONDS = 120
# A last-alert stamp and a date in the far future: no appointment is ever due, but every
# due test still reads all of its record's fields.
FAR_STAMP = "209912312359"
WEEKDAYS = ["SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"]


def entry(key, function, text):
    return f"{key:<2}  {function:<9}  {text:<35}"


def appointment(a):
    """Record a of the 90: the five kinds in turn, times spread over the day."""
    hour, minute = a % 24, a * 7 % 60
    time = f"{hour:02d}:{minute:02d} {'PM' if hour >= 12 else 'AM'}  Yes  Appointment {a}"
    kind = a % 5
    if kind == 0:
        return f"2099/{a % 12 + 1:02d}/{a % 28 + 1:02d}  {time}"
    kind_text = ["", "DAILY APPT", f"WEEKLY {WEEKDAYS[a % 7]}", f"MONTHLY {a % 28 + 1:02d}",
                 f"YRLY {a % 12 + 1:02d}/{a % 28 + 1:02d}"][kind]
    return f"{FAR_STAMP} {kind_text:<12}{time}"


def main_menu_function(r):
    if r < 20:
        return f"&M{r + 1}"
    if r == 20:
        return "%true"
    if r == 21:
        return "SLEEPY"
    if r == 22:
        return "%SLEEPY"
    if r == 24:
        return "@QUIT"
    return f"CMD{r}"


def write(directory):
    for m in range(21):
        lines = [".MENU          ROW 5   COL 24      2   0     3   4     2   1"] if m == 0 else []
        for r in range(25):
            function = main_menu_function(r) if m == 0 else f"CMD{r}"
            lines.append(entry(chr(ord("A") + r), function, f"Entry {r} of menu {m}"))
        name = "K_MAIN.DAT" if m == 0 else f"K_M{m}.DAT"
        with open(os.path.join(directory, name), "w", newline="") as f:
            f.write("".join(line + "\r\n" for line in lines))
    with open(os.path.join(directory, "K_APT.DAT"), "w", newline="") as f:
        f.write("".join(appointment(a) + "\r\n" for a in range(90)))
    with open(os.path.join(directory, "SLEEPY.BAT"), "w", newline="") as f:
        f.write(f"sleep {SLEEP_SECONDS}\r\n")
    with open(os.path.join(directory, "K_FET.DOC"), "w", newline="") as f:
        f.write("   A feature of the system\r\n" * 17)


if __name__ == "__main__":
    write(sys.argv[1])
