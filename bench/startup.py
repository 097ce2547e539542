#!/usr/bin/env python3
"""Start-up benchmark: how long `tessera --screenshot` takes, from the command to the first
picture that shows the board, and the peak memory of that run.

It first finds the smallest --frames N whose picture shows the board (cube white over the green
backdrop), then runs that command several times and prints the median wall time and the median
peak RSS (from /usr/bin/time), with the shared libraries the process loaded.

    bench/startup.py [--tessera PATH] [--runs 7] [--level challenge 1] [--size 540x960]

Targets on the reference machine: 0.25 s to the first board picture, 100 MiB peak, N = 1.
Quote medians: a shared machine is noisy. Never blocks CI.
"""
import argparse
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib


def read_png_rgba(path):
    """Width, height and rows of an 8-bit RGBA PNG, as tessera writes them."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise ValueError(f"{path}: only 8-bit RGBA is read here")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def shows_board(path):
    """True when at least 2 % of the picture is the cubes' light grey, which no backdrop has."""
    width, height, rows = read_png_rgba(path)
    light = 0
    for line in rows[::4]:
        for x in range(0, width * 4, 16):
            r, g, b = line[x], line[x + 1], line[x + 2]
            if min(r, g, b) > 150 and max(r, g, b) - min(r, g, b) < 40:
                light += 1
    return light >= 0.02 * ((height + 3) // 4) * ((width + 3) // 4)


def run_once(command):
    """Wall seconds and peak RSS in KiB of one run."""
    with tempfile.NamedTemporaryFile("r", suffix=".rss") as rss:
        start = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", rss.name] + command, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall = time.perf_counter() - start
        return wall, int(rss.read().split()[-1])


def shared_libraries(command):
    env = dict(os.environ, LD_DEBUG="files")
    out = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         text=True).stderr
    return len({line.split("file=")[1].split()[0] for line in out.splitlines()
                if "generating link map" in line})


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tessera", default=os.path.join(here, "..", "build", "release",
                                                          "tessera"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--level", nargs=2, default=["challenge", "1"])
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--max-frames", type=int, default=30)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        picture = os.path.join(tmp, "start.png")

        def command(frames):
            return [args.tessera, "--screenshot", picture, "--level", *args.level, "--frames",
                    str(frames), "--size", args.size]

        frames = next((n for n in range(1, args.max_frames + 1)
                       if subprocess.run(command(n), stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL).returncode == 0
                       and shows_board(picture)), None)
        if frames is None:
            sys.exit(f"no picture within {args.max_frames} frames shows the board")
        run_once(command(frames))  # warm-up: the disk caches, Mesa's shader cache
        runs = [run_once(command(frames)) for _ in range(args.runs)]
        walls = sorted(w for w, _ in runs)
        peaks = sorted(k for _, k in runs)
        print(f"first frame that shows the board: {frames}")
        print(f"to the first board picture: median {statistics.median(walls):.3f} s "
              f"(min {walls[0]:.3f}, max {walls[-1]:.3f}, {len(runs)} runs)")
        print(f"peak RSS: median {statistics.median(peaks) / 1024:.1f} MiB "
              f"(min {peaks[0] / 1024:.1f}, max {peaks[-1] / 1024:.1f})")
        print(f"shared libraries loaded: {shared_libraries(command(frames))}")


if __name__ == "__main__":
    main()
