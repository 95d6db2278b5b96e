#!/usr/bin/env python3
"""Scenario tests: run the built gyre from its command line and check what it reports."""
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

GYRE = os.environ.get("GYRE") or os.path.join(os.path.dirname(__file__), "../../build/default/gyre")
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../content")
failures = []


def run(args, timeout=120):
    with tempfile.TemporaryDirectory() as data:
        report = os.path.join(data, "report.json")
        full = [GYRE, "--data-dir", data, "--content", CONTENT] + [a.replace("{report}", report) for a in args]
        proc = subprocess.run(full, capture_output=True, text=True, timeout=timeout)
        parsed = None
        if os.path.exists(report):
            with open(report, encoding="utf-8") as f:
                parsed = json.load(f)
        return proc, parsed


def check(name, condition, detail=""):
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else f": {detail}"))
    if not condition:
        failures.append(name)


def sandbox_runs_ten_seconds():
    proc, report = run(["--headless", "--scene", "SC Sandbox", "--fixed-dt", "0.0166667", "--frames", "600",
                        "--report", "{report}", "--seed", "7"])
    check("sandbox exits 0", proc.returncode == 0, proc.stderr)
    check("sandbox report written", report is not None, proc.stderr)
    if report:
        check("600 frames", report["frames"] == 600, report)
        check("about 10 simulated seconds", abs(report["simSeconds"] - 10.0) < 0.01, report)
        check("scene history", report["scenes"] == ["SC Sandbox"], report)
        check("no errors", report["errors"] == [], report)
        check("report keys", all(k in report for k in ("frames", "simSeconds", "wallSeconds", "scenes", "errors", "coins")), report)


def seconds_limit_ends_the_run():
    proc, report = run(["--headless", "--fixed-dt", "0.02", "--seconds", "2", "--report", "{report}"])
    check("--seconds exits 0", proc.returncode == 0, proc.stderr)
    check("--seconds 2 at 0.02 is 100 frames", report is not None and report["frames"] == 100, report)


def bad_arguments_exit_2_with_a_reason():
    cases = [
        (["--frames", "ten"], "--frames expects a count"),
        (["--frames", "5", "--seconds", "1"], "cannot be used together"),
        (["--bogus"], "unknown argument"),
        (["--size", "0x5"], "--size expects WxH"),
        (["--headless", "--set", "nonsense"], "--set expects KEY=VALUE"),
        (["--headless", "--set", "colour.sky=blue"], "unknown setting"),
    ]
    for args, reason in cases:
        proc, _ = run(args)
        first = proc.stderr.splitlines()[0] if proc.stderr else ""
        check(f"bad {' '.join(args)}: exit 2", proc.returncode == 2, proc.returncode)
        check(f"bad {' '.join(args)}: reason then usage", reason in first and "usage: gyre" in proc.stderr, proc.stderr)


def later_backends_say_not_available():
    for args in (["--headless", "--autoplay"],):
        proc, _ = run(args + ["--frames", "1"])
        check(f"{args}: not available yet", proc.returncode == 2 and "not available yet" in proc.stderr, proc.stderr)


def read_png(path):
    """Width, height and RGBA rows of an 8-bit RGBA or RGB PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, _, colour = struct.unpack(">IIBB", body[:10])
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def ui_showcase_draws_at_both_sizes():
    orange = (0xe6, 0x7e, 0x22)
    for width, height in ((1280, 720), (2400, 1080)):
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "ui.png")
            proc, report = run(["--offscreen", "--scene", "SC UI Showcase", "--size", f"{width}x{height}", "--frames", "3",
                                "--screenshot", shot, "--report", "{report}"])
            name = f"UI showcase {width}x{height}"
            check(f"{name}: exits 0 without errors", proc.returncode == 0 and report is not None and report["errors"] == [],
                  proc.stderr[-500:])
            if not os.path.exists(shot):
                check(f"{name}: screenshot written", False, proc.stderr[-500:])
                continue
            w, h, channels, rows = read_png(shot)
            check(f"{name}: screenshot size", (w, h) == (width, height), (w, h))
            # The loading bar: 640 canvas units wide, filled a quarter, matched to the height.
            scale, canvas_width = height / 1080, width / (height / 1080)
            row = rows[int(454 * scale)]
            x0, x1 = int((canvas_width / 2 - 500) * scale), int((canvas_width / 2 + 140) * scale)
            filled = sum(1 for x in range(x0, x1)
                         if all(abs(row[x * channels + k] - orange[k]) <= 12 for k in range(3)))
            check(f"{name}: bar filled 25%", abs(filled - 160 * scale) <= 3, (filled, 160 * scale))


def missing_scene_fails_with_its_error():
    proc, report = run(["--headless", "--scene", "SC Nowhere", "--frames", "10", "--report", "{report}"])
    check("missing scene exits 1", proc.returncode == 1, proc.returncode)
    check("missing scene names the file", report is not None and any("scenes/SC Nowhere.json" in e for e in report["errors"]),
          report)


def remote_settings_are_accepted():
    proc, _ = run(["--headless", "--set", "remote.RealName=true", "--fixed-dt", "0.02", "--frames", "3"])
    check("--set remote.KEY=VALUE runs", proc.returncode == 0, proc.stderr)


def input_script_is_played_or_refused():
    with tempfile.TemporaryDirectory() as folder:
        good = os.path.join(folder, "good.json")
        bad = os.path.join(folder, "bad.json")
        with open(good, "w") as f:
            json.dump([{"t": 0.1, "type": "down", "x": 10, "y": 20}, {"t": 0.2, "type": "up"}], f)
        with open(bad, "w") as f:
            f.write('[{"t": "soon", "type": "down"}]')
        proc, _ = run(["--headless", "--fixed-dt", "0.02", "--frames", "20", "--set", f"input.script={good}"])
        check("input script runs", proc.returncode == 0, proc.stderr)
        proc, _ = run(["--headless", "--fixed-dt", "0.02", "--frames", "20", "--set", f"input.script={bad}"])
        check("bad input script exits 1 naming it", proc.returncode == 1 and "bad.json" in proc.stderr, proc.stderr)


if __name__ == "__main__":
    if not os.path.exists(GYRE):
        print(f"no gyre at {GYRE}")
        sys.exit(1)
    for scenario in (sandbox_runs_ten_seconds, seconds_limit_ends_the_run, bad_arguments_exit_2_with_a_reason,
                     later_backends_say_not_available, missing_scene_fails_with_its_error, remote_settings_are_accepted,
                     input_script_is_played_or_refused, ui_showcase_draws_at_both_sizes):
        scenario()
    print(f"{len(failures)} scenario checks failed" if failures else "all scenario checks passed")
    sys.exit(1 if failures else 0)
