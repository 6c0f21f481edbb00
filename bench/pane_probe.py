"""Sits on a tmux pane through "pipe-pane -IO": logs every chunk the pane sends to its
terminal and types into the pane what is written to KEYS_FIFO, each with the monotonic time.
Log lines: "TIME out LENGTH", "TIME key LENGTH"; the first line "TIME clock WALL" ties the
monotonic times to the wall clock.
Usage: pane_probe.py LOG [KEYS_FIFO]"""
import os
import select
import sys
import time

watched = [0]
if len(sys.argv) > 2:
    keys = os.open(sys.argv[2], os.O_RDONLY | os.O_NONBLOCK)
    # A writer of its own, so that the fifo never reads as ended between two writers.
    os.open(sys.argv[2], os.O_WRONLY)
    watched.append(keys)
with open(sys.argv[1], "w", buffering=1) as log:
    log.write(f"{time.monotonic():.6f} clock {time.time():.6f}\n")
    while True:
        ready, _, _ = select.select(watched, [], [])
        if 0 in ready:
            chunk = os.read(0, 65536)
            at = time.monotonic()
            if not chunk:
                break
            log.write(f"{at:.6f} out {len(chunk)}\n")
        if len(watched) > 1 and watched[1] in ready:
            typed = os.read(watched[1], 256)
            at = time.monotonic()
            os.write(1, typed)
            log.write(f"{at:.6f} key {len(typed)}\n")
