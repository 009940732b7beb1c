#!/usr/bin/env python3
"""Balance table: plays every level with every bot over a range of seeds in the simulator and
prints, per level and bot, the share of attempts won, the mean frames and the mean health left.

    tools/balance/balance.py [--sim build/ci/bin/wendmoor-sim] [--levels 1-10] [--seeds 1-20]

Each attempt starts from a fresh data folder at its level (--start-level), so levels are
measured on their own, not after a campaign. The bots decline the revive advert, so the table
shows what the run and the duel decide; the other offers keep the bots' seeded choices.

Beside the table it saves the run (--json, every attempt's JSON line) and writes the balance
report (--html: one page with plots, no script). --before names a saved run to compare with:
the report then shows what changed. --report-only draws the report of a saved run (--json)
without playing."""

import argparse
import concurrent.futures
import datetime
import hashlib
import json
import os
import subprocess
import sys
import tempfile

import report


def span(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def attempt(sim, bot, level, seed, template, losses=""):
    with tempfile.TemporaryDirectory(prefix="wm-balance-") as data:
        # The table measures the run and the duel alone: no bot buys a second life with the
        # revive advert (a revival restores full health and would hide what the run decided).
        command = [sim, "--levels", "1", "--seed", str(seed), "--bot", bot, "--start-level", str(level),
                   "--data-dir", data, "--revive", "no"]
        if template:
            command += ["--template", template]
        if losses:
            command += ["--record-losses", losses]
        run = subprocess.run(command, capture_output=True, text=True, timeout=600)
    lines = [json.loads(l) for l in run.stdout.splitlines() if l.startswith("{")]
    if run.returncode != 0 or not lines:
        return bot, level, seed, None
    return bot, level, seed, lines[0]


def content_hash(folder):
    """A digest of every file of the content folder, by relative path and bytes."""
    digest = hashlib.sha256()
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            digest.update(os.path.relpath(path, folder).encode() + b"\0")
            with open(path, "rb") as f:
                digest.update(f.read())
            digest.update(b"\0")
    return digest.hexdigest()


def commit_of(folder):
    run = subprocess.run(["git", "-C", folder, "rev-parse", "HEAD"], capture_output=True, text=True)
    return run.stdout.strip() if run.returncode == 0 else ""


def save_run(path, args, bots, results):
    source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    run = {
        "meta": {"levels": f"{args.levels.start}-{args.levels.stop - 1}",
                 "seeds": f"{args.seeds.start}-{args.seeds.stop - 1}", "bots": bots, "template": args.template,
                 "content_hash": content_hash(os.path.join(source, "content")), "commit": commit_of(source),
                 "date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")},
        "attempts": [{"bot": bot, "level": level, "seed": seed, "line": line}
                     for (bot, level), lines in sorted(results.items()) for seed, line in lines],
    }
    # One attempt a line: small, and a diff of two runs reads line by line.
    text = json.dumps({"meta": run["meta"]}, indent=1)[:-2] + ',\n "attempts": [\n'
    text += ",\n".join(json.dumps(a) for a in run["attempts"]) + "\n ]\n}\n"
    report.write_atomic(path, text)
    return run


def write_report(args, run):
    before = report.load_run(args.before) if args.before else None
    report.write_atomic(args.html, report.render(run, before))
    print(f"report: {args.html}", file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", default="build/ci/bin/wendmoor-sim")
    parser.add_argument("--levels", default="1-10", type=span)
    parser.add_argument("--seeds", default="1-20", type=span)
    parser.add_argument("--bots", default="good,tapper,idle,random")
    parser.add_argument("--template", default="")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("--json", default="build/balance/balance.json", help="where the run is saved")
    parser.add_argument("--html", default="build/balance/report.html", help="where the report is written")
    parser.add_argument("--before", default="", help="a saved run to compare with")
    parser.add_argument("--record-losses", default="", help="write a replay of every lost attempt into this folder")
    parser.add_argument("--report-only", action="store_true", help="draw the report of the saved run --json")
    args = parser.parse_args()
    bots = args.bots.split(",")
    try:
        if args.report_only:
            write_report(args, report.load_run(args.json))
            return 0
        if args.before:
            report.load_run(args.before)
    except ValueError as e:
        print(f"balance: {e}", file=sys.stderr)
        return 1

    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        jobs = [pool.submit(attempt, args.sim, b, l, s, args.template, args.record_losses) for b in bots for l in args.levels
                for s in args.seeds]
        for job in concurrent.futures.as_completed(jobs):
            bot, level, seed, line = job.result()
            results.setdefault((bot, level), []).append((seed, line))
    for lines in results.values():
        lines.sort(key=lambda pair: pair[0])

    failed = 0
    print("| level | " + " | ".join(f"{b} wins | {b} frames | {b} hp" for b in bots) + " |")
    print("|---|" + "---|---|---|" * len(bots))
    for level in args.levels:
        cells = []
        for bot in bots:
            lines = [l for _, l in results.get((bot, level), []) if l]
            failed += len(results.get((bot, level), [])) - len(lines)
            if not lines:
                cells += ["—", "—", "—"]
                continue
            wins = sum(l["result"] == "win" for l in lines)
            frames = sum(l["frames"] for l in lines) / len(lines)
            hp = sum(l["player_hp"] for l in lines) / len(lines)
            cells += [f"{100 * wins / len(lines):.0f} %", f"{frames:.0f}", f"{hp:.0f}"]
        print(f"| {level} | " + " | ".join(cells) + " |")
    write_report(args, save_run(args.json, args, bots, results))
    if failed:
        print(f"{failed} attempt(s) did not run", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
