#!/usr/bin/env python3
"""Imports models through cadhost into DXF and, in the same run, has OpenCASCADE alone do the plain
job on the same files; prints every target of the import's speed as a ratio.

OpenCASCADE alone (import_baseline, nothing of ours loaded): read, transfer, mesh the whole file on
one thread at 0.1% of its bounding-box diagonal, write binary STL; for curves mode, read and
transfer only. cadhost: the import as a user runs it, DXF saved.

Targets (a "large" model takes OpenCASCADE alone more than 1 s):
  mesh import (polyface)   time x <= 0.5 on a large model, with all the machine's cores
  mesh import, one core    time x <= 1.0 on a large model, both programs held to one CPU
  curves mode              time x <= 0.7 against OpenCASCADE's read and transfer, on a large model
  peak memory              x <= 1.5, the processes added with the pages they share counted once
                           ("RSS sum x" beside it counts every process's resident memory in full)
  triangles                within 10% of OpenCASCADE alone at the same deflection
  fixed cost               a one-cylinder file at most 10 ms over OpenCASCADE alone
  scaling                  the largest model of the scaling table (25,600 cylinders) in at most
                           4.5 times the time of one a quarter its size (6,400), STEP and IGES
  largest polyface mesh    written in under 50 ms (bench_drawing_subentities)

Also printed, with no target: the time per import of a session that imports a file five times,
the module loaded once (a fresh cadhost per import, as above, pays the start-up of the module and
of the worker every time).

Runs are paired (ours and OpenCASCADE's back to back, the order alternating) and the medians of
--repeat pairs are compared (more timed pairs for a short model, until they have taken 3 s); beside
each time ratio, "pairs x" gives the middle half of the ratios of single pairs, which shows how much
of a ratio is the machine's noise. Times and peak memory come from separate runs, since sampling
memory slows a program down. Peak memory is sampled over a program and its helper processes (the
worker and the processes it forks): their anonymous memory added as proportional set size (a page
the worker shares with the processes it forked counts once), the pages of the libraries they all
map counted once, never less than the peak of any one process. The generated models are kept in
--models between runs: OpenCASCADE's IGES writer takes most of an hour for 25,600 cylinders. Not
part of CI's pass/fail; the exit status is 1 when a target is missed.

    bench/import/compare_import.py [--bin build/bin] [--repeat 3] [--large 1600,6400]
                                   [--scaling 6400,25600] [--no-scaling-occt] [--models DIR]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SAMPLES = "/usr/share/opencascade/data"
LARGE_SECONDS = 1.0  # OpenCASCADE alone takes longer than this on a large model
MESH_TIME_TARGET = 0.5
ONE_CORE_TIME_TARGET = 1.0
CURVES_TIME_TARGET = 0.7
MEMORY_TARGET = 1.5
TRIANGLE_TOLERANCE = 0.10
FIXED_COST_MS_TARGET = 10.0
SCALING_TARGET = 4.5  # times the time of a model a quarter the size
POLYFACE_MS_TARGET = 50.0


def process_tree(root):
    """The pids of `root` and of its descendants that are alive."""
    pids, queue = [], [root]
    while queue:
        pid = queue.pop()
        pids.append(pid)
        try:
            for task in os.listdir(f"/proc/{pid}/task"):
                with open(f"/proc/{pid}/task/{task}/children") as children:
                    queue.extend(int(child) for child in children.read().split())
        except OSError:
            pass
    return pids


def memory_kib(pid):
    """(anonymous KiB, resident anonymous KiB, {mapped file: resident KiB}, peak resident KiB) of one
    process; empty once it is gone. The first counts a page shared with other processes (a forked
    child's parent) by its share (proportional set size)."""
    anonymous, resident, files, hwm = 0, 0, {}, 0
    try:
        with open(f"/proc/{pid}/smaps") as smaps:
            path = ""
            for line in smaps:
                if line.startswith("Rss:"):
                    kib = int(line.split()[1])
                    if path.startswith("/"):
                        files[path] = files.get(path, 0) + kib
                    else:
                        resident += kib
                elif line.startswith("Pss:"):
                    if not path.startswith("/"):
                        anonymous += int(line.split()[1])
                elif not line[0].isupper():  # a mapping's first line: address range ... [path]
                    fields = line.split(None, 5)
                    path = fields[5].strip() if len(fields) > 5 else ""
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    hwm = int(line.split()[1])
    except (OSError, ValueError, IndexError):
        pass
    return anonymous, resident, files, hwm


def measure(command, env, sample_memory=True, cpu=None):
    """Runs `command`: (wall seconds, peak MiB, peak MiB as the plain sum of resident memory, standard
    output). A program and its helper processes map the same libraries: their anonymous memory is
    summed (a page they share counted once), and the pages of a file they all map are counted once.
    Without `sample_memory` only the time is taken (the peaks are 0). With `cpu` the program and all
    it starts run on that one CPU."""
    start = time.perf_counter()
    pin = (lambda: os.sched_setaffinity(0, {cpu})) if cpu is not None else None
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, preexec_fn=pin)
    peak = {"tree": 0, "sum": 0, "one": 0}
    done = threading.Event()

    def sample():
        while not done.wait(0.01):
            anonymous = resident = 0
            files = {}
            for pid in process_tree(process.pid):
                anon, anon_resident, mapped, hwm = memory_kib(pid)
                anonymous += anon
                resident += anon_resident + sum(mapped.values())
                for path, kib in mapped.items():
                    files[path] = max(files.get(path, 0), kib)
                peak["one"] = max(peak["one"], hwm)
            peak["tree"] = max(peak["tree"], anonymous + sum(files.values()))
            peak["sum"] = max(peak["sum"], resident)

    sampler = threading.Thread(target=sample, daemon=True)
    if sample_memory:
        sampler.start()
    out = bytearray()
    err = bytearray()
    reader = threading.Thread(target=lambda: err.extend(process.stderr.read()), daemon=True)
    reader.start()
    out.extend(process.stdout.read())
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    done.set()
    if sample_memory:
        sampler.join()
    reader.join()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"{' '.join(command)} failed ({code}): {err.decode(errors='replace')[-2000:]}")
    if not sample_memory:
        return seconds, 0.0, 0.0, out.decode(errors="replace")
    # A short process may end between samples: never less than the peak any one process had.
    floor = max(peak["one"], usage.ru_maxrss)
    return seconds, max(peak["tree"], floor) / 1024.0, max(peak["sum"], floor) / 1024.0, out.decode(errors="replace")


