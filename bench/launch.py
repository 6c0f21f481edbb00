"""Starts a program in a tmux pane when told to, and reports what it cost.
Waits for a byte on GO_FIFO, notes the monotonic time, runs the program, writes its pid to
RESULT.pid at once and, when it has ended, its start time, CPU time (user and system, from
wait4) and peak resident size in kB to RESULT.
Usage: launch.py GO_FIFO RESULT PROGRAM [ARGUMENT...]"""
import os
import shutil
import sys
import time

go, result, *argv = sys.argv[1:]
with open(go, "rb") as fifo:
    fifo.read(1)
program = shutil.which(argv[0])
start = time.monotonic()
# posix_spawn, not fork: no copy of this interpreter runs (and is counted) before the exec.
pid = os.posix_spawn(program, argv, os.environ)
with open(result + ".pid", "w") as f:
    f.write(f"{pid}\n")
_, status, usage = os.wait4(pid, 0)
with open(result + ".part", "w") as f:
    f.write(f"{start:.6f} {usage.ru_utime + usage.ru_stime:.6f} {usage.ru_maxrss} {status}\n")
os.rename(result + ".part", result)
