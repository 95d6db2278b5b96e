#!/usr/bin/env python3
"""Scenario tests: run the built gyre from its command line and check what it reports."""
import json
import os
import struct
import subprocess
import sys
import tempfile
import time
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
        (["--headless", "--screenshot", "x.png"], "--screenshot needs a drawn frame"),
        (["--headless", "--set", "render.samples=0"], "render.samples expects 1 to 16"),
    ]
    for args, reason in cases:
        proc, _ = run(args)
        first = proc.stderr.splitlines()[0] if proc.stderr else ""
        check(f"bad {' '.join(args)}: exit 2", proc.returncode == 2, proc.returncode)
        check(f"bad {' '.join(args)}: reason then usage", reason in first and "usage: gyre" in proc.stderr, proc.stderr)


def read_png(path):
    """Width, height and RGBA rows of an 8-bit RGBA PNG (what the screenshot writes)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 6, "expected 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            c = prev[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows


def offscreen_showcase_writes_a_scene():
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "shot.png")
        proc, report = run(["--offscreen", "--scene", "SC Render Showcase", "--frames", "120", "--fixed-dt", "0.0166667",
                            "--screenshot", shot, "--report", "{report}"], timeout=300)
        if proc.returncode == 1 and "cannot draw offscreen" in proc.stderr:
            print("skip offscreen showcase: " + proc.stderr.strip().splitlines()[-1])
            return
        check("offscreen showcase exits 0", proc.returncode == 0, proc.stderr)
        check("offscreen showcase: no errors", report is not None and report["errors"] == [], report)
        check("screenshot written", os.path.exists(shot), proc.stderr)
        if not os.path.exists(shot):
            return
        width, height, rows = read_png(shot)
        check("screenshot is 1280x720 by default", (width, height) == (1280, 720), (width, height))
        pixel = lambda x, y: tuple(rows[y][x * 4:x * 4 + 3])
        sky = pixel(width // 2 + 300, 4)
        check("sky at the top is bluer than it is red", sky[2] > sky[0], sky)
        colours = {pixel(x, y) for y in range(0, height, 8) for x in range(0, width, 8)}
        check("a scene, not a flat fill: many colours", len(colours) > 500, len(colours))
        ground = pixel(width // 8, height - 30)
        check("green ground at the bottom left", ground[1] > ground[0] and ground[1] > ground[2], ground)

        small = os.path.join(folder, "small.png")
        proc, _ = run(["--offscreen", "--scene", "SC Render Showcase", "--frames", "2", "--size", "320x200",
                       "--set", "render.samples=1", "--screenshot", small])
        check("--size sets the frame size", proc.returncode == 0 and read_png(small)[:2] == (320, 200), proc.stderr)
        proc, _ = run(["--offscreen", "--scene", "SC Render Showcase", "--frames", "2", "--screenshot",
                       os.path.join(folder, "no-such-folder", "x.png")])
        check("unwritable screenshot fails the run", proc.returncode == 1 and "screenshot" in proc.stderr, proc.stderr)


def targets_showcase_runs_and_draws():
    proc, report = run(["--headless", "--scene", "SC Targets Showcase", "--seconds", "12", "--fixed-dt", "0.02",
                        "--report", "{report}"])
    check("targets showcase runs 12 s headless", proc.returncode == 0, proc.stderr)
    check("targets showcase: no errors", report is not None and report["errors"] == [], report)
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "targets.png")
        proc, report = run(["--offscreen", "--scene", "SC Targets Showcase", "--frames", "60", "--screenshot", shot,
                            "--report", "{report}"], timeout=300)
        if proc.returncode == 1 and "cannot draw offscreen" in proc.stderr:
            print("skip targets showcase picture: " + proc.stderr.strip().splitlines()[-1])
            return
        check("targets showcase draws", proc.returncode == 0 and os.path.exists(shot), proc.stderr)
        if not os.path.exists(shot):
            return
        width, height, rows = read_png(shot)
        colours = {tuple(rows[y][x * 4:x * 4 + 3]) for y in range(0, height, 6) for x in range(0, width, 6)}
        check("targets showcase: many colours", len(colours) > 500, len(colours))
        olive = [c for c in colours if c[1] > c[2] + 30 and c[0] > c[2] + 15 and c[1] < 170]
        check("targets showcase: olive vehicles in view", len(olive) > 20, len(olive))


def ui_showcase_draws_at_both_sizes():
    orange = (0xe6, 0x7e, 0x22)
    for width, height in ((1280, 720), (2400, 1080)):
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "ui.png")
            proc, report = run(["--offscreen", "--scene", "SC UI Showcase", "--size", f"{width}x{height}", "--frames", "3",
                                "--screenshot", shot, "--report", "{report}"])
            name = f"UI showcase {width}x{height}"
            if proc.returncode == 1 and "cannot draw offscreen" in proc.stderr:
                print(f"skip {name}: " + proc.stderr.strip().splitlines()[-1])
                return
            check(f"{name}: exits 0 without errors", proc.returncode == 0 and report is not None and report["errors"] == [],
                  proc.stderr[-500:])
            if not os.path.exists(shot):
                check(f"{name}: screenshot written", False, proc.stderr[-500:])
                continue
            w, h, rows = read_png(shot)
            check(f"{name}: screenshot size", (w, h) == (width, height), (w, h))
            # The loading bar: 640 canvas units wide, filled a quarter; the canvas matches the height.
            scale = height / 1080
            canvas_width = width / scale
            row = rows[int(454 * scale)]
            x0, x1 = int((canvas_width / 2 - 500) * scale), int((canvas_width / 2 + 140) * scale)
            filled = sum(1 for x in range(x0, x1) if all(abs(row[x * 4 + k] - orange[k]) <= 12 for k in range(3)))
            check(f"{name}: bar filled 25%", abs(filled - 160 * scale) <= 3, (filled, 160 * scale))


def hud_showcase_draws_in_both_languages():
    rim = (255, 176, 32)  # the selected slot's rim
    for width, height, lang in ((1280, 720, "en"), (2400, 1080, "zh")):
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "hud.png")
            proc, report = run(["--offscreen", "--scene", "SC HUD Showcase", "--size", f"{width}x{height}", "--lang", lang,
                                "--fixed-dt", "0.0166667", "--seconds", "3", "--screenshot", shot, "--report", "{report}"])
            name = f"HUD showcase {width}x{height} {lang}"
            if proc.returncode == 1 and "cannot draw offscreen" in proc.stderr:
                print(f"skip {name}: " + proc.stderr.strip().splitlines()[-1])
                return
            check(f"{name}: exits 0 without errors", proc.returncode == 0 and report is not None and report["errors"] == [],
                  proc.stderr[-500:])
            if not os.path.exists(shot):
                check(f"{name}: screenshot written", False, proc.stderr[-500:])
                continue
            w, h, rows = read_png(shot)
            # The first slot stands 270 canvas units left of the middle, 150 above the bottom; its
            # rim runs along the slot's left edge, 120 units from its centre.
            scale = height / 1080
            x_rim = int((w / scale / 2 - 270 - 117) * scale)
            column = range(int((1080 - 150 - 60) * scale), int((1080 - 150 + 60) * scale))
            near = sum(1 for y in column for x in range(x_rim - 6, x_rim + 7)
                       if all(abs(rows[y][x * 4 + k] - rim[k]) <= 30 for k in range(3)))
            check(f"{name}: the selected slot's rim shows", near >= len(column), near)


def widget_content_is_what_its_maker_writes():
    with tempfile.TemporaryDirectory() as folder:
        proc = subprocess.run([sys.executable, os.path.join(CONTENT, "..", "tools", "widgets", "make.py"), "--out", folder],
                              capture_output=True, text=True, timeout=120)
        check("tools/widgets/make.py runs", proc.returncode == 0, proc.stderr[-500:])
        stale = []
        for kind in ("templates", "sprites", "scenes"):
            for name in sorted(os.listdir(os.path.join(folder, kind))):
                shipped = os.path.join(CONTENT, kind, name)
                if not os.path.exists(shipped) or open(shipped, "rb").read() != open(os.path.join(folder, kind, name), "rb").read():
                    stale.append(f"{kind}/{name}")
        check("the widget templates, pictures and showcase are what tools/widgets/make.py writes (rerun it and commit)",
              not stale, stale)


def tween_showcase_page_slides_in():
    # The page waits half a second, then slides in from the left over 1.2 s while it fades in. A
    # row near its bottom edge crosses only the page: count the pixels there that are not the
    # dark background, and the colour just inside the page's right edge.
    background, paper = (0x1b, 0x24, 0x36), (0xf4, 0xf1, 0xea)
    seen = []
    for seconds in ("0.4", "0.9", "2.5"):
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "tween.png")
            proc, report = run(["--offscreen", "--scene", "SC Tween Showcase", "--fixed-dt", "0.0166667", "--seconds", seconds,
                                "--screenshot", shot, "--report", "{report}"], timeout=300)
            if proc.returncode == 1 and "cannot draw offscreen" in proc.stderr:
                print("skip tween showcase: " + proc.stderr.strip().splitlines()[-1])
                return
            check(f"tween showcase at {seconds} s: exits 0 without errors",
                  proc.returncode == 0 and report is not None and report["errors"] == [], proc.stderr[-500:])
            if not os.path.exists(shot):
                check(f"tween showcase at {seconds} s: screenshot written", False)
                return
            width, height, rows = read_png(shot)
            row = rows[int(height * 620 / 720)]
            covered = [x for x in range(0, width * 55 // 100)
                       if sum(abs(row[x * 4 + k] - background[k]) for k in range(3)) > 24]
            edge = max(covered) if covered else -1
            inside = max(edge - 30, 0)
            tone = tuple(row[inside * 4:inside * 4 + 3]) if covered else background
            seen.append((len(covered), edge, tone))
    (hidden, _, _), (moving, moving_edge, moving_tone), (shown, shown_edge, shown_tone) = seen
    check("tween showcase: the page is off screen before its delay", hidden == 0, seen)
    check("tween showcase: halfway the page is partly in and still fading", 0 < moving < shown and
          moving_edge < shown_edge and sum(abs(moving_tone[k] - paper[k]) for k in range(3)) > 30, seen)
    check("tween showcase: at the end the whole page is in, opaque", abs(shown - 506) <= 8 and
          sum(abs(shown_tone[k] - paper[k]) for k in range(3)) <= 12, seen)


def missing_scene_fails_with_its_error():
    proc, report = run(["--headless", "--scene", "SC Nowhere", "--frames", "10", "--report", "{report}"])
    first = proc.stderr.splitlines()[0] if proc.stderr else ""
    check("missing scene exits 2 before the run", proc.returncode == 2 and report is None, proc.returncode)
    check("missing scene names the file", "scenes/SC Nowhere.json" in first, proc.stderr)


def bad_run_arguments_exit_2_before_the_run():
    """Arguments that only the file system can judge: each stops the run at once with its reason."""
    with tempfile.TemporaryDirectory() as scratch:
        plain = os.path.join(scratch, "plain-file")
        with open(plain, "w") as f:
            f.write("x")
        cases = [
            (["--data-dir", plain], "--data-dir " + plain + " is a file, not a folder"),
            (["--report", os.path.join(scratch, "no-such-folder", "r.json")], "cannot be written"),
            (["--report", scratch], "is a folder, not a file"),
            (["--scene", "SC Nowhere"], "no such scene"),
            (["--scene", "../templates/PF Ad Page"], "no such scene"),
            (["--content", plain], "is not a folder"),
            (["--fixed-dt", "1e-30"], "--fixed-dt expects seconds from 0.0001 to 1"),
            (["--fixed-dt", "0"], "--fixed-dt expects seconds from 0.0001 to 1"),
            (["--fixed-dt", "nan"], "--fixed-dt expects seconds from 0.0001 to 1"),
            (["--seconds", "-1"], "--seconds expects a number of seconds"),
        ]
        for args, reason in cases:
            started = time.monotonic()
            proc, _ = run(["--headless", "--frames", "600"] + args)
            elapsed = time.monotonic() - started
            first = proc.stderr.splitlines()[0] if proc.stderr else ""
            name = "bad " + " ".join(os.path.basename(a) if a.startswith(scratch) else a for a in args)
            check(f"{name}: exit 2 with its reason", proc.returncode == 2 and reason in first, proc.stderr)
            check(f"{name}: before the run", elapsed < 10 and "usage: gyre" in proc.stderr, elapsed)
        check("an unwritable report leaves no file", not os.path.exists(os.path.join(scratch, "no-such-folder")))


def broken_content_bytes_still_give_a_report():
    """A content file with bytes that are not UTF-8: the run fails with its error, and the report is written."""
    import shutil
    with tempfile.TemporaryDirectory() as scratch:
        content = os.path.join(scratch, "content")
        shutil.copytree(CONTENT, content, ignore=shutil.ignore_patterns("audio", "fonts", "sprites"))
        with open(os.path.join(content, "scenes", "SC Broken.json"), "wb") as f:
            f.write(b'{"name": "SC Broken", "children": [{"name": "\xff\xfe bad"}]}')
        report = os.path.join(scratch, "r.json")
        proc = subprocess.run([GYRE, "--headless", "--data-dir", scratch, "--content", content, "--scene", "SC Broken",
                               "--frames", "3", "--report", report], capture_output=True, timeout=120)
        check("non-UTF-8 scene exits 1", proc.returncode == 1, proc.returncode)
        parsed = None
        if os.path.exists(report):
            with open(report, encoding="utf-8") as f:
                parsed = json.load(f)
        check("non-UTF-8 scene: report written with the error",
              parsed is not None and any("scenes/SC Broken.json" in e and "invalid JSON" in e for e in parsed["errors"]),
              parsed)


def validator_reads_every_kind_of_file():
    """validate-content reads texts, mixer and services settings, materials, meshes and sounds, and
    prints a broken template once however many files include it."""
    import shutil
    import wave
    validator = os.path.join(os.path.dirname(os.path.abspath(GYRE)), "validate-content")
    with tempfile.TemporaryDirectory() as scratch:
        content = os.path.join(scratch, "content")
        shutil.copytree(CONTENT, content, ignore=shutil.ignore_patterns("fonts", "sprites"))
        files = {
            "loc/en/broken.json": b'{"a": ',
            "loc/en/extra.json": b'{"only_in_english": "Only here"}',
            "settings/mixer.json": b'{"master": {"name": 5}}',
            "settings/services.json": b'[1, 2]',
            "materials/Broken.json": b'{"colour": [1, 2',
            "meshes/Broken.json": b'{"vertices": "many"}',
            "audio/Garbage.wav": b'RIFF\x00\x00\x00\x00WAVEnot a sound at all',
            "templates/PF Broken.json": b'{"name": "Broken", "components": [{"type": "Rigidbody", "mass": -1}]}',
            "scenes/SC Uses Broken 1.json": b'{"name": "SC Uses Broken 1", "children": [{"template": "PF Broken"}]}',
            "scenes/SC Uses Broken 2.json": b'{"name": "SC Uses Broken 2", "children": [{"template": "PF Broken"}]}',
        }
        for name, data in files.items():
            os.makedirs(os.path.dirname(os.path.join(content, name)), exist_ok=True)
            with open(os.path.join(content, name), "wb") as f:
                f.write(data)
        with wave.open(os.path.join(content, "audio", "One Hertz.wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(1)
            w.writeframes(b"\x00\x01" * 4)
        with open(os.path.join(CONTENT, "audio", "Music Menu.ogg"), "rb") as f:
            ogg = f.read()
        with open(os.path.join(content, "audio", "Truncated.ogg"), "wb") as f:
            f.write(ogg[:len(ogg) // 3])
        proc = subprocess.run([validator, "--content", content], capture_output=True, text=True, timeout=300)
        out = proc.stdout
        check("validator: broken content exits 1", proc.returncode == 1, proc.returncode)
        for fragment in ["loc/en/broken.json:", 'loc/zh: no text for the term "only_in_english"', "settings/mixer.json:",
                         "services.json", "materials/Broken.json:", "meshes/Broken.json:", "Garbage.wav",
                         "One Hertz.wav", "sample rate of 1 Hz; expected 4000 to 192000 Hz"]:
            check(f"validator names {fragment}", fragment in out, out[-3000:])
        broken = "templates/PF Broken.json: /components/0/mass: expected 0 to 1e+07, got -1"
        check("validator prints a broken template once", out.count(broken) == 1, out[-3000:])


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


LEVELS = ["SC Level Desert Town", "SC Level Harbour", "SC Level Snow Base", "SC Level Boss Fortress"]


def autoplay(scene, *extra):
    # A full fill, so the level's rewarded-video request never logs a no-fill error.
    return run(["--headless", "--autoplay", "--scene", scene, "--fixed-dt", "0.0166667", "--seed", "7",
                "--set", "ads.fillRate=1", "--report", "{report}"] + list(extra), timeout=300)


def autoplay_wins_each_level():
    for scene in LEVELS:
        proc, report = autoplay(scene)
        check(f"{scene}: autoplay exits 0", proc.returncode == 0, proc.stderr)
        level = (report or {}).get("level")
        check(f"{scene}: level report", level is not None and level["scene"] == scene, report)
        if not level:
            continue
        check(f"{scene}: won", level["result"] == "won", level)
        check(f"{scene}: every enemy killed", level["kills"] == level["enemies"] > 0, level)
        check(f"{scene}: every vehicle destroyed", level["vehicles"] == level["vehicleCount"] > 0, level)
        check(f"{scene}: shots fired, HP left", level["shots"] > 0 and 0 < level["hp"] <= 500, level)
        check(f"{scene}: no errors", report["errors"] == [], report["errors"])
        # The run goes on for 3 s of real (unscaled) time after the end; the level's own clock is game time.
        check(f"{scene}: ends 3 s after the level", level["seconds"] < report["simSeconds"] < level["seconds"] + 6, report)


def autoplay_without_fire_loses():
    for scene in LEVELS:
        proc, report = autoplay(scene, "--set", "autoplay.fire=false")
        level = (report or {}).get("level")
        check(f"{scene}, fire held off: lost", proc.returncode == 0 and level is not None and level["result"] == "lost",
              level or proc.stderr)
        if level:
            # The failure page stores full hit points again, for a revive or a restart.
            check(f"{scene}, fire held off: nothing fired, nothing killed, hit points restored",
                  level["shots"] == 0 and level["kills"] == 0 and level["hp"] == 500, level)


def autoplay_settings_are_checked():
    proc, _ = run(["--headless", "--autoplay", "--set", "autoplay.fire=maybe", "--frames", "1"])
    check("autoplay.fire=maybe: exit 2", proc.returncode == 2 and "autoplay.fire takes true or false" in proc.stderr,
          proc.stderr)
    proc, _ = run(["--headless", "--autoplay", "--set", "autoplay.speed=2", "--frames", "1"])
    check("unknown autoplay setting: exit 2", proc.returncode == 2 and "autoplay.speed" in proc.stderr, proc.stderr)


def every_stage_scene_runs():
    with open(os.path.join(CONTENT, "data", "Global Data.json"), encoding="utf-8") as f:
        stages = [s for level in json.load(f)["Levels"] for s in level["Stages"] if s.get("scene")]
    for stage in stages:
        proc, report = run(["--headless", "--scene", stage["scene"], "--fixed-dt", "0.02", "--seconds", "4",
                            "--seed", "3", "--set", "ads.fillRate=1", "--report", "{report}"])
        level = (report or {}).get("level")
        check(f"stage {stage['name']} ({stage['scene']}) runs", proc.returncode == 0 and report["errors"] == [] and
              level is not None and level["result"] == "running" and level["enemies"] > 0, proc.stderr or report)


def level_picture_offscreen():
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "level.png")
        proc, report = run(["--offscreen", "--scene", "SC Level Desert Town", "--autoplay", "--seconds", "8",
                            "--fixed-dt", "0.0166667", "--seed", "7", "--screenshot", shot, "--report", "{report}"],
                           timeout=300)
        if proc.returncode == 1 and "cannot draw offscreen" in proc.stderr:
            print("skip level picture: " + proc.stderr.strip().splitlines()[-1])
            return
        check("level picture drawn", proc.returncode == 0 and os.path.exists(shot), proc.stderr)
        if not os.path.exists(shot):
            return
        width, height, rows = read_png(shot)
        colours = {tuple(rows[y][x * 4:x * 4 + 3]) for y in range(0, height, 6) for x in range(0, width, 6)}
        check("level picture: many colours", len(colours) > 500, len(colours))
        # The aircraft's olive green sits in the lower middle of the view.
        middle = [tuple(rows[y][x * 4:x * 4 + 3]) for y in range(height // 2, height * 3 // 4, 4)
                  for x in range(width * 2 // 5, width * 3 // 5, 4)]
        olive = [c for c in middle if c[1] > c[0] + 8 and c[1] > c[2] + 8 and c[1] < 160]
        # A hit just taken tints the whole view red for a moment: then the aircraft is told by its dark
        # shape against the lit ground, not by its colour.
        every = [tuple(rows[y][x * 4:x * 4 + 3]) for y in range(0, height, 6) for x in range(0, width, 6)]
        tint = sorted(c[0] - c[1] for c in every)[len(every) // 2]
        lum = lambda c: 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]
        ground = sorted(lum(c) for c in every)[len(every) // 2]
        dark = [c for c in middle if lum(c) < 0.7 * ground]
        check("level picture: the aircraft in view",
              len(olive) > 40 if tint < 60 else len(dark) > 200, (len(olive), len(dark), tint))


def effects_showcase_shows_fire_smoke_and_sparks():
    """Three seconds in, a blast has just gone off: fire and sparks glow, smoke rises above the horizon."""
    with tempfile.TemporaryDirectory() as folder:
        counts = {}
        for frames in (2, 180):
            shot = os.path.join(folder, f"fx-{frames}.png")
            proc, report = run(["--offscreen", "--scene", "SC Effects Showcase", "--frames", str(frames), "--fixed-dt",
                                "0.0166667", "--screenshot", shot, "--report", "{report}"], timeout=300)
            if proc.returncode == 1 and "cannot draw offscreen" in proc.stderr:
                print("skip effects showcase: " + proc.stderr.strip().splitlines()[-1])
                return
            check(f"effects showcase ({frames} frames) exits 0 without errors",
                  proc.returncode == 0 and report is not None and report["errors"] == [], (proc.stderr[-500:], report))
            if not os.path.exists(shot):
                return
            width, height, rows = read_png(shot)
            pixel = lambda x, y: tuple(rows[y][x * 4:x * 4 + 3])
            grid = [(x, y) for y in range(0, height, 4) for x in range(0, width, 4)]
            counts[frames] = {
                "fire": sum(1 for x, y in grid if (lambda p: p[0] > 235 and p[1] > 170 and p[2] < 190)(pixel(x, y))),
                "smoke": sum(1 for x, y in grid if y < height * 0.3 and
                             (lambda p: max(p) - min(p) < 30 and max(p) < 140)(pixel(x, y))),
                "sparks": sum(1 for x, y in grid if y < height // 2 and
                              (lambda p: p[0] > 200 and p[1] > 120 and p[0] - p[2] > 90)(pixel(x, y))),
            }
        if len(counts) < 2:
            return
        before, after = counts[2], counts[180]
        check("effects showcase: a fireball where there was none", after["fire"] > 50 and before["fire"] < 20, counts)
        check("effects showcase: smoke above the horizon", after["smoke"] > 300 and before["smoke"] < 50, counts)
        check("effects showcase: sparks and embers in the air", after["sparks"] > 2 * before["sparks"] + 50, counts)


def sprites_are_what_the_tool_makes():
    """The pictures tool rerun into fresh folders writes the same bytes twice, and the same as content/sprites."""
    tool = os.path.join(os.path.dirname(os.path.abspath(GYRE)), "generate-sprites")
    if not os.path.exists(tool):
        check("generate-sprites is built", False, tool)
        return
    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        runs = [subprocess.run([tool, CONTENT, "--out", folder], capture_output=True, text=True, timeout=300)
                for folder in (first, second)]
        if runs[0].returncode == 3:
            print("skip sprites: " + runs[0].stderr.strip().splitlines()[-1])
            return
        check("generate-sprites exits 0", all(r.returncode == 0 for r in runs), [r.stderr[-500:] for r in runs])
        made = sorted(os.listdir(first))
        check("generate-sprites reruns make the same files", made == sorted(os.listdir(second)), made)
        differing = [n for n in made if open(os.path.join(first, n), "rb").read() !=
                     open(os.path.join(second, n), "rb").read()]
        check("generate-sprites reruns are byte-identical", not differing, differing)
        stale = [n for n in made if not os.path.exists(os.path.join(CONTENT, "sprites", n)) or
                 open(os.path.join(first, n), "rb").read() != open(os.path.join(CONTENT, "sprites", n), "rb").read()]
        check("content/sprites holds what generate-sprites makes (rerun it and commit)", not stale, stale)
        wanted = set()
        for name in os.listdir(os.path.join(CONTENT, "data")):
            with open(os.path.join(CONTENT, "data", name), encoding="utf-8") as f:
                record = json.load(f)
            wanted.add(record.get("imageSprite") or record.get("sprite") or "")
        wanted.discard("")
        missing = sorted(w for w in wanted if w + ".png" not in made)
        check("every weapon and buff record has its picture", not missing and len(wanted) >= 10, missing)
        # Each picture shows something on a clear ground: covered pixels and clear ones both.
        empty = []
        for name in made:
            width, height, rows = read_png(os.path.join(first, name))
            alphas = [rows[y][x * 4 + 3] for y in range(0, height, 3) for x in range(0, width, 3)]
            covered = sum(1 for a in alphas if a > 200) / len(alphas)
            clear = sum(1 for a in alphas if a == 0) / len(alphas)
            if not (0.03 < covered and 0.002 < clear):
                empty.append((name, round(covered, 3), round(clear, 3)))
        check("every picture has a figure on a clear ground", not empty, empty)


def whole_game(data, stages, shop=False):
    report = os.path.join(data, "report.json")
    if os.path.exists(report):
        os.remove(report)
    proc = subprocess.run([GYRE, "--data-dir", data, "--content", CONTENT, "--headless", "--autoplay", "--fixed-dt",
                           "0.0166667", "--seed", "7", "--set", "ads.fillRate=1", "--set", f"autoplay.stages={stages}",
                           "--set", f"autoplay.shop={'true' if shop else 'false'}", "--report", report],
                          capture_output=True, text=True, timeout=900)
    parsed = None
    if os.path.exists(report):
        with open(report, encoding="utf-8") as f:
            parsed = json.load(f)
    return proc, parsed


def autoplay_plays_the_whole_game_and_a_second_run_goes_on():
    with tempfile.TemporaryDirectory() as data:
        proc, report = whole_game(data, 20)
        check("whole game: exits 0", proc.returncode == 0, proc.stderr[-2000:])
        if not report:
            check("whole game: report written", False, proc.stderr[-2000:])
            return
        check("whole game: from the loading scene through home", report["scenes"][:3][:2] == ["SC Loading", "SC Start"],
              report["scenes"][:3])
        stages = report.get("stages", [])
        passed = [s for s in stages if s["result"] in ("won", "reward")]
        check("whole game: 20 stages passed", len(passed) == 20, [(s["name"], s["result"]) for s in stages])
        check("whole game: boss stages won", sum(1 for s in passed if s["scene"].startswith("SC Level Boss")) >= 3,
              [s["scene"] for s in passed])
        check("whole game: bonus scenes passed", any(s["result"] == "reward" for s in passed), stages)
        check("whole game: stage entries complete", all(set(s) >= {"scene", "name", "area", "stage", "result", "seconds",
                                                                   "coins"} for s in stages), stages[:2])
        progress = report.get("progress", {})
        check("whole game: into the second round", progress.get("playthrough") == 1 and
              passed[-1]["area"] >= 10, progress)
        check("whole game: coins earned", report["coins"] > 0 and passed[-1]["coins"] == report["coins"], report["coins"])
        # A video may run out between the look and the tap (the advert back end loads on its own clock).
        errors = [e for e in report["errors"] if e != "请先加载广告"]
        check("whole game: no errors", errors == [], errors[:5])
        proc2, report2 = whole_game(data, 1)
        first = (report2 or {}).get("stages", [{}])[0]
        check("second run: starts where the first stopped",
              proc2.returncode == 0 and report2["scenes"][:2] == ["SC Loading", "SC Start"] and
              first.get("area") == progress["level"] + 9 * progress["playthrough"] + 1 and
              first.get("name") not in (None, passed[0]["name"]), (first, progress))
        # The stored place is read in the level set it was written in: the same stage, not the one before it.
        check("second run: plays the stage the first stopped at, not the last one passed",
              first.get("name") == progress.get("name") and first.get("stage") == progress.get("stage", -1) + 1 and
              first.get("name") != passed[-1]["name"], (first, progress, passed[-1]))


def stored(data):
    """The store's keys and values, read and let go of at once (the game holds its store alone)."""
    import sqlite3
    db = sqlite3.connect(os.path.join(data, "settings.db"))
    try:
        return dict(db.execute("SELECT key, value FROM settings"))
    finally:
        db.close()


