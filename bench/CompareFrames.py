#!/usr/bin/env python3
"""Sets runs of a level bench side by side frame by frame, to tell the game's slow frames from the
machine's. The level plays the same in every run (same shots, kills, bodies moving), so a frame
that is slow in every run is the game's work; one slow in a single run is another process.

    GYRE_BENCH_FRAMES=/tmp/run1 taskset -c N build/default/gyre_bench --benchmark_filter=...
    GYRE_BENCH_FRAMES=/tmp/run2 ...
    bench/CompareFrames.py /tmp/run1/BM_HeavyLevelFrame.csv /tmp/run2/BM_HeavyLevelFrame.csv ...

Each run's frames with a physics step are taken against that run's median (runs on a shared machine
differ in speed as a whole); the per-frame median across runs is the game's own profile.
"""
import csv
import statistics
import sys


def load(path):
    with open(path, newline="") as f:
        return [{k: float(v) for k, v in row.items()} for row in csv.DictReader(f)]


def quantile(values, q):
    ordered = sorted(values)
    return ordered[int(q * (len(ordered) - 1))] if ordered else 0.0


def main(paths):
    if len(paths) < 2:
        sys.exit("usage: CompareFrames.py RUN.csv RUN.csv [RUN.csv ...]")
    runs = [load(p) for p in paths]
    count = min(len(r) for r in runs)
    same = all(r[i]["enemy_shots"] == runs[0][i]["enemy_shots"] and r[i]["kills"] == runs[0][i]["kills"]
               for r in runs for i in range(count))
    print(f"{len(runs)} runs, {count} frames each; the same play in every run: {'yes' if same else 'NO'}")
    stepped = [i for i in range(count) if all(r[i]["steps"] >= 1 for r in runs)]
    if len(stepped) < 10:
        sys.exit("too few frames with a physics step")
    scaled = []
    for path, run in zip(paths, runs):
        median = statistics.median(run[i]["cpu_ms"] for i in stepped)
        scaled.append({i: run[i]["cpu_ms"] / median for i in stepped})
        own = [scaled[-1][i] for i in stepped]
        print(f"  {path}: median {median:.2f} ms, p99/median {quantile(own, 0.99):.2f}, worst/median {max(own):.2f}")
    first, second = [scaled[0][i] for i in stepped], [scaled[1][i] for i in stepped]
    print(f"frame-by-frame correlation of the first two runs: {statistics.correlation(first, second):.2f}"
          " (near 0: the spread is the machine's; near 1: the game's)")
    profile = {i: statistics.median(s[i] for s in scaled) for i in stepped}
    values = list(profile.values())
    print(f"the game's own profile (median across runs, over each run's median): p90 {quantile(values, 0.9):.2f},"
          f" p99 {quantile(values, 0.99):.2f}, worst {max(values):.2f}")
    print("frames slow in most runs:")
    for i in sorted(sorted(stepped, key=lambda i: -profile[i])[:10]):
        row = runs[0][i]
        each = " ".join(f"{s[i]:.2f}" for s in scaled)
        print(f"  frame {i}: {profile[i]:.2f} (runs {each}); {int(row['allocations'])} allocations,"
              f" {int(row['page_faults'])} page faults, {int(row['enemy_shots'])} enemy shots, {int(row['kills'])} kills,"
              f" {int(row['moving'])} moving")


if __name__ == "__main__":
    main(sys.argv[1:])
