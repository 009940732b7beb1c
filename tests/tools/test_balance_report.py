"""Tests of the balance report: the figures per level and bot leave out attempts that did not
run, the page is one file with no script and a plot per figure, a before/after page shows the
changes, and a file that is no saved run is refused with its name."""

import json
import os
import re
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True
REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "balance"))

import report  # noqa: E402


def line(result, frames=1500, power=10, ceiling=11, hp=40, enemy=0, duel=600, hits=0):
    return {"level": 1, "result": result, "frames": frames, "seconds": frames / 30, "power": power,
            "ceiling": ceiling, "gates_right": 5, "gates_wrong": 0, "jewels": 30, "player_hp": hp,
            "enemy_hp": enemy, "blows": 5, "obstacles_hit": hits, "duel_frames": duel}


def run_of(attempts):
    return {"meta": {"seeds": "1-2"},
            "attempts": [{"bot": b, "level": l, "seed": s, "line": x} for b, l, s, x in attempts]}


NOW = run_of([
    ("good", 1, 1, line("win", power=14, hp=60, duel=600)),
    ("good", 1, 2, line("win", power=12, hp=40, duel=900, hits=2)),
    ("good", 2, 1, None),  # did not run
    ("good", 2, 2, line("lose", power=3, hp=0, enemy=80, duel=300)),
    # Died on the road: no duel, no power at the finish.
    ("idle", 1, 1, line("lose", power=0, ceiling=0, hp=100, enemy=100, duel=0, hits=1)),
])
BEFORE = run_of([
    ("good", 1, 1, line("lose", power=5, hp=0, enemy=50, duel=450)),
    ("good", 1, 2, line("win", power=9, hp=20, duel=600)),
    ("good", 2, 1, line("lose", power=2, hp=0, enemy=90, duel=300)),
    ("idle", 1, 1, line("lose", power=0, ceiling=0, hp=100, enemy=100, duel=0)),
])


class SummaryTest(unittest.TestCase):
    def test_figures_per_level_and_bot(self):
        s = report.summarise(NOW)
        good1 = s[("good", 1)]
        self.assertEqual(good1["win_rate"], 1.0)
        self.assertAlmostEqual(good1["duel_seconds"], 25.0)
        self.assertEqual(good1["duel_seconds_range"], (20.0, 30.0))
        self.assertEqual(good1["power_range"], (12, 14))
        self.assertEqual(good1["obstacles_hit"], 1.0)
        # The attempt that did not run counts nowhere but in "failed".
        self.assertEqual(s[("good", 2)]["failed"], 1)
        self.assertEqual(s[("good", 2)]["win_rate"], 0.0)
        # No duel and no finish line: no duel figures, no power, and no health left from a duel.
        idle = s[("idle", 1)]
        self.assertIsNone(idle["duel_seconds"])
        self.assertIsNone(idle["power"])
        self.assertIsNone(idle["player_hp"])


class PageTest(unittest.TestCase):
    def svgs(self, page):
        return re.findall(r"<svg xmlns=.*?</svg>", page, re.S)

    def test_one_page_with_a_plot_per_figure_and_no_script(self):
        page = report.render(NOW)
        self.assertNotIn("<script", page.lower())
        self.assertNotRegex(page, r"(src|href)=")  # nothing to fetch
        plots = self.svgs(page)
        self.assertEqual(len(plots), 6)
        for svg in plots:
            ElementTree.fromstring(svg)  # each plot is well-formed
        self.assertIn("1 attempt(s) did not run", page)

    def test_before_and_after_shows_the_changes(self):
        page = report.render(NOW, BEFORE)
        # Level 1, good: 50 % → 100 % won, the hero's health 10 → 50.
        self.assertIn('100 % <span class="up">(+50 %)</span>', page)
        self.assertIn('50 <span class="up">(+40)</span>', page)
        # The before run's bars are drawn as outlines beside the new ones.
        self.assertIn("stroke-dasharray", page)
        self.assertIn("Before: seeds 1-2", page)

    def test_a_file_that_is_no_run_is_refused_by_name(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, text in (("broken.json", "{"), ("other.json", json.dumps({"levels": []}))):
                path = os.path.join(folder, name)
                with open(path, "w") as f:
                    f.write(text)
                with self.assertRaises(ValueError) as caught:
                    report.load_run(path)
                self.assertIn(path, str(caught.exception))

    def test_written_atomically_without_leftovers(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "deep", "report.html")
            report.write_atomic(path, report.render(NOW))
            report.write_atomic(path, report.render(NOW, BEFORE))
            self.assertEqual(os.listdir(os.path.dirname(path)), ["report.html"])
            umask = os.umask(0)
            os.umask(umask)
            self.assertEqual(os.stat(path).st_mode & 0o777, 0o666 & ~umask, "not left private")
            with open(path) as f:
                self.assertIn("Before:", f.read())


if __name__ == "__main__":
    unittest.main()
