#!/usr/bin/env python3
"""Scenario tests: run the built gyre from its command line and check what it reports."""
import json
import os
import subprocess
import sys
import tempfile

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
    for args in (["--offscreen"], ["--headless", "--autoplay"], ["--headless", "--screenshot", "x.png"], []):
        proc, _ = run(args + ["--frames", "1"])
        check(f"{args or 'window'}: not available yet", proc.returncode == 2 and "not available yet" in proc.stderr,
              proc.stderr)


def missing_scene_fails_with_its_error():
    proc, report = run(["--headless", "--scene", "SC Nowhere", "--frames", "10", "--report", "{report}"])
    check("missing scene exits 1", proc.returncode == 1, proc.returncode)
    check("missing scene names the file", report is not None and any("scenes/SC Nowhere.json" in e for e in report["errors"]),
          report)


def remote_settings_are_accepted():
    proc, _ = run(["--headless", "--set", "remote.RealName=true", "--fixed-dt", "0.02", "--frames", "3"])
    check("--set remote.KEY=VALUE runs", proc.returncode == 0, proc.stderr)


def ads_settings_are_checked():
    proc, report = run(["--headless", "--fixed-dt", "0.02", "--frames", "3", "--report", "{report}",
                        "--set", "ads.backend=editor", "--set", "ads.fillRate=0.7", "--set", "ads.loadSeconds=0.5",
                        "--set", "ads.rewardedCodeId=123456789"])
    check("--set ads.KEY=VALUE runs", proc.returncode == 0 and report is not None and report["errors"] == [],
          proc.stderr)
    cases = [
        ("ads.fillRate=1.5", 'setting "ads.fillRate" expects a rate from 0 to 1, got "1.5"'),
        ("ads.backend=vantaro", 'setting "ads.backend" expects network or editor'),
        ("ads.rewardedCodeId=12ab", 'setting "ads.rewardedCodeId" expects a 9-digit decimal code id'),
        ("ads.nonsense=1", 'unknown setting "ads.nonsense"'),
    ]
    for setting, reason in cases:
        proc, _ = run(["--headless", "--frames", "1", "--set", setting])
        first = proc.stderr.splitlines()[0] if proc.stderr else ""
        check(f"bad --set {setting}: exit 2 with its reason", proc.returncode == 2 and reason in first, proc.stderr)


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
                     ads_settings_are_checked, input_script_is_played_or_refused):
        scenario()
    print(f"{len(failures)} scenario checks failed" if failures else "all scenario checks passed")
    sys.exit(1 if failures else 0)
