#!/usr/bin/python3
"""Measures what the real desktop game costs the machine, under the X display
it is given: processor time (all its threads, as a share of one core) and
frames a second while playing, paced as it ships and unpaced (LUMEN_UNPACED,
drawing flat out, as every build did before the pacing), and processor time
while paused and while its window is unmapped (minimised). Each round runs
every variant once, alternating, and the figures are the medians of the
rounds, the paced ones also as a ratio to the unpaced ones of the same
rounds. With --before, a second game binary (an older build) is measured
beside them the same way.

Usage: rest_bench.py --game BUILD/game/lumen --probe BUILD/bench/liblumen_swap_probe.so
                     [--before OLD/lumen] [--rounds N] [--seconds S]
Frames are counted by the swap probe preloaded into the game. Exits non-zero
when a measurement cannot be made.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TITLE = "^TODO: CHANGE THIS$"


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True).stdout.strip()


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Game:
    """One run of a game binary in play, with its swaps counted."""

    def __init__(self, binary, probe, environment):
        self.folder = tempfile.TemporaryDirectory(prefix="rest-bench-")
        self.count_file = open(os.path.join(self.folder.name, "swaps"), "w+")
        env = dict(os.environ, XDG_CONFIG_HOME=self.folder.name, SDL_AUDIODRIVER="dummy",
                   LD_PRELOAD=probe, LUMEN_SWAP_COUNT_FD=str(self.count_file.fileno()), **environment)
        self.process = subprocess.Popen([binary], cwd=SOURCE, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, pass_fds=[self.count_file.fileno()])
        self.window = ""
        for _ in range(100):
            self.window = xdotool("search", "--onlyvisible", "--name", TITLE).split("\n")[0]
            if self.window:
                break
            time.sleep(0.1)
        if not self.window:
            raise RuntimeError("the window of %s did not appear" % binary)
        time.sleep(1.0)
        # The splash, the instructions, then play; the pucks are in after 1.5 s.
        xdotool("mousemove", "--window", self.window, "400", "300", "click", "1")
        time.sleep(0.5)
        xdotool("click", "1")
        time.sleep(3.0)

    def swaps(self):
        self.count_file.seek(0)
        text = self.count_file.read().strip()
        return int(text) if text else 0

    def measure(self, seconds):
        """Share of a core and frames a second over the next seconds."""
        cpu, swaps, start = cpu_seconds(self.process.pid), self.swaps(), time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - start
        return ((cpu_seconds(self.process.pid) - cpu) / elapsed, (self.swaps() - swaps) / elapsed)

    def key(self, name):
        xdotool("key", "--window", self.window, name)
        time.sleep(1.0)

    def close(self):
        self.process.kill()
        self.process.wait()
        self.count_file.close()
        self.folder.cleanup()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--before")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=4.0)
    options = parser.parse_args()
    # The games run in the source folder: the paths given are taken from here.
    for name in ("game", "probe", "before"):
        if getattr(options, name):
            setattr(options, name, os.path.abspath(getattr(options, name)))

    # A connection of the benchmark's own, held throughout: the X server
    # resets whenever its last client leaves, and a game starting during a
    # reset finds no display.
    holder = subprocess.Popen(["xprop", "-root", "-spy"], stdout=subprocess.DEVNULL)
    try:
        return measure_all(options)
    finally:
        holder.kill()
        holder.wait()


def measure_all(options):
    variants = [("paced", options.game, {}), ("unpaced", options.game, {"LUMEN_UNPACED": "1"})]
    if options.before:
        variants.append(("before", options.before, {}))
    figures = {}
    for _ in range(options.rounds):
        for name, binary, environment in variants:
            game = Game(binary, options.probe, environment)
            try:
                figures.setdefault(name + " playing", []).append(game.measure(options.seconds))
                if name == "paced":
                    game.key("p")
                    figures.setdefault("paused", []).append(game.measure(options.seconds))
                    game.key("p")
                    xdotool("windowunmap", "--sync", game.window)
                    time.sleep(1.0)
                    figures.setdefault("unmapped", []).append(game.measure(options.seconds))
            finally:
                game.close()

    def median(name, index):
        return statistics.median(sample[index] for sample in figures[name])

    print("%-16s %12s %12s" % ("", "% of a core", "frames/s"))
    for name in figures:
        print("%-16s %12.1f %12.1f" % (name, 100 * median(name, 0), median(name, 1)))
    ratios = [paced[0] / unpaced[0] for paced, unpaced in zip(figures["paced playing"], figures["unpaced playing"])]
    print("processor time playing, paced against unpaced: %.2f x (median of the rounds' ratios)"
          % statistics.median(ratios))
    if options.before:
        ratios = [paced[0] / before[0] for paced, before in zip(figures["paced playing"], figures["before playing"])]
        print("processor time playing, paced against before: %.2f x" % statistics.median(ratios))
    if median("paced playing", 1) <= 0 or median("unpaced playing", 1) <= 0:
        print("no frames were counted", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