def autoplay_shops_between_levels_and_what_it_bought_stays():
    with tempfile.TemporaryDirectory() as data:
        proc, report = whole_game(data, 30, shop=True)
        check("shopping game: exits 0", proc.returncode == 0, proc.stderr[-2000:])
        if not report:
            check("shopping game: report written", False, proc.stderr[-2000:])
            return
        stages = report.get("stages", [])
        shop = report.get("shop", [])
        passed = [s for s in stages if s["result"] in ("won", "reward")]
        check("shopping game: 30 stages passed", len(passed) == 30, [(s["name"], s["result"]) for s in stages])
        check("shopping game: reward stages through the card selection",
              any(s["result"] == "reward" for s in passed) and any(e["kind"] == "card" for e in shop), shop)
        bought = [e["name"] for e in shop if e["kind"] == "weapon"]
        check("shopping game: weapons and a slot bought with coins",
              bought and any(e["kind"] == "slot" for e in shop) and
              all(e["price"] > 0 for e in shop if e["kind"] in ("weapon", "slot")), shop)
        check("shopping game: coins never negative",
              all(e["coinsAfter"] >= 0 for e in shop) and all(s["coins"] >= 0 for s in stages), shop)
        keys = stored(data)
        check("shopping game: every weapon bought is owned",
              all(int(keys.get("Weapon_" + name, 0)) > 0 for name in bought), {n: keys.get("Weapon_" + n) for n in bought})
        equipped = {keys.get(f"currentWeapon{i}") for i in range(3)}
        last_equips = [e["name"] for e in shop if e["kind"] == "equip"][-1:]
        check("shopping game: what it equipped last sits in a slot", all(n in equipped for n in last_equips),
              (last_equips, equipped))
        proc2, report2 = whole_game(data, 1, shop=False)
        keys2 = stored(data)
        check("shopping game, second run: the weapons are still owned and equipped",
              proc2.returncode == 0 and all(int(keys2.get("Weapon_" + n, 0)) > 0 for n in bought) and
              {keys2.get(f"currentWeapon{i}") for i in range(3)} == equipped, (bought, equipped))