# A short model gets more pairs of timed runs: one run here may take up to 1.4 times another as the
# machine's load moves between its CPUs, and a median of five such short runs still moves by 10%.
TIMING_SECONDS = 3.0
MAX_TIMED_PAIRS = 25
# Imports of one file by one cadhost in the session table.
SESSION_IMPORTS = 5


def paired(ours, theirs, env, repeat, with_memory=True, cpu=None):
    """Medians over back-to-back pairs: ((s, MiB, RSS-sum MiB, last output) ours, (...) theirs,
    the spread of the single pairs' time ratios).
    Times come from runs of their own: reading a process's smaps holds up its page faults, and the
    more processes a program runs the more of that it gets, so memory is sampled in other runs, one
    pair for each of `repeat` (none without `with_memory`: the peaks are then 0). Timed pairs:
    `repeat` of them, more for a short model until they have taken TIMING_SECONDS."""
    runs = {"ours": [], "theirs": []}
    memory = {"ours": [], "theirs": []}

    def ordered(i):
        order = [("ours", ours), ("theirs", theirs)]
        return order if i % 2 == 0 else order[::-1]

    started = time.perf_counter()
    i = 0
    while i < repeat or (time.perf_counter() - started < TIMING_SECONDS and i < MAX_TIMED_PAIRS):
        for name, command in ordered(i):
            runs[name].append(measure(command, env, sample_memory=False, cpu=cpu))
        i += 1
    for i in range(repeat if with_memory else 0):
        for name, command in ordered(i):
            memory[name].append(measure(command, env))

    def median(name):
        sampled = memory[name] or runs[name]
        return (statistics.median(r[0] for r in runs[name]), statistics.median(r[1] for r in sampled),
                statistics.median(r[2] for r in sampled), sampled[-1][3])

    return median("ours"), median("theirs"), pair_spread(runs["ours"], runs["theirs"])


def pair_spread(ours, theirs):
    """The middle half of the time ratios of single pairs, as "low-high": how far the machine moved
    the ratio of medians beside it."""
    ratios = [o[0] / t[0] for o, t in zip(ours, theirs)]
    if len(ratios) < 4:
        return "-"
    low, _, high = statistics.quantiles(ratios, n=4)
    return f"{low:.2f}-{high:.2f}"


