#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays the program's sounds through SDL's disk driver and measures what was written:

    bench/sound_check.py [--program PATH]

The program runs in a pseudo-terminal with SDL_AUDIODRIVER=disk, at a device's pace
(SDL_DISKAUDIODELAY=11 unless set).
Keys: a wrong answer to the display question (the beep, the first tone, which also loads
the sound library), the colour display, the title screen, the file naming with its
defaults, F9 twice (two ticks), Ctrl-F3 with no monochrome display (the error buzz), then
F10 twice (the quit chirps, the last sound before the program ends). Prints every run of
sound (samples without a silent one between them) with its length, and for the first one
how long after its key the device was open and the sound began.
"""

import argparse
import array
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import side_by_side as bench  # noqa: E402

RATE = 48000  # the rate the program asks for, which the disk driver takes as it is
CTRL_F3 = b"\x1b[1;5R"
F9 = b"\x1b[20~"


def runs(samples):
    found, start = [], None
    for i, s in enumerate(samples):
        if s != 0 and start is None:
            start = i
        elif s == 0 and start is not None:
            found.append((start, i - start))
            start = None
    if start is not None:
        found.append((start, len(samples) - start))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", help="the program to run (default: the built one)")
    args = parser.parse_args()
    program = args.program or bench.built_program(("build/release", "build/test"))
    with tempfile.TemporaryDirectory(prefix="gbw_sound_") as home:
        raw = os.path.join(home, "sound.raw")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
               "TERM": "xterm-256color", "LC_ALL": "C.UTF-8", "SDL_AUDIODRIVER": "disk",
               "SDL_DISKAUDIOFILE": raw,
               # Whole milliseconds per buffer of 10.67 ms: 11 is a little slower than the
               # clock, as a device may be; SDL's default of 10 runs 6% fast, and no lead
               # keeps a run of tones whole ahead of a device that fast.
               "SDL_DISKAUDIODELAY": os.environ.get("SDL_DISKAUDIODELAY", "11")}
        p = bench.Pty([program], home, env)
        p.first_screen()
        sent = time.perf_counter()
        os.write(p.master, b"x")
        while not os.path.exists(raw) and time.perf_counter() < sent + 5:
            time.sleep(0.0002)
        opened = time.perf_counter() - sent
        time.sleep(0.6)
        for keys, pause in ((b"c", 0.6), (b"x", 0.6), (b"\r", 1.2), (b"\r", 1.2), (F9, 0.5),
                            (F9, 0.5), (CTRL_F3, 1.0), (bench.F10, 1.0), (bench.F10, 0)):
            os.write(p.master, keys)
            p.last_output = None
            p.read_for(pause, limit=pause)
        p.process.wait(timeout=10)
        os.close(p.master)
        samples = array.array("h")
        with open(raw, "rb") as f:
            samples.frombytes(f.read())

    found = runs(samples)
    if not found:
        print("no sound was written")
        return 1
    print(f"first key to the open device: {opened * 1000:.1f} ms; silence before the first "
          f"sound: {found[0][0] * 1000 / RATE:.1f} ms; after the last: "
          f"{(len(samples) - sum(found[-1])) * 1000 / RATE:.1f} ms")
    for start, length in found:
        print(f"  at {start / RATE:7.3f} s  {length * 1000 / RATE:8.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