def logging_out_erases_the_progress_and_the_agreement_is_asked_again():
    """A player who has played logs out through the options page, by the pointer in a drawn run."""
    with tempfile.TemporaryDirectory() as data:
        proc, _ = whole_game(data, 1)
        check("logout: a stage played first", proc.returncode == 0 and "coin" in stored(data), sorted(stored(data)))
        # Options (bottom right), its logout control, then the question's yes: the controls' centres at 1280x720.
        clicks = [(5.0, 1013, 646), (7.0, 640, 520), (9.0, 507, 433)]
        script = os.path.join(data, "logout.json")
        with open(script, "w", encoding="utf-8") as f:
            json.dump([e for t, x, y in clicks for e in ({"t": t, "type": "down", "x": x, "y": y},
                                                          {"t": t + 0.1, "type": "up"})], f)
        report = os.path.join(data, "logout-report.json")
        proc = subprocess.run([GYRE, "--data-dir", data, "--content", CONTENT, "--offscreen", "--size", "1280x720",
                               "--set", "render.samples=1", "--fixed-dt", "0.0166667", "--seconds", "20", "--set",
                               "input.script=" + script, "--report", report], capture_output=True, text=True, timeout=300)
        with open(report, encoding="utf-8") as f:
            frames = json.load(f)["frames"]
        check("logout: the game quits when asked, before its time is up", proc.returncode == 0 and frames < 20 * 60,
              (proc.returncode, frames, proc.stderr[-1000:]))
        check("logout: the store holds none of the progress", stored(data) == {}, sorted(stored(data)))
        subprocess.run([GYRE, "--data-dir", data, "--content", CONTENT, "--headless", "--fixed-dt", "0.0166667",
                        "--seconds", "5", "--report", report], capture_output=True, text=True, timeout=120)
        with open(report, encoding="utf-8") as f:
            scenes = json.load(f)["scenes"]
        check("logout: the next launch asks for the agreement again", scenes == ["SC Loading"], scenes)


