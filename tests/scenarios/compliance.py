"""Scenarios of the protection of minors and the loading screen: headless runs of the real-name
showcase and the loading scene with the local clock set, and what the store holds afterwards."""
import os
import sqlite3
import subprocess
import tempfile

SHOWCASE = "SC Real Name Showcase"
CURFEW = "您在22点以后不能游玩，请明⽇8点以后再次游玩。"
LIMIT_IN_PLAY = "您的账号已到达每⽇游戏时间上限。"


def _run(gyre, content, data, args, timeout=240):
    report = os.path.join(data, "report.json")
    if os.path.exists(report):
        os.remove(report)
    full = [gyre, "--data-dir", data, "--content", content, "--report", report] + args
    proc = subprocess.run(full, capture_output=True, text=True, timeout=timeout)
    parsed = None
    if os.path.exists(report):
        import json
        with open(report, encoding="utf-8") as f:
            parsed = json.load(f)
    return proc, parsed


def _store(data):
    path = os.path.join(data, "settings.db")
    if not os.path.exists(path):
        return {}
    with sqlite3.connect(path) as db:
        return {key: value for key, _, value in db.execute("SELECT key, type, value FROM settings")}


def _minor(args):
    return ["--headless", "--autoplay", "--scene", SHOWCASE, "--set", "remote.RealName=true", "--set",
            "autoplay.minor=true"] + args


def _no_identity_kept(check, name, values):
    """Only flags, counters and the install's identifier: no name, no number, no birth date."""
    allowed = ("RealNameIsType", "RealNameIsAdult", "GameTimeLength", "IsReminder", "userIdentifier", "IsUserAgreed")
    check(f"{name}: only the named keys are stored", all(k.startswith(allowed) for k in values), values)
    texts = [str(v) for v in values.values()] + list(values)
    check(f"{name}: no name or identity number in the store",
          not any("测试玩家" in t or any(c.isdigit() for c in t) and len(t) == 18 for t in texts), values)


def adult_plays_through(gyre, content, check):
    with tempfile.TemporaryDirectory() as data:
        proc, report = _run(gyre, content, data, ["--headless", "--autoplay", "--scene", SHOWCASE, "--set",
                                                  "remote.RealName=true", "--set", "clock.now=2028-06-14T21:58:00",
                                                  "--fixed-dt", "0.05", "--seconds", "180"])
        log = proc.stdout + proc.stderr
        check("adult: exits 0 without errors", proc.returncode == 0 and report and report["errors"] == [],
              (proc.returncode, log[-800:]))
        check("adult: the form was sent for an adult", "form sent for a made-up adult" in log, log[-800:])
        check("adult: plays on past 22:00 to the end", report and report["simSeconds"] > 179.9 and
              "exit notice" not in log and "quit requested" not in log, log[-800:])
        values = _store(data)
        check("adult: stored as a verified adult", values.get("RealNameIsType") == 1 and
              values.get("RealNameIsAdult") == 1, values)
        check("adult: no play time counted after the check", values.get("GameTimeLength06/14/2028", 0) <= 3, values)
        _no_identity_kept(check, "adult", values)


def minor_plays_until_the_budget_ends_the_session(gyre, content, check):
    with tempfile.TemporaryDirectory() as data:
        proc, report = _run(gyre, content, data, _minor(["--set", "clock.now=2028-06-14T09:00:00", "--fixed-dt", "0.1",
                                                         "--seconds", "6000"]))
        log = proc.stdout + proc.stderr
        check("minor budget: exits 0 without errors", proc.returncode == 0 and report and report["errors"] == [],
              (proc.returncode, log[-800:]))
        check("minor budget: the form was sent for a minor", "form sent for a made-up minor" in log, log[-500:])
        check("minor budget: the reminder once", log.count("five-minute reminder shown") == 1, log.count("reminder"))
        reminder_at = log.find("five-minute reminder")
        check("minor budget: the reminder after 5100 seconds", reminder_at > log.find("Game time length: 5100") >= 0,
              reminder_at)
        check("minor budget: the limit notice in the in-play wording", "exit notice: " + LIMIT_IN_PLAY in log,
              log[-500:])
        check("minor budget: the notice's button ends the session at the budget",
              "quit requested" in log and report and 5400 <= report["simSeconds"] < 5410, report and report["simSeconds"])
        values = _store(data)
        check("minor budget: today's counters", values.get("GameTimeLength06/14/2028") == 5400 and
              values.get("IsReminder06/14/2028") == 1 and values.get("RealNameIsAdult") == 0 and
              values.get("RealNameIsType") == 1, values)
        _no_identity_kept(check, "minor budget", values)


