"""Starts a program in a tmux pane when told to, and reports what it cost.
Waits for a byte on GO_FIFO, notes the monotonic time, runs the program, writes its pid to
RESULT.pid at once and, when it has ended, its start time, CPU time (user and system, from
wait4) and peak resident size in kB to RESULT.
Usage: launch.py GO_FIFO RESULT PROGRAM [ARGUMENT...]"""
import os
import sys
import time

go, result, *argv = sys.argv[1:]
with open(go, "rb") as fifo:
    fifo.read(1)
start = time.monotonic()
pid = os.fork()
if pid == 0:
    try:
        os.execvp(argv[0], argv)
    finally:
        os._exit(127)
with open(result + ".pid", "w") as f:
    f.write(f"{pid}\n")
_, status, usage = os.wait4(pid, 0)
with open(result + ".part", "w") as f:
    f.write(f"{start:.6f} {usage.ru_utime + usage.ru_stime:.6f} {usage.ru_maxrss} {status}\n")
os.rename(result + ".part", result)
