#!/usr/bin/env python3
"""Imports large models through cadhost into DXF and, in the same run, has OpenCASCADE alone read and
tessellate the same files at the same deflection; prints the time and peak-memory ratios.

Targets: time at most 1.25 times and peak memory at most 1.5 times OpenCASCADE alone.

    bench/import/compare_import.py [--bin build/bin] [--cylinders 400] [--repeat 3]

Each program runs --repeat times; the best time and the lowest peak are compared. Exit status 1
when a ratio misses its target.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

TIME_TARGET = 1.25
MEMORY_TARGET = 1.5
SAMPLES = "/usr/share/opencascade/data"


def measure(command, env):
    """Wall time in seconds and peak resident memory in MiB of one run of `command`."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{command[0]} failed ({process.returncode}): {process.stderr.read().decode()}")
    return seconds, usage.ru_maxrss / 1024.0


def best_of(command, env, repeat):
    runs = [measure(command, env) for _ in range(repeat)]
    return min(t for t, _ in runs), min(m for _, m in runs)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(here, "..", "..", "build", "bin"))
    parser.add_argument("--cylinders", type=int, default=400)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    cadhost = os.path.join(args.bin, "cadhost")
    baseline = os.path.join(args.bin, "import_baseline")

    with tempfile.TemporaryDirectory(prefix="tarvex-bench-") as work:
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "settings"))
        cylinders = os.path.join(work, f"cylinders-{args.cylinders}.igs")
        subprocess.run([baseline, "--write-cylinders", str(args.cylinders), cylinders], check=True)
        cases = [(f"{args.cylinders} cylinders (IGES)", cylinders),
                 ("bearing.iges", os.path.join(SAMPLES, "iges", "bearing.iges"))]

        print(f"{'model':<24}{'cadhost s':>11}{'OCCT s':>9}{'time x':>8}"
              f"{'cadhost MiB':>13}{'OCCT MiB':>10}{'memory x':>10}")
        missed = False
        for name, path in cases:
            output = os.path.join(work, "out.dxf")
            ours = best_of([cadhost, "--batch", "import", path, "-o", output, "--surfaces", "mesh",
                            "--mesh-type", "polyface", "--warning", "off"], env, args.repeat)
            theirs = best_of([baseline, path], env, args.repeat)
            time_ratio = ours[0] / theirs[0]
            memory_ratio = ours[1] / theirs[1]
            missed |= time_ratio > TIME_TARGET or memory_ratio > MEMORY_TARGET
            print(f"{name:<24}{ours[0]:>11.2f}{theirs[0]:>9.2f}{time_ratio:>8.2f}"
                  f"{ours[1]:>13.1f}{theirs[1]:>10.1f}{memory_ratio:>10.2f}")
        print(f"targets: time x <= {TIME_TARGET}, memory x <= {MEMORY_TARGET}: {'missed' if missed else 'met'}")
        return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
