#!/usr/bin/env python3
"""Rest benchmark: what the game costs the machine while the player looks at it, in a real window
under a private Xvfb server, beside a bare SDL + GL window built and run in the same session.

Each case starts the game on a fresh store, waits for the screen it names, then counts for
--seconds (10 by default) the CPU time of the whole process (all threads, from /proc/PID/stat)
and the frames that reached the window (buffer swaps, counted by a small preloaded library that
the script builds), and reads the peak RSS (VmHWM) at the end:
  menu      `tessera`: the splash, then the main menu, left alone
  tap       `tessera --play easy 0`: the level at "Tap to start"
  board     the same, tapped once; counted from 6 s after the tap, the board at rest
  select    `tessera --scene Level`: the level select with its turning preview
  hidden    the main menu, its window then unmapped, which is what a window manager does
            when it minimises a window (a bare Xvfb has no window manager to ask)
  bare      the bare window program: a GL 3.3 context, one trivial shader, drawn at start and
            then waiting on its events, as the floor that any SDL + GL window pays

The cases run in turn, run after run (A B C … A B C …), and each figure is the median over the
runs, so that a shared machine's drift spreads over every case alike.

    bench/rest.py [--tessera PATH] [--runs 5] [--seconds 10] [--only CASE …] [--size 540x960]
                  [--shots DIR]

Targets on the reference machine: at rest (menu, tap, board) at most 0.05 cores; the turning
preview at most the display's rate; hidden at most 0.01 cores and no frame; peak RSS at most
15 MiB above the bare window at the menu and at the level start. Never blocks CI.
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# Counts the frames that reach the window: every SDL_GL_SwapWindow adds one to a counter in a
# shared file, which the script reads without stopping the process.
SWAP_COUNTER_C = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

static volatile uint64_t* counter;
static void (*real_swap)(void*);

void SDL_GL_SwapWindow(void* window) {
    if (!real_swap) real_swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (!counter) {
        const char* path = getenv("REST_BENCH_SWAPS");
        int fd = path ? open(path, O_RDWR) : -1;
        if (fd >= 0) {
            void* p = mmap(0, 8, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            close(fd);
            if (p != MAP_FAILED) counter = (volatile uint64_t*)p;
        }
    }
    real_swap(window);
    if (counter) __atomic_add_fetch(counter, 1, __ATOMIC_RELAXED);
}
"""

# The floor: an SDL window with a GL 3.3 core context and one trivial shader, drawn a few times
# and then waiting on its events like a program at rest.
BARE_WINDOW_C = r"""
#include <SDL.h>
#include <epoxy/gl.h>
#include <stdlib.h>

static GLuint shader(GLenum kind, const char* text) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, 0);
    glCompileShader(s);
    return s;
}

int main(int argc, char** argv) {
    int w = argc > 2 ? atoi(argv[1]) : 540, h = argc > 2 ? atoi(argv[2]) : 960;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* win = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!win) return 1;
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) return 1;
    SDL_GL_SetSwapInterval(1);
    GLuint prog = glCreateProgram();
    glAttachShader(prog, shader(GL_VERTEX_SHADER,
        "#version 330 core\nvoid main(){vec2 p=vec2(gl_VertexID%2,gl_VertexID/2)*2.0-0.5;"
        "gl_Position=vec4(p,0,1);}"));
    glAttachShader(prog, shader(GL_FRAGMENT_SHADER,
        "#version 330 core\nout vec4 c;void main(){c=vec4(1,0.5,0.2,1);}"));
    glLinkProgram(prog);
    GLuint vao;
    glGenVertexArrays(1, &vao);
    int frames = 0;
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        if (frames < 30) {
            glClearColor(0.1f, 0.2f, 0.3f, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glUseProgram(prog);
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            SDL_GL_SwapWindow(win);
            ++frames;
            SDL_Delay(16);
        } else if (SDL_WaitEvent(&e) && e.type == SDL_QUIT) {
            return 0;
        }
    }
}
"""

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def build(tmp):
    """Compiles the swap counter and the bare window; their paths."""
    def cc(name, source, extra):
        src = os.path.join(tmp, name + ".c")
        with open(src, "w") as f:
            f.write(source)
        out = os.path.join(tmp, name)
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2", "epoxy"], check=True,
                               capture_output=True, text=True).stdout.split()
        subprocess.run(["cc", "-O2", "-o", out, src, *extra, *flags], check=True)
        return out
    return (cc("swapcount.so", SWAP_COUNTER_C, ["-shared", "-fPIC", "-ldl"]),
            cc("bare", BARE_WINDOW_C, []))


