#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The subcommands beside the programs that do the same work, in one run:

    bench/outputs_side_by_side.py            the full run (51 rounds, 50 gradient screens)
    bench/outputs_side_by_side.py --short    a quick run that only shows the script works

- PNG: each screen of a mixed set (░▒▓█ gradients in many colours, forms, art drawn in half
  blocks, random cells) exported to PNG, and the same PNG through `optipng -o2`: the sizes,
  side by side, per kind (the largest ratio and the mean) and over the set, each kind weighing
  the same; and the time of one `export -o X.png` beside one `optipng -o2`.
- text: `text` with FIGlet's own standard font and a word, beside `figlet` and `toilet` with
  the same font and word, each to /dev/null and each to a file (ours syncs its file before its
  name appears; theirs are written by the shell).
- show: `show --color=always` of a screen file beside `cat` of its `export --utf8`.
- start: `--version` beside `/bin/true`, the shared objects a subcommand starts, and whether
  it maps a library of the terminal's (libtermkey, libunibilium, libtinfo).

Every command is started with posix_spawn and waited for with wait4, which gives its own page
faults (not its peak memory: ru_maxrss of a child made by posix_spawn is its parent's); the commands of a figure run in
turns, round after round, and the table gives the medians. tdfiglet, the TheDraw-font
drawer, is not packaged for Debian, so `text` is measured beside figlet and toilet. A
measurement, not a test: it checks no figure against a limit. Installs optipng, figlet and
toilet (Debian packages) when missing; builds the program when it is not built yet.
"""

import argparse
import math
import os
import random
import shutil
import statistics
import subprocess
import tempfile
import time

from bench_setup import ROOT, built_program, install_missing

SHADES = [0x20, 0xB0, 0xB1, 0xB2, 0xDB]
FIGLET_FONT = "/usr/share/figlet/standard.flf"
WORD = "Hello"


class Run:
    """One finished command: wall time and its own minor page faults."""

    def __init__(self, seconds, faults):
        self.seconds, self.faults = seconds, faults


def run_once(argv, stdout=None, cwd=None):
    """Spawns argv with standard output to the file `stdout` (default /dev/null) and waits."""
    out = os.open(stdout or os.devnull, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    actions = [(os.POSIX_SPAWN_DUP2, out, 1)]
    path = argv[0] if os.path.isabs(argv[0]) else shutil.which(argv[0])
    here = os.getcwd()
    if cwd:
        os.chdir(cwd)
    try:
        start = time.perf_counter()
        pid = os.posix_spawn(path, argv, os.environ, file_actions=actions)
        _, status, usage = os.wait4(pid, 0)
        seconds = time.perf_counter() - start
    finally:
        os.chdir(here)
        os.close(out)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        raise RuntimeError(f"{' '.join(argv)} ended with status {status}")
    return Run(seconds, usage.ru_minflt)


def in_turns(commands, rounds):
    """Each of the named commands (name: (argv, stdout)) once a round, the first of a round
    turning; the median wall time, faults and peak memory of each."""
    runs = {name: [] for name in commands}
    names = list(commands)
    for r in range(rounds):
        for name in names[r % len(names):] + names[:r % len(names)]:
            argv, stdout = commands[name]
            runs[name].append(run_once(argv, stdout))
    return {name: Run(statistics.median(x.seconds for x in rs),
                      statistics.median(x.faults for x in rs))
            for name, rs in runs.items()}


def screen(cell):
    return bytes(b for row in range(25) for col in range(80) for b in cell(row, col))


def gradient(n):
    """░▒▓█ in turn across the screen, in colours that change every few cells and a background
    to each band of rows, laid out differently from screen to screen."""
    r = random.Random(n)
    run = r.choice([1, 2, 3, 4, 5])
    colour_every = r.choice([2, 3, 4, 5, 8])
    band = r.choice([1, 2, 3, 5])
    slant = r.choice([0, 1])
    fgs = [r.randrange(16) for _ in range(80)]
    bgs = [r.randrange(8) for _ in range(25)]

    def cell(row, col):
        shade = SHADES[1 + (col // run + slant * row) % 4]
        return shade, bgs[row // band] << 4 | fgs[(col // colour_every) % 80]
    return screen(cell)


def form(n):
    r = random.Random(100 + n)
    cells = bytearray(screen(lambda row, col: (0x20, 0x17 + 16 * n & 0x7F)))

    def put(row, col, ch, attribute):
        cells[(row * 80 + col) * 2:(row * 80 + col) * 2 + 2] = bytes([ch, attribute])
    for col in range(1, 79):
        put(1, col, 0xCD, 0x1F)
        put(23, col, 0xCD, 0x1F)
    for row in range(2, 23):
        put(row, 1, 0xBA, 0x1F)
        put(row, 78, 0xBA, 0x1F)
    for i in range(r.randrange(5, 11)):
        label = r.choice(["Name", "Street", "City", "Postcode", "Telephone", "Account"])
        for j, ch in enumerate(label):
            put(2 + 2 * i, 4 + j, ord(ch), 0x1E)
        for j in range(r.randrange(10, 40)):
            put(2 + 2 * i, 20 + j, ord("_"), 0x30)
    return bytes(cells)


def art(n):
    """A sky in bands, a sun and hills, in upper half blocks, the hills dithered."""
    r = random.Random(200 + n)
    sky = [0, 1, 1, 9, 9, 3, 11, 11, 7, 15]

    def cell(row, col):
        halves = []
        for h in range(2):
            y = 2 * row + h
            hill = 30 + 5 * math.sin(col / (5 + n)) + 3 * math.sin(col / 2.7 + n)
            sun = math.hypot((col - 20 - 6 * n) / 2.0, y - 10)
            halves.append((2 if y > hill + 6 else 10) if y > hill else
                          14 if sun < 5 else 6 if sun < 6 else sky[min(y // 3, 9)])
        if 2 * row > 36 and r.randrange(3) == 0:
            return 0xB0 + r.randrange(3), 0x26
        return 0xDF, (halves[1] & 7) << 4 | halves[0]
    return screen(cell)


def random_cells(n):
    r = random.Random(300 + n)
    return bytes(r.randrange(256) for _ in range(4000))


def png_figures(program, folder, counts, rounds):
    kinds = {"gradient": gradient, "form": form, "art": art, "random": random_cells}
    ratios = {}
    names = []
    for kind, make in kinds.items():
        ratios[kind] = []
        for n in range(counts[kind]):
            name = os.path.join(folder, f"{kind}{n}")
            with open(name + ".bin", "wb") as f:
                f.write(make(n))
            run_once([program, "import", name + ".bin", "-o", name + ".HLP"])
            run_once([program, "export", name + ".HLP", "-o", name + ".png"])
            shutil.copy(name + ".png", name + "-optipng.png")
            run_once(["optipng", "-quiet", "-o2", name + "-optipng.png"])
            ratios[kind].append(os.path.getsize(name + ".png") /
                                os.path.getsize(name + "-optipng.png"))
            names.append(name)
    # One of each kind timed, ours beside optipng on the PNG we made.
    timed = {}
    for kind in kinds:
        name = os.path.join(folder, f"{kind}0")
        timed[f"export {kind} -o X.png"] = ([program, "export", name + ".HLP", "-o",
                                             name + "-timed.png"], None)
        timed[f"optipng -o2 {kind}"] = (["optipng", "-quiet", "-o2", "-force", "-clobber", "-out",
                                         name + "-timed-optipng.png", name + ".png"], None)
    times = in_turns(timed, rounds)
    return ratios, times


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--short", action="store_true",
                        help="a quick run: 5 rounds, 5 gradient screens and 2 of each other kind")
    parser.add_argument("--program", help="the program to measure (default: the built one)")
    args = parser.parse_args()
    rounds = 5 if args.short else 51
    counts = ({"gradient": 5, "form": 2, "art": 2, "random": 2} if args.short
              else {"gradient": 50, "form": 10, "art": 10, "random": 10})
    install_missing(("optipng", "figlet", "toilet"))
    program = os.path.abspath(args.program or built_program(("build/release", "build/test")))
    os.environ["TERM"] = os.environ.get("TERM", "xterm-256color")
    if os.environ["TERM"] in ("dumb", ""):
        os.environ["TERM"] = "xterm-256color"

    with tempfile.TemporaryDirectory(prefix="gbw_outputs_") as folder:
        ratios, png_times = png_figures(program, folder, counts, rounds)

        out = os.path.join(folder, "out.txt")
        text = {
            "text -o - (txt)": ([program, "text", "--font", FIGLET_FONT, WORD, "-o", "-",
                                 "--format", "txt"], None),
            "figlet": (["figlet", "-f", "standard", WORD], None),
            "toilet": (["toilet", "-f", "standard", WORD], None),
            "text -o FILE.txt": ([program, "text", "--font", FIGLET_FONT, WORD, "-o", out], None),
            "figlet > FILE": (["figlet", "-f", "standard", WORD], out + ".figlet"),
            "toilet > FILE": (["toilet", "-f", "standard", WORD], out + ".toilet"),
        }
        text_times = in_turns(text, rounds)

        sample = os.path.join(folder, "art0.HLP")
        utf8 = os.path.join(folder, "art0.ans")
        run_once([program, "export", sample, "-o", utf8, "--utf8"])
        show_times = in_turns({
            "show --color=always": ([program, "show", "--color=always", sample], None),
            "cat of its export --utf8": (["cat", utf8], None),
        }, rounds)
        start_times = in_turns({
            "--version": ([program, "--version"], None),
            "/bin/true": (["/bin/true"], None),
            "info FILE": ([program, "info", sample], None),
        }, rounds)
        libraries = subprocess.run(["sh", "-c", f"LD_DEBUG=libs '{program}' info '{sample}' "
                                    "2>&1 >/dev/null | grep -c 'calling init:'"],
                                   capture_output=True, text=True).stdout.strip()
        key_libraries = subprocess.run(
            ["sh", "-c", f"LD_DEBUG=libs '{program}' info '{sample}' 2>&1 >/dev/null | "
             "grep -E -o 'lib(termkey|unibilium|tinfo)[^ ]*' | sort -u | tr '\\n' ' '"],
            capture_output=True, text=True).stdout.strip() or "none"

    def ms(v):
        return f"{v * 1000:.2f} ms"

    print(f"PNG beside optipng -o2, {sum(counts.values())} screens "
          f"({', '.join(f'{n} {k}' for k, n in counts.items())})\n")
    print("| kind | screens | largest ÷ optipng -o2 | mean ÷ optipng -o2 |")
    print("|---|---|---|---|")
    for kind, rs in ratios.items():
        print(f"| {kind} | {len(rs)} | {max(rs):.3f} | {statistics.mean(rs):.3f} |")
    mixed = statistics.mean(statistics.mean(rs) for rs in ratios.values())
    print(f"| the mixed set, each kind alike | {sum(len(r) for r in ratios.values())} | "
          f"{max(max(r) for r in ratios.values()):.3f} | {mixed:.3f} |")
    print()
    print(f"Medians of {rounds} rounds, each command once a round in turns\n")
    print("| command | time | minor page faults |")
    print("|---|---|---|")
    for group in (png_times, text_times, show_times, start_times):
        for name, r in group.items():
            print(f"| {name} | {ms(r.seconds)} | {r.faults:.0f} |")
    print()

    def ratio(group, a, b):
        return group[a].seconds / group[b].seconds
    print("| figure | ratio |")
    print("|---|---|")
    for kind in ratios:
        print(f"| export -o X.png ÷ optipng -o2, {kind} | "
              f"{ratio(png_times, f'export {kind} -o X.png', f'optipng -o2 {kind}'):.2f} |")
    print(f"| text ÷ figlet, to /dev/null | {ratio(text_times, 'text -o - (txt)', 'figlet'):.2f} |")
    print(f"| text ÷ toilet, to /dev/null | {ratio(text_times, 'text -o - (txt)', 'toilet'):.2f} |")
    print(f"| text ÷ figlet, to a file | "
          f"{ratio(text_times, 'text -o FILE.txt', 'figlet > FILE'):.2f} |")
    print(f"| show ÷ cat of its --utf8 export | "
          f"{ratio(show_times, 'show --color=always', 'cat of its export --utf8'):.2f} |")
    print(f"| --version ÷ /bin/true | {ratio(start_times, '--version', '/bin/true'):.2f} |")
    print(f"| shared objects a subcommand starts (info) | {libraries} |")
    print(f"| terminal libraries a subcommand maps (info) | {key_libraries} |")


if __name__ == "__main__":
    main()
