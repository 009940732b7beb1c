"""The balance report: one self-contained HTML page with SVG plots (no script) of a balance run,
and of a run before it when one is given.

A run is the JSON the balance table saves with --json: {"meta": {...}, "attempts": [{"bot",
"level", "seed", "line"}]}, where "line" is the simulator's JSON line of the attempt (null when
the attempt did not run)."""

import html
import json
import math
import os
import sys

# The one atomic writer of the tools is the content generator's.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "contentgen"))
from contentgen.output import write_atomic  # noqa: E402,F401  (balance.py writes with it)

BOT_COLOURS = {"good": "#1f9d45", "idle": "#8c8276", "random": "#2e7bff", "tapper": "#ee5a24"}
OTHER_COLOURS = ["#7a4de0", "#e3a82b", "#d7332f", "#2fc6f5"]
INK = "#23262b"
MUTED = "#6b7078"
GRID = "#e3e0d8"


def load_run(path):
    """Reads a saved run; raises ValueError naming the file when it is not one."""
    try:
        with open(path, encoding="utf-8") as f:
            run = json.load(f)
    except (OSError, json.JSONDecodeError) as e:
        raise ValueError(f"{path}: cannot read the run: {e}") from None
    if not isinstance(run, dict) or not isinstance(run.get("attempts"), list):
        raise ValueError(f"{path}: not a saved balance run (no \"attempts\" list)")
    return run


# Figures per level and bot.

def mean(values):
    return sum(values) / len(values) if values else None


def summarise(run):
    """{(bot, level): figures} of the attempts that ran."""
    groups = {}
    for a in run["attempts"]:
        groups.setdefault((a["bot"], a["level"]), []).append(a.get("line"))
    out = {}
    for key, lines in groups.items():
        ran = [l for l in lines if l]
        wins = [l for l in ran if l["result"] == "win"]
        duels = [l for l in ran if l.get("duel_frames", 0) > 0]
        reached = [l for l in ran if l.get("ceiling", 0) > 0]
        out[key] = {
            "attempts": len(lines),
            "failed": len(lines) - len(ran),
            "win_rate": len(wins) / len(ran) if ran else None,
            "frames": mean([l["frames"] for l in ran]),
            "duel_seconds": mean([l["duel_frames"] / 30 for l in duels]),
            "duel_seconds_range": (min(l["duel_frames"] for l in duels) / 30, max(l["duel_frames"] for l in duels) / 30)
            if duels else None,
            "player_hp": mean([l["player_hp"] for l in duels]),
            "enemy_hp": mean([l["enemy_hp"] for l in duels]),
            "power": mean([l["power"] for l in reached]),
            "power_range": (min(l["power"] for l in reached), max(l["power"] for l in reached)) if reached else None,
            "ceiling": max((l["ceiling"] for l in reached), default=None),
            "obstacles_hit": mean([l.get("obstacles_hit", 0) for l in ran]),
            "timed_out": sum(1 for l in ran if l.get("timed_out")),
        }
    return out


def axes_of(run):
    bots, levels = [], []
    for a in run["attempts"]:
        if a["bot"] not in bots:
            bots.append(a["bot"])
        if a["level"] not in levels:
            levels.append(a["level"])
    return bots, sorted(levels)


def colour(bot, bots):
    if bot in BOT_COLOURS:
        return BOT_COLOURS[bot]
    return OTHER_COLOURS[bots.index(bot) % len(OTHER_COLOURS)]


# SVG.

def esc(text):
    return html.escape(str(text), quote=True)


def nice_step(span):
    """A round step (1, 2 or 5 × a power of ten) that cuts span into at most five parts."""
    if span <= 0:
        return 1
    base = 10 ** math.floor(math.log10(span / 5))
    for m in (1, 2, 5, 10):
        if span / (m * base) <= 5:
            return m * base
    return 10 * base


def nice_top(value):
    """A round number at or above value for an axis: a whole number of round steps."""
    if value <= 0:
        return 1
    step = nice_step(value)
    return math.ceil(value / step - 1e-9) * step