def start_xvfb():
    """A private X server on a free display; the process and its display name."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=[write], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def read_swaps(path):
    with open(path, "rb") as f:
        return int.from_bytes(f.read(8), "little")


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display),
                          capture_output=True, text=True, timeout=20).stdout.strip()


def window_of(display, name, timeout=15):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = xdotool(display, "search", "--name", f"^{name}$").split()
        if found:
            return found[0]
        time.sleep(0.1)
    return None


def tap_centre(display, wid, size):
    w, h = size
    xdotool(display, "mousemove", "--window", wid, str(w // 2), str(h // 2))
    time.sleep(0.05)
    xdotool(display, "click", "--window", wid, "1")


# What each case runs, how long it waits before counting, and what it does on the way.
CASES = {
    "menu": dict(args=[], settle=4.0),
    "tap": dict(args=["--play", "easy", "0"], settle=3.0),
    "board": dict(args=["--play", "easy", "0"], settle=2.0, tap=True, after_tap=6.0),
    "select": dict(args=["--scene", "Level"], settle=3.0),
    "hidden": dict(args=[], settle=4.0, unmap=True),
    "bare": dict(settle=2.0),
}


def measure(case, exe, bare, counter, display, seconds, size, tmp, run, shots):
    plan = CASES[case]
    swaps = os.path.join(tmp, f"swaps-{case}-{run}")
    with open(swaps, "wb") as f:
        f.write(bytes(8))
    env = dict(os.environ, DISPLAY=display, LD_PRELOAD=counter, REST_BENCH_SWAPS=swaps)
    env.pop("SDL_VIDEODRIVER", None)
    if case == "bare":
        command, title = [bare, str(size[0]), str(size[1])], "Bare"
    else:
        command = [exe, "--store", os.path.join(tmp, f"{case}-{run}.db"), "--size",
                   f"{size[0]}x{size[1]}", *plan["args"]]
        title = "Tessera"
    # With --shots the program's log is kept beside its picture.
    log = open(os.path.join(shots, f"{case}-{run + 1}.log"), "w") if shots else None
    if log and case != "bare":
        command.append("--log")
    proc = subprocess.Popen(command, env=env, stdout=log or subprocess.DEVNULL,
                            stderr=subprocess.STDOUT if log else subprocess.DEVNULL)
    try:
        wid = window_of(display, title)
        if not wid:
            sys.exit(f"{case}: no window named {title} appeared")
        time.sleep(plan["settle"])
        if plan.get("tap"):
            tap_centre(display, wid, size)
            time.sleep(plan["after_tap"])
        if plan.get("unmap"):
            xdotool(display, "windowunmap", wid)
            time.sleep(1.0)
        t0, c0, s0 = time.monotonic(), cpu_ticks(proc.pid), read_swaps(swaps)
        time.sleep(seconds)
        if shots:
            subprocess.run(["/usr/bin/import", "-window", "root",
                            os.path.join(shots, f"{case}-{run + 1}.png")], env=env | {"LD_PRELOAD": ""},
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        t1, c1, s1 = time.monotonic(), cpu_ticks(proc.pid), read_swaps(swaps)
        if proc.poll() is not None:
            sys.exit(f"{case}: the program ended during the count (exit {proc.returncode})")
        peak = peak_rss_kib(proc.pid)
    finally:
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
    if log:
        log.close()
    wall = t1 - t0
    return (c1 - c0) / CLOCK_TICKS / wall, (s1 - s0) / wall, peak / 1024


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tessera", default=os.path.join(here, "..", "build", "release",
                                                          "tessera"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--shots", metavar="DIR", help="a picture of the screen at the end of each count, and the log of each run")
    parser.add_argument("--only", choices=[c for c in CASES if c != "bare"], action="append")
    args = parser.parse_args()
    size = tuple(int(v) for v in args.size.split("x"))
    cases = (args.only or [c for c in CASES if c != "bare"]) + ["bare"]

    with tempfile.TemporaryDirectory() as tmp:
        counter, bare = build(tmp)
        xvfb, display = start_xvfb()
        try:
            results = {c: [] for c in cases}
            for run in range(args.runs):
                for case in cases:
                    results[case].append(measure(case, args.tessera, bare, counter, display,
                                                 args.seconds, size, tmp, run, args.shots))
        finally:
            xvfb.terminate()
            xvfb.wait()

    def med(values):
        return statistics.median(values)

    bare_peak = med([r[2] for r in results["bare"]])
    print(f"{args.runs} runs of {args.seconds:g} s each, {args.size}, medians (min-max)")
    print(f"{'case':<8} {'cores busy':>22} {'frames/s':>22} {'peak RSS MiB':>14} "
          f"{'above bare':>11}")
    for case in cases:
        cores = sorted(r[0] for r in results[case])
        fps = sorted(r[1] for r in results[case])
        peak = med([r[2] for r in results[case]])
        above = "" if case == "bare" else f"{peak - bare_peak:+.1f}"
        print(f"{case:<8} {med(cores):>8.3f} ({cores[0]:.3f}-{cores[-1]:.3f}) "
              f"{med(fps):>8.1f} ({fps[0]:.1f}-{fps[-1]:.1f}) {peak:>14.1f} {above:>11}")


if __name__ == "__main__":
    main()
