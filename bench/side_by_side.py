#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The program, nano and vim, each run in a pseudo-terminal of 100 x 30 with
TERM=xterm-256color in the same run, measured the way a user feels them:

    bench/side_by_side.py                the full run (400 keys, 5 s idle, 100,000 pasted)
    bench/side_by_side.py --short        a quick run that only shows the script works
    bench/side_by_side.py --start-only   only the start-ups, beside the floor

Start-up is the time from the spawn to the last byte of the first screen, and the CPU
time the program had taken by then, measured in rounds: each round starts every program
once, and the order turns from round to round. The floor, bench/floor.c, draws one line
and waits: its start is what the spawn, exec, the loader and the pseudo-terminal cost any
program, and each program's start above it is its own. A run takes the median of 11
rounds; three runs are made, and the table shows the run whose ratio to nano above the
floor is the median of the three. On a machine busy with other work, the other work
delays the starts more than they cost: `chrt -f 10 bench/side_by_side.py` (as root) runs
the script and the programs ahead of it.

Then all three run at once and take turns key by key, so that whatever else the machine
does falls on all of them alike: each key is written alone, and its first and last output
bytes are timed (the last is followed by 20 ms of quiet); the program that goes first
changes from key to key. The program is first brought past its start-up questions, with a
wrong answer first so that the refusal beep is its first tone; vim types in insert mode.
After the paste each program loads a full screen (a screen file for this program, the
same 2,000 characters as text read into nano and vim). CPU is read from /proc, memory is
VmRSS and the larger of VmHWM and VmRSS at the end (VmHWM lags), libraries are the shared
objects mapped at the first screen. A key that writes nothing ends its wait after the same
quiet time as one that does.

It prints a Markdown table with one row per figure and one column per program, and the
ratios of this program's figures to nano's and vim's. Installs nano and vim (Debian
packages) when missing; builds the program when it is not built yet. A measurement, not a
test: it checks no figure against a limit.
"""

import argparse
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import tempfile
import termios
import time

from bench_setup import ROOT, built_program, install_missing

ROWS, COLUMNS = 30, 100
QUIET = 0.15  # the screen is taken as complete after this long without output
KEY_QUIET = 0.02
F10 = b"\x1b[21~"  # kf10 of xterm-256color


class Process:
    """A process started with posix_spawn, waited for like subprocess.Popen."""

    def __init__(self, pid):
        self.pid = pid

    def wait(self, timeout=None):
        give_up = None if timeout is None else time.monotonic() + timeout
        while True:
            pid, status = os.waitpid(self.pid, 0 if give_up is None else os.WNOHANG)
            if pid:
                return status
            if time.monotonic() >= give_up:
                raise subprocess.TimeoutExpired(str(self.pid), timeout)
            time.sleep(0.01)


class Pty:
    """One program on the slave side of a pseudo-terminal; everything it writes is read
    here, with the time each piece arrived. It is started with posix_spawn, which costs the
    script far less and far more evenly than a fork of itself: the program opens the slave
    as its controlling terminal in a session of its own."""

    def __init__(self, argv, cwd, env):
        self.master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        path = shutil.which(argv[0], path=env["PATH"])
        actions = [(os.POSIX_SPAWN_OPEN, 0, os.ttyname(slave), os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)]
        here = os.getcwd()
        os.chdir(cwd)
        try:
            self.started = time.perf_counter()
            self.process = Process(os.posix_spawn(path, argv, env, file_actions=actions,
                                                  setsid=True))
        finally:
            os.chdir(here)
        os.close(slave)
        self.pid = self.process.pid
        self.last_output = None

    def read_for(self, quiet, limit=10.0, first_within=None):
        """Reads until nothing came for `quiet` seconds, or, before the first byte, for
        `first_within` seconds (default `quiet`: a key that writes nothing ends the wait as
        soon); returns the bytes read."""
        total = 0
        start = time.perf_counter()
        give_up = start + limit
        first_by = start + (quiet if first_within is None else first_within)
        while True:
            now = time.perf_counter()
            until = first_by if self.last_output is None else self.last_output + quiet
            wait = min(until, give_up) - now
            if wait <= 0:
                return total
            ready, _, _ = select.select([self.master], [], [], wait)
            if not ready:
                continue
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return total
            if not data:
                return total
            self.last_output = time.perf_counter()
            total += len(data)

    def first_screen(self):
        """Seconds from the start to the last byte of the first screen."""
        self.last_output = None
        self.read_for(QUIET, first_within=10.0)
        return self.last_output - self.started

    def type_key(self, key):
        """Types one key; returns (seconds to its first output, seconds to its last output,
        bytes it caused)."""
        self.last_output = None
        sent = time.perf_counter()
        os.write(self.master, key)
        ready, _, _ = select.select([self.master], [], [], 2.0)
        if not ready:
            return None, None, 0
        data = os.read(self.master, 65536)
        first = time.perf_counter() - sent
        self.last_output = time.perf_counter()
        count = len(data) + self.read_for(KEY_QUIET)
        return first, self.last_output - sent, count

    def send(self, keys, quiet=QUIET):
        self.last_output = None
        os.write(self.master, keys)
        return self.read_for(quiet)

    def paste(self, text):
        """Writes all of `text` at once as a terminal pastes it; seconds until the program's
        output ends."""
        self.last_output = None
        sent = time.perf_counter()
        view = memoryview(text)
        while view:
            ready_in, ready_out, _ = select.select([self.master], [self.master], [], 5.0)
            if ready_in:
                try:
                    if os.read(self.master, 65536):
                        self.last_output = time.perf_counter()
                except OSError:
                    break
            if ready_out:
                n = os.write(self.master, view[:4096])
                view = view[n:]
            if not ready_in and not ready_out:
                break
        self.read_for(0.3, limit=60.0, first_within=60.0)
        return (self.last_output or sent) - sent

    def cpu_seconds(self):
        """User and system time of all the program's threads, ended ones included."""
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def thread_cpu_ns(self):
        """CPU time of the threads now running, in ns (finer than cpu_seconds)."""
        total = 0
        for task in os.listdir(f"/proc/{self.pid}/task"):
            try:
                with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            except OSError:
                pass
        return total

    def status_kib(self, field):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def shared_libraries(self):
        paths = set()
        with open(f"/proc/{self.pid}/maps") as f:
            for line in f:
                parts = line.split(maxsplit=5)
                if len(parts) == 6 and ".so" in os.path.basename(parts[5].strip()):
                    paths.add(parts[5].strip())
        return len(paths)

    def end(self, keys):
        try:
            self.send(keys)
            self.process.wait(timeout=5)
        except (OSError, subprocess.TimeoutExpired):
            os.killpg(self.pid, signal.SIGKILL)
            self.process.wait()
        os.close(self.master)