class Chart:
    """A chart of one figure per level: a group of marks per level, one per bot."""

    def __init__(self, title, levels, bots, top, unit="", width=900, height=260):
        self.title, self.levels, self.bots, self.top, self.unit = title, levels, bots, top, unit
        self.width, self.height = width, height
        self.left, self.right, self.upper, self.lower = 56, 16, 34, 34
        self.parts = []

    def x_group(self, i):
        inner = self.width - self.left - self.right
        return self.left + inner * i / max(len(self.levels), 1)

    def group_width(self):
        return (self.width - self.left - self.right) / max(len(self.levels), 1)

    def y(self, value):
        inner = self.height - self.upper - self.lower
        return self.upper + inner * (1 - min(max(value / self.top, 0), 1.05))

    def slot(self, level_index, bot_index, slots=None):
        """The x range of one bot's mark in a level's group."""
        slots = slots or len(self.bots)
        w = self.group_width() * 0.8 / slots
        x0 = self.x_group(level_index) + self.group_width() * 0.1 + w * bot_index
        return x0, x0 + w

    def frame(self):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
               f'viewBox="0 0 {self.width} {self.height}" role="img" aria-label="{esc(self.title)}">',
               f'<text x="{self.left}" y="20" font-size="14" font-weight="600" fill="{INK}">{esc(self.title)}</text>']
        step = nice_step(self.top)
        for k in range(int(round(self.top / step)) + 1):
            value = step * k
            y = self.y(value)
            out.append(f'<line x1="{self.left}" x2="{self.width - self.right}" y1="{y:.1f}" y2="{y:.1f}" '
                       f'stroke="{GRID}"/>')
            label = f"{value:g}{self.unit}"
            out.append(f'<text x="{self.left - 6}" y="{y + 4:.1f}" font-size="11" text-anchor="end" '
                       f'fill="{MUTED}">{esc(label)}</text>')
        for i, level in enumerate(self.levels):
            cx = self.x_group(i) + self.group_width() / 2
            out.append(f'<text x="{cx:.1f}" y="{self.height - 14}" font-size="11" text-anchor="middle" '
                       f'fill="{MUTED}">{esc(level)}</text>')
        out.append(f'<text x="{self.width - self.right}" y="{self.height - 2}" font-size="11" text-anchor="end" '
                   f'fill="{MUTED}">level</text>')
        return out

    def bar(self, li, bi, value, fill, hollow=False, slots=None, label=None):
        if value is None:
            return
        x0, x1 = self.slot(li, bi, slots)
        y0, y1 = self.y(value), self.y(0)
        style = f'fill="none" stroke="{fill}" stroke-width="1.5" stroke-dasharray="3 2"' if hollow else f'fill="{fill}"'
        tip = f"<title>{esc(label)}</title>" if label else ""
        self.parts.append(f'<rect x="{x0:.1f}" y="{y0:.1f}" width="{x1 - x0:.1f}" height="{max(y1 - y0, 0.5):.1f}" '
                          f'{style}>{tip}</rect>')

    def dot(self, li, bi, value, fill, spread=None, hollow=False, slots=None, label=None):
        if value is None:
            return
        x0, x1 = self.slot(li, bi, slots)
        cx = (x0 + x1) / 2
        if spread:
            self.parts.append(f'<line x1="{cx:.1f}" x2="{cx:.1f}" y1="{self.y(spread[0]):.1f}" '
                              f'y2="{self.y(spread[1]):.1f}" stroke="{fill}" stroke-width="2" '
                              f'stroke-opacity="{0.35 if hollow else 0.6}"/>')
        style = f'fill="#ffffff" stroke="{fill}" stroke-width="1.5"' if hollow else f'fill="{fill}"'
        tip = f"<title>{esc(label)}</title>" if label else ""
        self.parts.append(f'<circle cx="{cx:.1f}" cy="{self.y(value):.1f}" r="4" {style}>{tip}</circle>')

    def tick(self, li, value, stroke, label=None):
        if value is None:
            return
        x0 = self.x_group(li) + self.group_width() * 0.05
        x1 = self.x_group(li) + self.group_width() * 0.95
        tip = f"<title>{esc(label)}</title>" if label else ""
        self.parts.append(f'<line x1="{x0:.1f}" x2="{x1:.1f}" y1="{self.y(value):.1f}" y2="{self.y(value):.1f}" '
                          f'stroke="{stroke}" stroke-width="2">{tip}</line>')

    def svg(self):
        return "\n".join(self.frame() + self.parts + ["</svg>"])