def a_window_plays_by_the_mouse():
    """The real window path: Xvfb as the display, xdotool as the hand."""
    import shutil
    import time
    if not shutil.which("Xvfb") or not shutil.which("xdotool"):
        check("window scenario: Xvfb and xdotool installed (scripts/deps)", False, "missing")
        return
    import select
    # Xvfb takes the first free display and writes its number once it serves it: runs side by side
    # (two checkouts testing at once) each get their own.
    ready_r, ready_w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ready_w), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            pass_fds=(ready_w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(ready_w)
    try:
        number = b""
        while not number.endswith(b"\n") and select.select([ready_r], [], [], 15)[0]:
            chunk = os.read(ready_r, 16)
            if not chunk:
                break
            number += chunk
        os.close(ready_r)
        if not number.strip().isdigit():
            check("window scenario: Xvfb serves a display", False, number)
            return
        display = ":" + number.strip().decode()
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        with tempfile.TemporaryDirectory() as data:
            report = os.path.join(data, "report.json")
            game = subprocess.Popen([GYRE, "--data-dir", data, "--content", CONTENT, "--scene", "SC Start", "--size",
                                     "1280x720", "--seconds", "30", "--seed", "1", "--report", report],
                                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

            def hand(*args):
                subprocess.run(["xdotool"] + list(args), env=env, check=False, timeout=20)

            time.sleep(4)
            # The home page's start control, bottom centre (its centre 110 reference units up).
            hand("mousemove", "640", "647", "click", "1")
            time.sleep(6)
            # Held on the game area for three seconds.
            hand("mousemove", "640", "330", "mousedown", "1")
            time.sleep(3)
            hand("mouseup", "1")
            time.sleep(1)
            # The pause control, top right.
            hand("mousemove", "1216", "57", "click", "1")
            _, err = game.communicate(timeout=120)
            parsed = None
            if os.path.exists(report):
                with open(report, encoding="utf-8") as f:
                    parsed = json.load(f)
        check("window: exits 0", game.returncode == 0, err[-2000:])
        level = (parsed or {}).get("level") or {}
        check("window: the start control loaded the level",
              parsed is not None and "SC Level Desert Town" in parsed["scenes"], parsed and parsed["scenes"])
        check("window: a held press fired", level.get("shots", 0) > 0, level)
        check("window: the pause control paused (game time stopped well before the run ended)",
              level.get("result") == "running" and 0 < level.get("seconds", 99) < 15, level)
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)


if __name__ == "__main__":
    if not os.path.exists(GYRE):
        print(f"no gyre at {GYRE}")
        sys.exit(1)
    for scenario in (sandbox_runs_ten_seconds, seconds_limit_ends_the_run, bad_arguments_exit_2_with_a_reason,
                     offscreen_showcase_writes_a_scene, targets_showcase_runs_and_draws,
                     missing_scene_fails_with_its_error, bad_run_arguments_exit_2_before_the_run,
                     broken_content_bytes_still_give_a_report, validator_reads_every_kind_of_file,
                     remote_settings_are_accepted, ads_settings_are_checked,
                     input_script_is_played_or_refused, ui_showcase_draws_at_both_sizes,
                     hud_showcase_draws_in_both_languages, widget_content_is_what_its_maker_writes,
                     effects_showcase_shows_fire_smoke_and_sparks, tween_showcase_page_slides_in,
                     autoplay_wins_each_level, autoplay_without_fire_loses, autoplay_settings_are_checked,
                     every_stage_scene_runs, level_picture_offscreen, sprites_are_what_the_tool_makes,
                     autoplay_plays_the_whole_game_and_a_second_run_goes_on,
                     autoplay_shops_between_levels_and_what_it_bought_stays,
                     logging_out_erases_the_progress_and_the_agreement_is_asked_again, a_window_plays_by_the_mouse):
        scenario()
    import compliance  # noqa: E402 (beside this file)
    for scenario in compliance.SCENARIOS:
        scenario(GYRE, CONTENT, check)
    print(f"{len(failures)} scenario checks failed" if failures else "all scenario checks passed")
    sys.exit(1 if failures else 0)