def environment(home):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
           "TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
    for passed in ("SDL_AUDIODRIVER", "XDG_RUNTIME_DIR", "PULSE_SERVER", "DISPLAY"):
        if passed in os.environ:
            env[passed] = os.environ[passed]
    return env


class Editor:
    """How one program is started, brought to typing, made to load a full screen and ended."""

    def __init__(self, name, argv, setup=(), load=(), quit_keys=b""):
        self.name, self.argv, self.setup, self.load = name, argv, setup, load
        self.quit_keys = quit_keys
        self.r = {}


def write_full_screen(program, home):
    """A screen of 80 x 25 cells, every one a different character or colour from its
    neighbour: Z1.HLP for this program, screen.txt with its characters for the others."""
    cells = bytearray()
    text = ""
    for i in range(80 * 25):
        c = 0x21 + i * 7 % 94
        cells += bytes([c, 1 + i % 127])
        text += chr(c) + ("\n" if i % 80 == 79 else "")
    with open(os.path.join(home, "screen.bin"), "wb") as f:
        f.write(cells)
    with open(os.path.join(home, "screen.txt"), "w") as f:
        f.write(text)
    subprocess.run([program, "import", os.path.join(home, "screen.bin"), "-o",
                    os.path.join(home, "Z1.HLP")], check=True)


def floor_program():
    """bench/floor.c, compiled once into the build directory."""
    source = os.path.join(ROOT, "bench", "floor.c")
    target = os.path.join(ROOT, "build", "bench_floor")
    if not os.access(target, os.X_OK) or os.path.getmtime(target) < os.path.getmtime(source):
        os.makedirs(os.path.dirname(target), exist_ok=True)
        subprocess.run(["cc", "-O2", "-o", target, source], check=True)
    return target