def legend(bots, before):
    items = []
    for bot in bots:
        c = colour(bot, bots)
        items.append(f'<span class="key"><svg width="14" height="14"><rect width="14" height="14" fill="{c}"/>'
                     f'</svg>{esc(bot)}</span>')
    if before:
        items.append('<span class="key"><svg width="14" height="14"><rect x="1" y="1" width="12" height="12" '
                     f'fill="none" stroke="{MUTED}" stroke-dasharray="3 2"/></svg>before (outline, left of each '
                     'bar; hollow dots)</span>')
    return '<p class="legend">' + " ".join(items) + "</p>"


def figure_chart(title, levels, bots, now, before, figure, top, unit="", kind="bar", ceiling=False):
    chart = Chart(title, levels, bots, top, unit)
    slots = len(bots) * (2 if before else 1)
    for li, level in enumerate(levels):
        if ceiling:
            ceil = max((now.get((b, level), {}).get("ceiling") or 0 for b in bots), default=0)
            chart.tick(li, ceil or None, INK, f"level {level}: ceiling {ceil}")
        for bi, bot in enumerate(bots):
            c = colour(bot, bots)
            pairs = [(before, True), (now, False)] if before else [(now, False)]
            for pi, (run, hollow) in enumerate(pairs):
                figs = run.get((bot, level))
                if not figs:
                    continue
                value = figs.get(figure)
                if value is None:
                    continue
                shown = value * 100 if unit == " %" else value
                slot = bi * len(pairs) + pi
                label = f"{'before: ' if hollow else ''}{bot}, level {level}: {shown:.1f}{unit}"
                if kind == "bar":
                    chart.bar(li, slot, shown, c, hollow, slots, label)
                else:
                    spread = figs.get(figure + "_range")
                    chart.dot(li, slot, shown, c, spread, hollow, slots, label)
    return chart.svg()


def top_of(runs, figure, extra=0):
    values = [f.get(figure) or 0 for run in runs for f in run.values()]
    ranges = [f.get(figure + "_range") for run in runs for f in run.values()]
    values += [r[1] for r in ranges if r]
    return nice_top(max(values + [extra, 0]) * 1.05 or 1)


def delta_cell(now, before, fmt, scale=1, better="higher"):
    if now is None:
        return "<td>—</td>"
    text = fmt.format(now * scale)
    if before is None:
        return f"<td>{text}</td>"
    d = (now - before) * scale
    if fmt.format(abs(d)) == fmt.format(0):
        return f"<td>{text}</td>"
    good = (d > 0) == (better == "higher")
    cls = "up" if good else "down"
    if better == "none":
        cls = "moved"
    return f'<td>{text} <span class="{cls}">({"+" if d > 0 else "−"}{fmt.format(abs(d))})</span></td>'


def table(levels, bots, now, before):
    head = "".join(f'<th colspan="5">{esc(b)}</th>' for b in bots)
    sub = "".join("<th>wins</th><th>frames</th><th>duel s</th><th>hp left</th><th>hits</th>" for _ in bots)
    rows = []
    for level in levels:
        cells = [f"<td>{esc(level)}</td>"]
        for bot in bots:
            n = now.get((bot, level), {})
            b = (before or {}).get((bot, level), {}) if before else {}
            cells.append(delta_cell(n.get("win_rate"), b.get("win_rate"), "{:.0f} %", 100))
            cells.append(delta_cell(n.get("frames"), b.get("frames"), "{:.0f}", better="none"))
            cells.append(delta_cell(n.get("duel_seconds"), b.get("duel_seconds"), "{:.1f}", better="none"))
            cells.append(delta_cell(n.get("player_hp"), b.get("player_hp"), "{:.0f}"))
            cells.append(delta_cell(n.get("obstacles_hit"), b.get("obstacles_hit"), "{:.1f}", better="lower"))
        rows.append("<tr>" + "".join(cells) + "</tr>")
    return (f'<table><thead><tr><th rowspan="2">level</th>{head}</tr><tr>{sub}</tr></thead>'
            f'<tbody>{"".join(rows)}</tbody></table>')