def minor_at_half_past_ten_meets_the_curfew(gyre, content, check):
    with tempfile.TemporaryDirectory() as data:
        # Verified as a minor in the afternoon, then launched again at 22:30.
        _run(gyre, content, data, _minor(["--set", "clock.now=2028-06-14T15:00:00", "--fixed-dt", "0.05",
                                          "--seconds", "10"]))
        proc, report = _run(gyre, content, data, _minor(["--set", "clock.now=2028-06-14T22:30:00", "--fixed-dt",
                                                         "0.05", "--seconds", "60"]))
        log = proc.stdout + proc.stderr
        check("curfew: exits 0 without errors", proc.returncode == 0 and report and report["errors"] == [],
              (proc.returncode, log[-800:]))
        check("curfew: the notice at once", "exit notice: " + CURFEW in log and "Game time length" not in
              log[:log.find("exit notice")], log[-800:])
        check("curfew: the session ends within a second", "quit requested" in log and report and
              report["simSeconds"] < 1.5, report and report["simSeconds"])
        check("curfew: not asked for the number again", "form sent" not in log, log[-500:])
        _no_identity_kept(check, "curfew", _store(data))


def switch_off_shows_nothing(gyre, content, check):
    with tempfile.TemporaryDirectory() as data:
        proc, report = _run(gyre, content, data, ["--headless", "--autoplay", "--scene", SHOWCASE, "--set",
                                                  "autoplay.minor=true", "--set", "clock.now=2028-06-14T23:00:00",
                                                  "--fixed-dt", "0.05", "--seconds", "30"])
        log = proc.stdout + proc.stderr
        check("switch off: exits 0, plays the whole run", proc.returncode == 0 and report and
              report["errors"] == [] and report["simSeconds"] > 29.9, (proc.returncode, log[-500:]))
        check("switch off: no page, no notice, no count", "form sent" not in log and "exit notice" not in log and
              "Game time length" not in log, log[-500:])
        values = _store(data)
        check("switch off: no real-name keys", not any(k.startswith(("RealName", "GameTime", "IsReminder"))
                                                       for k in values), values)


def anti_addiction_messages(gyre, content, check):
    with tempfile.TemporaryDirectory() as data:
        args = ["--headless", "--scene", SHOWCASE, "--seconds", "4", "--set",
                "antiAddiction.messages=500@0.1;1030@0.3=今日游戏时间即将用完;7777@0.4=ignored;9002@0.8"]
        proc, report = _run(gyre, content, data, args)
        log = proc.stdout + proc.stderr
        check("anti-addiction: exits 0 without errors", proc.returncode == 0 and report and report["errors"] == [],
              (proc.returncode, log[-500:]))
        check("anti-addiction: play begins on 500", "玩家登录后判断当前玩家可以进行游戏" in log, log[-500:])
        check("anti-addiction: 1030 as a toast, logged headless", "toast: 今日游戏时间即将用完" in log, log[-500:])
        check("anti-addiction: unknown codes do nothing", "ignored" not in log, log[-500:])
        check("anti-addiction: 9002 quits before the run's end", "quit requested" in log and report and
              report["simSeconds"] < 3.5, report and report["simSeconds"])
        first = _store(data).get("userIdentifier")
        _run(gyre, content, data, ["--headless", "--scene", SHOWCASE, "--frames", "5"])
        check("anti-addiction: one identifier per install", first and len(first) == 36 and
              _store(data).get("userIdentifier") == first, (first, _store(data)))


def loading_asks_once_and_fails_clearly_without_the_start_scene(gyre, content, check):
    with tempfile.TemporaryDirectory() as data:
        # Measured time: the start scene is read on a worker thread, which a fast fixed-step run could outpace.
        proc, report = _run(gyre, content, data, ["--headless", "--autoplay", "--scene", "SC Loading", "--seconds", "4"])
        check("loading: the agreement accepted by autoplay's tap", _store(data).get("IsUserAgreed") == 1,
              _store(data))
        errors = report["errors"] if report else []
        exists = os.path.exists(os.path.join(content, "scenes", "SC Start.json"))
        if exists:
            check("loading: the start scene follows", report and report["scenes"][-1] == "SC Start", report)
        else:
            check("loading: a missing start scene is an error naming it",
                  any('cannot load "SC Start"' in e for e in errors), errors)


def compliance_settings_are_checked(gyre, content, check):
    for setting, reason in (("clock.now=tomorrow", "clock.now expects a local time"),
                            ("clock.now=2028-02-30T10:00:00", "clock.now expects a local time"),
                            ("antiAddiction.clientId=NOT-AN-ID", "expects 18 lower-case letters and digits"),
                            ("antiAddiction.messages=500@soon", "expects CODE@SECONDS"),
                            ("links.privacyPolicy=file:///etc/passwd", "expects an http or https address"),
                            ("autoplay.minor=perhaps", "autoplay.minor takes true or false")):
        proc = subprocess.run([gyre, "--headless", "--content", content, "--frames", "1", "--set", setting],
                              capture_output=True, text=True, timeout=60)
        check(f"bad {setting}: exit 2 with the reason", proc.returncode == 2 and reason in proc.stderr, proc.stderr)


SCENARIOS = (adult_plays_through, minor_plays_until_the_budget_ends_the_session,
             minor_at_half_past_ten_meets_the_curfew, switch_off_shows_nothing, anti_addiction_messages,
             loading_asks_once_and_fails_clearly_without_the_start_scene, compliance_settings_are_checked)
