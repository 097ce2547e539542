#!/usr/bin/env python3
"""Start-up benchmark: how long `tessera --screenshot` takes, from the command to the first
picture that shows what the player came for, and the peak memory of that run.

Three starts are measured, each on a store of its own that the warm-up run creates (a
returning player's start):
  level  `--level challenge 1`: the first picture that shows the board (the cubes' light grey)
  start  `--scene Start`: the splash that `tessera` opens with, its title showing
  menu   `--scene Menu`: the main menu that follows it, its title showing
For each, the smallest --frames N whose picture shows it is found first; then that command runs
several times, and the median wall time and the median peak RSS (from /usr/bin/time) are printed,
with the shared libraries the process loaded.

    bench/startup.py [--tessera PATH] [--vs OTHER_TESSERA] [--runs 7] [--size 540x960]
                     [--only level|start|menu] [--stages]

--vs OTHER_TESSERA runs another build's executable (an installed copy finds its own assets) in
turn with this one, A B A B …, and prints the ratio A / B pair by pair, which holds while a
shared machine's speed drifts. --stages adds when each stage of one start is reached (from a
light strace of the files the process opens: the asset scan, the GL driver, Mesa's shader
cache, the first picture of the scene, the screenshot written), median over the runs.

Targets on the reference machine: 0.25 s to the first picture, 100 MiB peak, N = 1.
Quote medians: a shared machine is noisy. Never blocks CI.
"""
import argparse
import os
import re
import shutil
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


def share_of(path, test):
    """The share of a 1-in-16 sample of the picture's pixels for which test(r, g, b) holds."""
    width, height, rows = read_png_rgba(path)
    hits = total = 0
    for line in rows[::4]:
        for x in range(0, width * 4, 16):
            total += 1
            hits += test(line[x], line[x + 1], line[x + 2])
    return hits / max(total, 1)


def shows_board(path):
    """At least 2 % of the picture is the cubes' light grey, which no backdrop has."""
    return share_of(path, lambda r, g, b: min(r, g, b) > 150 and max(r, g, b) - min(r, g, b) < 40
                    ) >= 0.02


def shows_title(path):
    """At least 0.5 % of the picture is the title's gold, which no backdrop has."""
    return share_of(path, lambda r, g, b: r > 200 and 120 < g < 225 and b < 130 and r - b > 110
                    ) >= 0.005


CASES = {
    "level": (["--level", "challenge", "1"], shows_board, "the board"),
    "start": (["--scene", "Start"], shows_title, "the splash's title"),
    "menu": (["--scene", "Menu"], shows_title, "the menu's title"),
}

# Files whose first opening marks a stage of the start, each counted once the stage it names
# is reached: the asset scan opens pictures too, before the driver, and only the pictures
# opened after the driver are drawn ones.
STAGES = [
    ("asset scan", r"/assets/", None),
    ("GL driver", r"/libGL\.so|/libEGL\.so", None),
    ("shader cache", r"mesa_shader_cache", "GL driver"),
    ("first picture", r"/assets/.*\.png", "GL driver"),
    ("screenshot written", r"O_WRONLY", "GL driver"),
]


def run_once(command):
    """Wall seconds and peak RSS in KiB of one run."""
    with tempfile.NamedTemporaryFile("r", suffix=".rss") as rss:
        start = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", rss.name] + command, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall = time.perf_counter() - start
        return wall, int(rss.read().split()[-1])


