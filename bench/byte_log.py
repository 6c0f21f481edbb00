"""Logs what a tmux pane sends to its terminal: one line per chunk, the time and the length."""
import os
import sys
import time

with open(sys.argv[1], "w", buffering=1) as log:
    while True:
        chunk = os.read(0, 65536)
        if not chunk:
            break
        log.write(f"{time.time():.3f} {len(chunk)}\n")
