#!/usr/bin/env python3
"""Balance table: plays every level with every bot over a range of seeds in the simulator and
prints, per level and bot, the share of attempts won, the mean frames and the mean health left.

    tools/balance/balance.py [--sim build/ci/bin/wendmoor-sim] [--levels 1-10] [--seeds 1-20]

Each attempt starts from a fresh data folder at its level (--start-level), so levels are
measured on their own, not after a campaign."""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile


def span(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def attempt(sim, bot, level, seed, template):
    with tempfile.TemporaryDirectory(prefix="wm-balance-") as data:
        command = [sim, "--levels", "1", "--seed", str(seed), "--bot", bot, "--start-level", str(level),
                   "--data-dir", data]
        if template:
            command += ["--template", template]
        run = subprocess.run(command, capture_output=True, text=True, timeout=600)
    lines = [json.loads(l) for l in run.stdout.splitlines() if l.startswith("{")]
    if run.returncode != 0 or not lines:
        return bot, level, seed, None
    return bot, level, seed, lines[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", default="build/ci/bin/wendmoor-sim")
    parser.add_argument("--levels", default="1-10", type=span)
    parser.add_argument("--seeds", default="1-20", type=span)
    parser.add_argument("--bots", default="good,tapper,idle,random")
    parser.add_argument("--template", default="")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()
    bots = args.bots.split(",")

    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        jobs = [pool.submit(attempt, args.sim, b, l, s, args.template) for b in bots for l in args.levels
                for s in args.seeds]
        for job in concurrent.futures.as_completed(jobs):
            bot, level, seed, line = job.result()
            results.setdefault((bot, level), []).append(line)

    failed = 0
    print("| level | " + " | ".join(f"{b} wins | {b} frames | {b} hp" for b in bots) + " |")
    print("|---|" + "---|---|---|" * len(bots))
    for level in args.levels:
        cells = []
        for bot in bots:
            lines = [l for l in results.get((bot, level), []) if l]
            failed += len(results.get((bot, level), [])) - len(lines)
            if not lines:
                cells += ["—", "—", "—"]
                continue
            wins = sum(l["result"] == "win" for l in lines)
            frames = sum(l["frames"] for l in lines) / len(lines)
            hp = sum(l["player_hp"] for l in lines) / len(lines)
            cells += [f"{100 * wins / len(lines):.0f} %", f"{frames:.0f}", f"{hp:.0f}"]
        print(f"| {level} | " + " | ".join(cells) + " |")
    if failed:
        print(f"{failed} attempt(s) did not run", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