def stages_once(command):
    """Seconds from the start to each stage of STAGES reached, from one traced run."""
    with tempfile.NamedTemporaryFile("r", suffix=".trace") as trace:
        subprocess.run(["strace", "-f", "--seccomp-bpf", "-ttt", "-e", "trace=execve,openat",
                        "-o", trace.name] + command, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        lines = trace.read().splitlines()
    start, reached = None, {}
    for line in lines:
        m = re.match(r"^\d+\s+([\d.]+) (.*)$", line)
        if not m or "ENOENT" in m.group(2):
            continue
        t, call = float(m.group(1)), m.group(2)
        if start is None:
            start = t
        for stage, pattern, after in STAGES:
            if stage not in reached and (after is None or after in reached) and re.search(
                    pattern, call):
                reached[stage] = t - start
    if lines:
        m = re.match(r"^\d+\s+([\d.]+)", lines[-1])
        if m and start is not None:
            reached["exit"] = float(m.group(1)) - start
    return reached


def shared_libraries(command):
    env = dict(os.environ, LD_DEBUG="files")
    out = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         text=True).stderr
    return len({line.split("file=")[1].split()[0] for line in out.splitlines()
                if "generating link map" in line})


def spread(values, scale=1.0, digits=3):
    values = sorted(v * scale for v in values)
    return (f"median {statistics.median(values):.{digits}f} "
            f"(min {values[0]:.{digits}f}, max {values[-1]:.{digits}f})")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tessera", default=os.path.join(here, "..", "build", "release",
                                                          "tessera"))
    parser.add_argument("--vs", metavar="OTHER_TESSERA")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--only", choices=sorted(CASES), action="append")
    parser.add_argument("--max-frames", type=int, default=30)
    parser.add_argument("--stages", action="store_true")
    args = parser.parse_args()
    if args.stages and not shutil.which("strace"):
        sys.exit("--stages needs strace")

    binaries = [("A", args.tessera)] + ([("B", args.vs)] if args.vs else [])
    with tempfile.TemporaryDirectory() as tmp:
        for case in args.only or ["level", "start", "menu"]:
            what, shows, seen = CASES[case]
            print(f"== {case}: {' '.join(what)}")

            def command(exe, frames, label):
                return [exe, "--store", os.path.join(tmp, f"{case}-{label}.db"), "--screenshot",
                        os.path.join(tmp, f"{case}-{label}.png"), *what, "--frames",
                        str(frames), "--size", args.size]

            frames = {}
            for label, exe in binaries:
                picture = os.path.join(tmp, f"{case}-{label}.png")
                frames[label] = next(
                    (n for n in range(1, args.max_frames + 1)
                     if subprocess.run(command(exe, n, label), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL).returncode == 0
                     and shows(picture)), None)
                if frames[label] is None:
                    sys.exit(f"{label}: no picture within {args.max_frames} frames shows {seen}")
            runs = {label: [] for label, _ in binaries}
            traces = {label: [] for label, _ in binaries}
            for label, exe in binaries:
                run_once(command(exe, frames[label], label))  # warm-up: caches, the store
            for _ in range(args.runs):
                for label, exe in binaries:
                    runs[label].append(run_once(command(exe, frames[label], label)))
                    if args.stages:
                        traces[label].append(stages_once(command(exe, frames[label], label)))
            for label, exe in binaries:
                walls = [w for w, _ in runs[label]]
                peaks = [k for _, k in runs[label]]
                name = f"{label} " if args.vs else ""
                print(f"{name}first frame that shows {seen}: {frames[label]}")
                print(f"{name}to that picture: {spread(walls)} s, {len(walls)} runs")
                print(f"{name}peak RSS: {spread(peaks, 1 / 1024, 1)} MiB")
                print(f"{name}shared libraries loaded: "
                      f"{shared_libraries(command(exe, frames[label], label))}")
                if args.stages:
                    print(f"{name}stages reached, ms (traced, so each later than untraced):")
                    for stage in [s for s, _, _ in STAGES] + ["exit"]:
                        times = [t[stage] for t in traces[label] if stage in t]
                        if times:
                            print(f"{name}  {stage:<20} {spread(times, 1000, 1)}")
            if args.vs:
                ratio = [a[0] / b[0] for a, b in zip(runs["A"], runs["B"])]
                peak = [a[1] / b[1] for a, b in zip(runs["A"], runs["B"])]
                print(f"A/B wall: {spread(ratio)}; A/B peak RSS: {spread(peak)}")


if __name__ == "__main__":
    main()