def describe(run):
    meta = run.get("meta", {})
    parts = []
    if meta.get("seeds"):
        parts.append(f"seeds {meta['seeds']}")
    if meta.get("template"):
        parts.append(f"template {meta['template']}")
    if meta.get("content_hash"):
        parts.append(f"content {meta['content_hash'][:12]}")
    if meta.get("commit"):
        parts.append(f"commit {meta['commit'][:10]}")
    if meta.get("date"):
        parts.append(meta["date"])
    parts.append(f"{len(run['attempts'])} attempts")
    return ", ".join(parts)


def render(run, before=None, title="Balance report"):
    """The page, as text."""
    bots, levels = axes_of(run)
    if before:
        before_bots, before_levels = axes_of(before)
        bots += [b for b in before_bots if b not in bots]
        levels = sorted(set(levels) | set(before_levels))
    now = summarise(run)
    was = summarise(before) if before else None
    runs = [now] + ([was] if was else [])
    failed = sum(f["failed"] for f in now.values())
    timed_out = sum(f["timed_out"] for f in now.values())

    charts = [
        figure_chart("Win rate per level", levels, bots, now, was, "win_rate", 100, " %"),
        figure_chart("Duel length (seconds from the finish line to the end; mean, and the range)", levels, bots,
                     now, was, "duel_seconds", top_of(runs, "duel_seconds"), " s", kind="dot"),
        figure_chart("Health left after the duel (the hero's, mean of the duels fought)", levels, bots, now, was,
                     "player_hp", top_of(runs, "player_hp"), kind="bar"),
        figure_chart("Enemy health left after the duel (mean of the duels fought)", levels, bots, now, was,
                     "enemy_hp", top_of(runs, "enemy_hp"), kind="bar"),
        figure_chart("Power at the finish line (mean and range) against the level's ceiling (black line)",
                     levels, bots, now, was, "power", top_of(runs, "power", max(
                         (f.get("ceiling") or 0 for f in now.values()), default=0)), kind="dot", ceiling=True),
        figure_chart("Obstacles hit per attempt (mean)", levels, bots, now, was, "obstacles_hit",
                     top_of(runs, "obstacles_hit"), kind="bar"),
    ]
    notes = []
    if failed:
        notes.append(f'<p class="warn">{failed} attempt(s) did not run and are left out.</p>')
    if timed_out:
        notes.append(f'<p class="warn">{timed_out} attempt(s) did not end in time and count as lost.</p>')
    compared = f"<p>Before: {esc(describe(before))}. Changes are shown in brackets after each figure.</p>" \
        if before else ""
    return f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>{esc(title)}</title>
<style>
body {{ font-family: "Noto Sans", "DejaVu Sans", sans-serif; color: {INK}; background: #f4f1ea;
       max-width: 960px; margin: 24px auto; padding: 0 16px; }}
h1 {{ font-size: 24px; margin-bottom: 4px; }}
p {{ color: {MUTED}; }}
section {{ background: #ffffff; border-radius: 6px; padding: 8px 12px; margin: 12px 0; }}
table {{ border-collapse: collapse; font-size: 13px; background: #ffffff; }}
th, td {{ border: 1px solid {GRID}; padding: 3px 6px; text-align: right; white-space: nowrap; }}
th {{ background: #faf8f3; }}
.legend .key {{ margin-right: 14px; display: inline-flex; gap: 4px; align-items: center; color: {INK}; }}
.up {{ color: #1f9d45; }} .down {{ color: #d7332f; }} .moved {{ color: #7a4de0; }}
.warn {{ color: #d7332f; }}
</style>
</head>
<body>
<h1>{esc(title)}</h1>
<p>{esc(describe(run))}. Each attempt is played on its own from a fresh record at its level.</p>
{compared}
{"".join(notes)}
{legend(bots, bool(before))}
{"".join(f"<section>{c}</section>" for c in charts)}
<h2>Table</h2>
<p>Per level and bot: share of attempts won, mean frames (1/30 s), mean duel seconds, the hero's mean health
left after a duel, mean obstacles hit.</p>
<div style="overflow-x: auto">{table(levels, bots, now, was)}</div>
</body>
</html>
"""