def dxf_triangles(path):
    """Triangles of the polyface meshes and 3D faces of a DXF file (a quad counts two)."""
    triangles = 0
    with open(path, encoding="utf-8", errors="replace") as dxf:
        lines = iter(dxf)
        kind, flags, fourth, corners = None, 0, 0, []

        def finish():
            nonlocal triangles
            if kind == "VERTEX" and flags & 128 and not flags & 64:
                triangles += 2 if fourth != 0 else 1
            elif kind == "3DFACE":
                triangles += 2 if len(corners) == 2 and corners[0] != corners[1] else 1

        for code in lines:
            value = next(lines, "").strip()
            code = code.strip()
            if code == "0":
                finish()
                kind, flags, fourth, corners = value, 0, 0, []
            elif kind == "VERTEX" and code == "70":
                flags = int(value)
            elif kind == "VERTEX" and code == "74":
                fourth = int(value)
            elif kind == "3DFACE" and code in ("12", "13"):
                corners.append(value)
        finish()
    return triangles


def polyface_ms(bin_dir):
    """Median time of writing the largest polyface mesh, in ms; None without the benchmark."""
    program = os.path.join(bin_dir, "bench_drawing_subentities")
    if not os.path.exists(program):
        return None
    result = subprocess.run([program, "--benchmark_filter=PolyFaceMeshAtTheLimit", "--benchmark_format=json",
                             "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                            capture_output=True, text=True, check=True)
    for entry in json.loads(result.stdout)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            return entry["real_time"] if entry["time_unit"] == "ms" else entry["real_time"] / 1e6
    return None


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(here, "..", "..", "build", "bin"))
    parser.add_argument("--repeat", type=int, default=3, help="pairs of runs per model")
    parser.add_argument("--large", default="1600,6400", help="cylinder counts of the large generated models")
    parser.add_argument("--scaling", default="6400,25600",
                        help="cylinder counts of the scaling table (the largest is held to the target "
                             "against the one a quarter its size); empty for none")
    parser.add_argument("--no-scaling-occt", action="store_true",
                        help="leave OpenCASCADE alone out of the scaling table (25,600 cylinders as STEP "
                             "take it some eight minutes)")
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    parser.add_argument("--models", default=os.path.join(cache, "tarvex-bench-models"),
                        help="where the generated models are kept between runs")
    args = parser.parse_args()
    cadhost = os.path.join(args.bin, "cadhost")
    baseline = os.path.join(args.bin, "import_baseline")
    large = [int(size) for size in args.large.split(",") if size]
    scaling = [int(size) for size in args.scaling.split(",") if size]
    os.makedirs(args.models, exist_ok=True)
    missed = []

    with tempfile.TemporaryDirectory(prefix="tarvex-bench-") as work:
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "settings"))
        dxf = os.path.join(work, "out.dxf")
        stl = os.path.join(work, "out.stl")

        def cylinders(count, extension):
            path = os.path.join(args.models, f"cylinders-{count}.{extension}")
            if not os.path.exists(path):
                written = path + ".part." + extension
                subprocess.run([baseline, "cylinders", str(count), written], check=True)
                os.replace(written, path)
            return path

        def import_command(path, surfaces):
            return [cadhost, "--batch", "import", path, "-o", dxf, "--surfaces", surfaces,
                    "--mesh-type", "polyface", "--warning", "off"]

        cases = [("bearing.iges", os.path.join(SAMPLES, "iges", "bearing.iges")),
                 ("hammer.iges", os.path.join(SAMPLES, "iges", "hammer.iges")),
                 ("screw.step", os.path.join(SAMPLES, "step", "screw.step")),
                 ("linkrods.step", os.path.join(SAMPLES, "step", "linkrods.step")),
                 ("400 cylinders IGES faces", cylinders(400, "igs")),
                 ("400 cylinders STEP solids", cylinders(400, "step"))]
        for count in large:
            cases += [(f"{count} cylinders IGES faces", cylinders(count, "igs")),
                      (f"{count} cylinders STEP solids", cylinders(count, "step"))]

        print(f"Mesh import (polyface) against OpenCASCADE alone (read, transfer, whole-file mesh, STL); "
              f"medians of {args.repeat} pairs or more (a short model's runs: {TIMING_SECONDS:.0f} s), "
              f"{len(os.sched_getaffinity(0))} CPUs")
        print(f"{'model':<27}{'cadhost s':>10}{'OCCT s':>8}{'time x':>8}{'pairs x':>11}{'cadhost MiB':>12}"
              f"{'OCCT MiB':>9}{'mem x':>7}{'RSS sum x':>10}{'triangles':>11}{'OCCT tri':>9}{'tri x':>7}")
        large_cases = []
        for name, path in cases:
            ours, theirs, spread = paired(import_command(path, "mesh"), [baseline, "mesh", path, stl], env, args.repeat)
            ours_triangles = dxf_triangles(dxf)
            theirs_triangles = int(theirs[3].split()[-1])
            time_x, memory_x = ours[0] / theirs[0], ours[1] / theirs[1]
            triangle_x = ours_triangles / theirs_triangles if theirs_triangles else float("inf")
            is_large = theirs[0] > LARGE_SECONDS
            if is_large:
                large_cases.append((name, path))
                if time_x > MESH_TIME_TARGET:
                    missed.append(f"mesh time {name}")
            if memory_x > MEMORY_TARGET:
                missed.append(f"mesh memory {name}")
            if abs(triangle_x - 1.0) > TRIANGLE_TOLERANCE:
                missed.append(f"triangles {name}")
            print(f"{name + (' *' if is_large else ''):<27}{ours[0]:>10.3f}{theirs[0]:>8.3f}{time_x:>8.2f}{spread:>11}"
                  f"{ours[1]:>12.1f}{theirs[1]:>9.1f}{memory_x:>7.2f}{ours[2] / theirs[2]:>10.2f}{ours_triangles:>11}"
                  f"{theirs_triangles:>9}{triangle_x:>7.2f}")
        print(f"(* a large model: time x <= {MESH_TIME_TARGET} there)")

        # Both programs on one CPU, the first this process may use: what the import costs where no
        # core is left over.
        cpu = min(os.sched_getaffinity(0))
        print(f"\nMesh import on one CPU (both programs held to CPU {cpu}), large models")
        print(f"{'model':<27}{'cadhost s':>10}{'OCCT s':>8}{'time x':>8}{'pairs x':>11}")
        for name, path in large_cases:
            ours, theirs, spread = paired(import_command(path, "mesh"), [baseline, "mesh", path, stl], env,
                                          args.repeat, with_memory=False, cpu=cpu)
            time_x = ours[0] / theirs[0]
            if time_x > ONE_CORE_TIME_TARGET:
                missed.append(f"one-CPU mesh time {name}")
            print(f"{name:<27}{ours[0]:>10.3f}{theirs[0]:>8.3f}{time_x:>8.2f}{spread:>11}")

        print(f"\nCurves mode against OpenCASCADE's read and transfer")
        print(f"{'model':<27}{'cadhost s':>10}{'OCCT s':>8}{'time x':>8}{'pairs x':>11}{'cadhost MiB':>12}"
              f"{'OCCT MiB':>9}{'mem x':>7}{'RSS sum x':>10}")
        for name, path in cases:
            ours, theirs, spread = paired(import_command(path, "curves"), [baseline, "transfer", path], env, args.repeat)
            time_x, memory_x = ours[0] / theirs[0], ours[1] / theirs[1]
            is_large = (name, path) in large_cases
            if is_large and time_x > CURVES_TIME_TARGET:
                missed.append(f"curves time {name}")
            if memory_x > MEMORY_TARGET:
                missed.append(f"curves memory {name}")
            print(f"{name + (' *' if is_large else ''):<27}{ours[0]:>10.3f}{theirs[0]:>8.3f}{time_x:>8.2f}{spread:>11}"
                  f"{ours[1]:>12.1f}{theirs[1]:>9.1f}{memory_x:>7.2f}{ours[2] / theirs[2]:>10.2f}")

        # What every import costs whatever the model: the host's start-up before its worker can
        # start, and saving the drawing. It sets the ratio of the smallest files above.
        print(f"\nFixed cost: one cylinder, curves mode, against OpenCASCADE's read and transfer")
        print(f"{'model':<27}{'cadhost ms':>11}{'OCCT ms':>9}{'ms more':>9}{'time x':>8}")
        for extension, what in (("step", "STEP solid"), ("igs", "IGES faces")):
            path = cylinders(1, extension)
            ours, theirs, _ = paired(import_command(path, "curves"), [baseline, "transfer", path], env, args.repeat,
                                     with_memory=False)
            more = 1000 * (ours[0] - theirs[0])
            if more > FIXED_COST_MS_TARGET:
                missed.append(f"fixed cost {what}")
            print(f"{'1 cylinder ' + what:<27}{1000 * ours[0]:>11.1f}{1000 * theirs[0]:>9.1f}"
                  f"{more:>9.1f}{ours[0] / theirs[0]:>8.2f}")

        # A CAD session loads the module once and imports file after file: one host importing the
        # file SESSION_IMPORTS times (into one drawing, saved once at the end), per import.
        print(f"\nA session: mesh import, {SESSION_IMPORTS} times in one cadhost, ms per import, beside "
              f"OpenCASCADE alone on the file (a process of its own)")
        print(f"{'model':<27}{'ms/import':>10}{'OCCT ms':>9}{'x':>7}")
        for name, path in cases[:4]:
            session = [cadhost, "--batch", "--file", path, "-o", dxf, "--surfaces", "mesh", "--mesh-type",
                       "polyface", "--warning", "off", "run"] + ["Tarvex"] * SESSION_IMPORTS
            ours, theirs, _ = paired(session, [baseline, "mesh", path, stl], env, args.repeat, with_memory=False)
            each = ours[0] / SESSION_IMPORTS
            print(f"{name:<27}{1000 * each:>10.1f}{1000 * theirs[0]:>9.1f}{each / theirs[0]:>7.2f}")

        # Whether a step grows faster than the model: the mesh import of each size (medians of
        # --repeat runs), and the time of the largest over the time of the one a quarter its size.
        if scaling:
            print(f"\nScaling: mesh import of cylinders, medians of {args.repeat} runs"
                  + ("" if args.no_scaling_occt else "; OpenCASCADE alone once each"))
            print(f"{'model':<27}{'cadhost s':>10}{'OCCT s':>8}{'time x':>8}{'ms/cyl':>8}{'growth':>8}"
                  f"{'OCCT growth':>12}")
            for extension, what in (("step", "STEP solids"), ("igs", "IGES faces")):
                seconds = {}
                for count in scaling:
                    path = cylinders(count, extension)
                    ours = statistics.median(measure(import_command(path, "mesh"), env, sample_memory=False)[0]
                                             for _ in range(args.repeat))
                    theirs = None if args.no_scaling_occt else measure([baseline, "mesh", path, stl], env,
                                                                       sample_memory=False)[0]
                    seconds[count] = (ours, theirs)
                    quarter = seconds.get(count // 4)
                    growth = ours / quarter[0] if quarter else None
                    occt_growth = theirs / quarter[1] if quarter and theirs and quarter[1] else None
                    if growth is not None and growth > SCALING_TARGET:
                        missed.append(f"scaling {what} {count // 4} to {count}")
                    print(f"{f'{count} cylinders ' + what:<27}{ours:>10.3f}"
                          f"{(f'{theirs:.3f}' if theirs else '-'):>8}"
                          f"{(f'{ours / theirs:.2f}' if theirs else '-'):>8}{1000 * ours / count:>8.2f}"
                          f"{(f'{growth:.2f}' if growth else '-'):>8}"
                          f"{(f'{occt_growth:.2f}' if occt_growth else '-'):>12}")

        milliseconds = polyface_ms(args.bin)
        if milliseconds is not None:
            print(f"\nLargest polyface mesh (32,767 vertices and faces) written: {milliseconds:.2f} ms "
                  f"(target < {POLYFACE_MS_TARGET:.0f} ms)")
            if milliseconds >= POLYFACE_MS_TARGET:
                missed.append("largest polyface mesh")

    print(f"\ntargets: mesh time x <= {MESH_TIME_TARGET} on a large model (<= {ONE_CORE_TIME_TARGET} on one CPU), "
          f"curves time x <= {CURVES_TIME_TARGET} on a large model, memory x <= {MEMORY_TARGET}, triangles "
          f"within {TRIANGLE_TOLERANCE:.0%}, fixed cost <= {FIXED_COST_MS_TARGET:.0f} ms more, scaling x4 in "
          f"<= {SCALING_TARGET} times the time, polyface < {POLYFACE_MS_TARGET:.0f} ms: {verdict(not missed)}")
    for item in missed:
        print(f"  missed: {item}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
