#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Peak resident memory of listing many fonts and of drawing with the last of them:

    bench/fonts_memory.py [--program PATH] [--files N] [--fonts-per-file N]

Makes a font folder of N TheDraw font files (default 1,200, of 3 colour fonts each, every
font with all 94 characters of 10 x 3 cells: about 6 KB a font, as the art scene's collection
averages), beside Debian's FIGlet and TOIlet fonts, then runs `glyphboardwright fonts` and
`glyphboardwright text --font LAST` over it and prints each one's peak resident memory, as
GNU time (/usr/bin/time, Debian's package time) reports it, and its time.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

from bench_setup import built_program



def font(name, width=10, height=3):
    block = bytearray()
    offsets = []
    for c in range(94):
        offsets.append(len(block))
        block += bytes([width, height])
        for r in range(height):
            for k in range(width):
                block += bytes([0xB0 + (c + r + k) % 4, 0x10 + (c + k) % 0x60])
            block += b"\r" if r + 1 < height else b""
        block += b"\0"
    head = bytearray(b"\x55\xAA\x00\xFF")
    head += bytes([len(name)]) + (name.encode() + bytes(12))[:12] + bytes(4)
    head += bytes([2, 1]) + len(block).to_bytes(2, "little")
    for offset in offsets:
        head += offset.to_bytes(2, "little")
    return bytes(head + block)


def measured(command, env):
    """The finished run's output and status, its peak resident memory in MB and its time.

    GNU time measures it: a child forked from Python would count Python's own pages in its
    peak, as the kernel keeps the peak across the exec."""
    start = time.monotonic()
    result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    seconds = time.monotonic() - start
    lines = result.stderr.decode(errors="replace").splitlines()
    result.stderr = "\n".join(lines[:-1]).encode()
    return result, int(lines[-1]) / 1024, seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", help="the program to measure (default: the built one)")
    parser.add_argument("--files", type=int, default=1200)
    parser.add_argument("--fonts-per-file", type=int, default=3)
    args = parser.parse_args()
    args.program = os.path.abspath(args.program or built_program(("build/release", "build/test")))
    with tempfile.TemporaryDirectory() as data:
        folder = os.path.join(data, "glyphboardwright/fonts")
        os.makedirs(folder)
        total = 0
        for i in range(args.files):
            fonts = b"".join(font(f"F{i}-{k}") for k in range(args.fonts_per_file))
            with open(os.path.join(folder, f"font{i:04}.tdf"), "wb") as out:
                out.write(b"\x13TheDraw FONTS file\x1a" + fonts)
            total += len(fonts)
        env = dict(os.environ, XDG_DATA_HOME=data, HOME=data)
        text, text_peak, text_seconds = measured(
            [args.program, "text", "--font", str(args.files * args.fonts_per_file), "Hi",
             "-o", os.path.join(data, "out.HLP")], env)
        listing, peak, seconds = measured([args.program, "fonts"], env)
        lines = listing.stdout.count(b"\n")
        print(f"{args.files} files, {args.files * args.fonts_per_file} TheDraw fonts, "
              f"{total / 1e6:.1f} MB of fonts, and /usr/share/figlet")
        print(f"fonts: {lines} lines, exit {listing.returncode}, peak resident memory "
              f"{peak:.1f} MB, {seconds:.2f} s")
        print(f"text --font {args.files * args.fonts_per_file}: exit {text.returncode}, peak "
              f"resident memory {text_peak:.1f} MB, {text_seconds:.2f} s")
        if listing.returncode or text.returncode:
            sys.stderr.write((listing.stderr + text.stderr).decode(errors="replace"))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