def start_ups(editors, rounds):
    """The median time to the first screen over `rounds` fresh starts of each program, each
    ended by a kill, and the median CPU time the program had taken by then (the spawn
    included); a round starts every program once, the first of a round being the next
    program each time."""
    times = {e.name: [] for e in editors}
    cpu = {e.name: [] for e in editors}
    for r in range(rounds):
        for e in editors[r % len(editors):] + editors[:r % len(editors)]:
            with tempfile.TemporaryDirectory(prefix="gbw_bench_") as home:
                p = Pty(e.argv, home, environment(home))
                times[e.name].append(p.first_screen())
                cpu[e.name].append(p.thread_cpu_ns() / 1e9)
                os.killpg(p.pid, signal.SIGKILL)
                p.process.wait()
                os.close(p.master)
    return ({name: statistics.median(t) for name, t in times.items()},
            {name: statistics.median(t) for name, t in cpu.items()})


def start_up_runs(editors, floor, rounds, runs):
    """`runs` interleaved start-up runs beside the floor; returns them all, each with each
    program's start above the floor, and the one whose ratio of this program to nano above
    the floor is the median."""
    results = []
    for _ in range(runs):
        start, cpu = start_ups(editors + [floor], rounds)
        above = {e.name: start[e.name] - start[floor.name] for e in editors}
        cpu_above = {e.name: cpu[e.name] - cpu[floor.name] for e in editors}
        results.append({"start": start, "above": above, "cpu": cpu, "cpu_above": cpu_above,
                        "ratio": above[editors[0].name] / above["nano"],
                        "cpu_ratio": cpu_above[editors[0].name] / cpu_above["nano"]})
    middle = sorted(results, key=lambda r: r["ratio"])[(runs - 1) // 2]
    return results, middle


def measure(editors, keys, idle, paste_length):
    """All programs run at once; they take turns key by key, so that whatever else the
    machine does falls on all of them alike."""
    homes = [tempfile.TemporaryDirectory(prefix="gbw_bench_") for _ in editors]
    for home in homes:
        write_full_screen(editors[0].argv[0], home.name)
    ptys = []
    for e, home in zip(editors, homes):
        p = Pty(e.argv, home.name, environment(home.name))
        p.first_screen()
        e.r.update(libraries=p.shared_libraries(), rss_first=p.status_kib("VmRSS"))
        for step in e.setup:
            p.send(step)
        ptys.append(p)
    # The start-up's sounds are over and the sound device is released before typing.
    time.sleep(2.5)
    for e, p in zip(editors, ptys):
        e.r["rss_sounds"] = p.status_kib("VmRSS")

    latencies = [[] for _ in editors]
    completions = [[] for _ in editors]
    written = [0] * len(editors)
    cpu_before = [p.thread_cpu_ns() for p in ptys]
    for i in range(keys):
        key = bytes([ord("a") + i % 26])
        # Each program takes each place in the turn as often as the others.
        for n in [(i + k) % len(ptys) for k in range(len(ptys))]:
            p = ptys[n]
            latency, complete, count = p.type_key(key)
            if latency is not None:
                latencies[n].append(latency)
                completions[n].append(complete)
            written[n] += count
    for n, (e, p) in enumerate(zip(editors, ptys)):
        e.r["cpu_per_key"] = (p.thread_cpu_ns() - cpu_before[n]) / keys / 1e9
        e.r["bytes_per_key"] = written[n] / keys
        e.r["latency"] = statistics.median(latencies[n]) if latencies[n] else float("nan")
        e.r["complete"] = statistics.median(completions[n]) if completions[n] else float("nan")

    idle_before = [p.cpu_seconds() for p in ptys]
    time.sleep(idle)
    for n, (e, p) in enumerate(zip(editors, ptys)):
        p.last_output = None
        p.read_for(0.01, limit=0.01)
        e.r["idle_cpu"] = p.cpu_seconds() - idle_before[n]

    line = (b"abcdefghijklmnopqrstuvwxyz" * 3)[:71] + b"\r"
    text = (line * (paste_length // len(line) + 1))[:paste_length]
    for e, p in zip(editors, ptys):
        e.r["paste"] = p.paste(text)
        e.r["rss_after"] = p.status_kib("VmRSS")
        for step in e.load:
            p.send(step)
        e.r["rss_loaded"] = p.status_kib("VmRSS")
        # VmHWM is brought up to date only now and then: the resident size may be past it.
        e.r["peak_rss"] = max(p.status_kib("VmHWM"), p.status_kib("VmRSS"))
    for e, p in zip(editors, ptys):
        p.end(e.quit_keys)
    for home in homes:
        home.cleanup()


CTRL_F1 = b"\x1b[1;5P"  # kf25 of xterm-256color


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--short", action="store_true",
                        help="a quick run: 40 keys, 1 s idle, one start-up run of 3 rounds")
    parser.add_argument("--start-only", action="store_true",
                        help="only the start-ups beside the floor")
    parser.add_argument("--program", help="the program to measure (default: the built one)")
    args = parser.parse_args()
    keys, idle, paste_length, rounds, runs = ((40, 1.0, 10_000, 3, 1) if args.short
                                              else (400, 5.0, 100_000, 11, 3))

    install_missing(("nano", "vim"))
    program = args.program or built_program(("build/test", "build/release"))
    editors = [
        # A wrong answer first: the refusal beep is the first tone; then the colour display,
        # the title screen and the file naming with its defaults. The load takes its key twice
        # and then the screen's number.
        Editor("glyphboardwright", [program], [b"x", b"c", b"x", b"\r", b"\r"],
               [CTRL_F1, CTRL_F1, b"1", b"\r"], F10 + F10),
        Editor("nano", ["nano", "typed.txt"], [], [b"\x12", b"screen.txt\r"], b"\x18n"),
        Editor("vim", ["vim", "-i", "NONE", "typed.txt"], [b"i"], [b"\x1b:r screen.txt\r", b"i"],
               b"\x1b:q!\r"),
    ]
    floor = Editor("floor", [floor_program()])
    starts, middle = start_up_runs(editors, floor, rounds, runs)
    for e in editors:
        for key in ("start", "above", "cpu", "cpu_above"):
            e.r[key] = middle[key][e.name]

    def ms(v):
        return f"{v * 1000:.2f} ms"

    print(f"Start-ups: {runs} run(s) of {rounds} rounds, the order turning each round")
    for n, run in enumerate(starts, 1):
        print(f"  run {n}: floor {ms(run['start']['floor'])}; above the floor "
              + ", ".join(f"{name} {ms(v)}" for name, v in run["above"].items())
              + f"; {editors[0].name} \u00f7 nano above the floor {run['ratio']:.2f}"
              + f" (CPU: floor {ms(run['cpu']['floor'])}, \u00f7 nano {run['cpu_ratio']:.2f})")
    print()
    if args.start_only:
        return

    measure(editors, keys, idle, paste_length)
    runs_by_name = {e.name: e.r for e in editors}

    def mb(v):
        return f"{v / 1024:.1f} MB"

    figures = [
        (f"start to the first screen (median of {rounds})", "start", ms, ms(middle["start"]["floor"])),
        ("start above the floor", "above", ms, "0"),
        (f"CPU to the first screen (median of {rounds})", "cpu", ms, ms(middle["cpu"]["floor"])),
        ("CPU to the first screen above the floor", "cpu_above", ms, "0"),
        ("bytes to the terminal per typed key", "bytes_per_key", lambda v: f"{v:.2f}", "—"),
        ("median latency, key to first output", "latency", ms, "—"),
        ("median latency, key to last output", "complete", ms, "—"),
        ("CPU per typed key", "cpu_per_key", lambda v: f"{v * 1e6:.1f} µs", "—"),
        (f"CPU in {idle:g} s idle", "idle_cpu", lambda v: f"{v:.3f} s", "—"),
        ("resident memory at the first screen", "rss_first", mb, "—"),
        ("resident memory after the start-up's sounds", "rss_sounds", mb, "—"),
        ("resident memory after typing and the paste", "rss_after", mb, "—"),
        ("resident memory after a full-screen load", "rss_loaded", mb, "—"),
        ("peak resident memory", "peak_rss", mb, "—"),
        ("shared libraries loaded at start", "libraries", str, "—"),
        (f"paste of {paste_length:,} characters, to the last output", "paste", ms, "—"),
    ]
    names = list(runs_by_name)
    print(f"{keys} keys typed one at a time, {COLUMNS} x {ROWS}, TERM=xterm-256color\n")
    print("| figure | " + " | ".join(names) + " | floor | ÷ nano | ÷ vim |")
    print("|---|" + "---|" * (len(names) + 3))
    for title, key, fmt, floor_cell in figures:
        ours = runs_by_name[names[0]][key]

        def ratio(other):
            value = runs_by_name[other][key]
            return f"{ours / value:.2f}" if value else "—"
        cells = [fmt(runs_by_name[n][key]) for n in names] + [floor_cell]
        print(f"| {title} | " + " | ".join(cells) + f" | {ratio('nano')} | {ratio('vim')} |")


if __name__ == "__main__":
    main()
