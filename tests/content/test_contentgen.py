"""Tests of the content generator: mistakes in the sources are refused with the file and the
place named, and the check mode notices every difference from what is on disk."""

import json
import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "contentgen"))

from contentgen import animation, build, characters, levels, panels  # noqa: E402
from contentgen.output import Output  # noqa: E402
from contentgen.sources import SourceError  # noqa: E402
from contentgen.spline import Spline  # noqa: E402
import generate  # noqa: E402


class TempContent:
    """A copy of the sources, the element table and the catalog (or of another such folder) in a
    temporary folder."""

    def __init__(self, copy_of=None):
        self.root = tempfile.mkdtemp(prefix="wm-contentgen-")
        if copy_of:
            shutil.copytree(copy_of, self.root, dirs_exist_ok=True)
            return
        shutil.copytree(os.path.join(REPO, "content", "src"), os.path.join(self.root, "src"))
        csv = os.path.join("resources", "Data", "CSV")
        os.makedirs(os.path.join(self.root, csv))
        shutil.copy(os.path.join(REPO, "content", csv, "ElementData.csv"), os.path.join(self.root, csv))
        shutil.copy(os.path.join(REPO, "content", "catalog.json"), self.root)

    def path(self, rel):
        return os.path.join(self.root, rel)

    def edit_json(self, rel, change):
        with open(self.path(rel), encoding="utf-8") as f:
            doc = json.load(f)
        change(doc)
        with open(self.path(rel), "w", encoding="utf-8") as f:
            json.dump(doc, f)

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


def items(doc):
    return doc["items"]


class SourceMistakes(unittest.TestCase):
    def setUp(self):
        self.content = TempContent()
        self.addCleanup(self.content.close)

    def read(self, rel):
        """Reads one source the way the generator does (a level, a character or the clips)."""
        path = self.content.path(rel)
        if "/levels/" in rel:
            return levels.LevelSource(path)
        if "/characters/" in rel:
            return characters.CharacterSource(path)
        return animation.generate(Output(), self.content.root)

    def expect_error(self, rel, change, *phrases):
        self.content.edit_json(rel, change)
        with self.assertRaises(SourceError) as caught:
            self.read(rel)
        text = str(caught.exception)
        self.assertIn(os.path.basename(rel), text)
        for p in phrases:
            self.assertIn(p, text)

    def test_level_mistakes_are_named(self):
        level = "src/levels/Level_1.json"

        def set_item(index, **fields):
            return lambda d: items(d)[index].update(fields)

        def only_correct(n):
            def change(d):
                kept, seen = [], 0
                for i in d["items"]:
                    if i["item"] == "correct":
                        seen += 1
                        if seen > n:
                            continue
                    kept.append(i)
                d["items"] = kept
            return change

        def all_first(d):
            for i in d["items"]:
                if i["item"] == "correct":
                    i["first"] = True

        cases = [
            ("unknown kind", set_item(0, item="rocket"), ["items[0].item", "rocket"]),
            ("unknown lane", set_item(0, lane="X"), ["items[0].lane"]),
            ("misspelt field", set_item(0, lnae="L"), ["items[0]", "lnae"]),
            ("distance as text", set_item(0, at="14"), ["items[0].at", "wrong kind"]),
            ("unknown colour name", lambda d: d.update(palette={"roads": "#000000"}), ["palette", "roads"]),
            ("first on a crystal", set_item(0, first=True), ["items[0].first"]),
            ("beyond the finish", set_item(0, at=300), ["items[0]", "before the finish line"]),
            ("overlap in a lane", lambda d: items(d).append({"at": 33, "lane": "L", "item": "pill"}), ["overlaps"]),
            ("too few correct slots", only_correct(4), ["at least 5 correct slots"]),
            ("IsFrist on all", all_first, ["about half"]),
            ("length off", lambda d: d["road"].update(length=200), ["road.length", "248"]),
            ("curved duel", lambda d: (d["road"]["points"].append([30, 0, 260]), d["road"].update(length=279.0)),
             ["straight"]),
            ("blocked clean run", lambda d: items(d).append({"at": 70, "lane": "L", "item": "barrel"}),
             ["barrel at 70", "blocks the way"]),
            ("turning through the start doors", lambda d: d["road"]["points"].__setitem__(1, [8, 0, 30]),
             ["road.points", "straight ahead", "start doors"]),
        ]
        for name, change, phrases in cases:
            with self.subTest(name):
                self.setUp()
                self.expect_error(level, change, *phrases)

    def test_obstacle_mistakes_are_named(self):
        level = "src/levels/Level_6.json"

        def set_obstacle(index, **fields):
            return lambda d: d["obstacles"][index].update(fields)

        def add(obstacle):
            return lambda d: d["obstacles"].append(obstacle)

        cases = [
            ("unknown kind", set_obstacle(0, kind="ramp"), ["obstacles[0].kind", "ramp"]),
            ("a barrel without its lane", lambda d: d["obstacles"][2].pop("lane"), ["obstacles[2]", "lane"]),
            ("a field of another kind", add({"at": 60, "kind": "wall", "lane": "C"}), ["obstacles[12]", "lane"]),
            ("lanes apart", add({"at": 60, "kind": "wall", "lanes": "LR"}), ["obstacles[12].lanes", "neighbours"]),
            ("a lane twice", add({"at": 60, "kind": "hole", "lanes": "CC"}), ["obstacles[12].lanes"]),
            ("no length", add({"at": 60, "kind": "hole", "length": 0}), ["obstacles[12].length"]),
            ("past the finish", set_obstacle(11, at=346), ["obstacles[11]", "before the finish line"]),
            ("a gate over a hole", add({"at": 112, "kind": "hole", "length": 4, "lanes": "LC"}),
             ["items[", "correct at 114 in lane L", "over the hole of obstacles[12]"]),
            ("a crystal at a wall", add({"at": 21, "kind": "wall", "lanes": "L"}),
             ["crystal at 21", "at the wall of obstacles[12]"]),
            ("holes overlapping", add({"at": 321, "kind": "hole", "length": 3}), ["overlaps"]),
        ]
        for name, change, phrases in cases:
            with self.subTest(name):
                self.setUp()
                self.expect_error(level, change, *phrases)

    def test_character_and_animation_mistakes_are_named(self):
        anim = "src/anim/Humanoid.json"

        def clip_events(clip, events):
            return lambda d: d["clips"][clip].update(events=events)

        cases = [
            ("missing colour", "src/characters/Char_1.json", lambda d: d["colors"].pop("hair"),
             ["colors", "hair"]),
            ("hair style", "src/characters/Char_1.json", lambda d: d.update(hair="mohawk"), ["mohawk"]),
            ("typo in an event", anim, clip_events("Attack1", [[0.3, "OnMadeDamag"], [0.76, "OnAttackEnded"]]),
             ["clips.Attack1", "OnMadeDamag"]),
            ("attack that never ends", anim, clip_events("Attack2", [[0.3, "OnMadeDamage"]]),
             ["clips.Attack2", "OnAttackEnded"]),
            ("enemy blow in a player attack", anim,
             clip_events("Attack3", [[0.3, "OnEnemyMadeDamage"], [0.9, "OnAttackEnded"]]), ["clips.Attack3"]),
            ("blow after the end", anim, clip_events("EnemyAttack1", [[0.97, "OnEnemyMadeDamage"],
                                                                     [0.9, "OnEnemyAttackEnded"]]),
             ["clips.EnemyAttack1", "before the attack ends"]),
            ("blow in a run", anim, clip_events("Run", [[0.1, "OnMadeDamage"]]), ["clips.Run", "only attack"]),
            ("unknown bone", anim, lambda d: d["clips"]["Idle"]["keys"][0][1].update(tail=[0, 0, 0]),
             ["clips.Idle.keys[0]", "tail"]),
            ("missing clip", anim, lambda d: d["clips"].pop("Victory"), ["Victory"]),
        ]
        for name, rel, change, phrases in cases:
            with self.subTest(name):
                self.setUp()
                self.expect_error(rel, change, *phrases)

    def test_broken_json_names_the_line(self):
        with open(self.content.path("src/levels/Level_2.json"), "a", encoding="utf-8") as f:
            f.write("}")
        with self.assertRaises(SourceError) as caught:
            self.read("src/levels/Level_2.json")
        self.assertRegex(str(caught.exception), r"Level_2\.json: line \d+")


class CheckMode(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Generated once (every write is synced to disk, which is slow); each test works on a copy.
        cls.generated = TempContent()
        cls.out = build.generate_all(cls.generated.root)
        cls.out.write(cls.generated.root)

    @classmethod
    def tearDownClass(cls):
        cls.generated.close()

    def setUp(self):
        self.content = TempContent(copy_of=self.generated.root)
        self.addCleanup(self.content.close)

    def test_a_fresh_generation_is_up_to_date_and_rewrites_nothing(self):
        self.assertEqual(self.out.check(self.content.root), [])
        self.assertEqual(build.generate_all(self.content.root).write(self.content.root), [])

    def test_the_command_tells_up_to_date_stale_and_broken_apart(self):
        import contextlib
        import io
        root = self.content.root
        quiet = io.StringIO()
        with contextlib.redirect_stdout(quiet), contextlib.redirect_stderr(quiet):
            self.assertEqual(generate.main(["--check", "--content", root]), 0)
            os.remove(self.content.path("assets/Levels/Level_2.prefab.json"))
            self.assertEqual(generate.main(["--check", "--content", root]), 1)
            self.assertTrue(os.path.exists(self.content.path("catalog.json")))
            self.content.edit_json("src/levels/Level_2.json", lambda d: d.update(template="Level_02"))
            self.assertEqual(generate.main(["--check", "--content", root]), 2)
            self.assertEqual(generate.main(["--content", root]), 2)
        self.assertIn("Level_2.prefab.json: missing", quiet.getvalue())
        self.assertIn("does not match the file name", quiet.getvalue())
        self.assertFalse(os.path.exists(self.content.path("assets/Levels/Level_2.prefab.json")),
                         "a failed run writes nothing")

    def test_every_kind_of_difference_is_reported(self):
        root = self.content.root
        with open(self.content.path("assets/Levels/Level_1.prefab.json"), "a", encoding="utf-8") as f:
            f.write(" ")
        os.remove(self.content.path("assets/Characters/Char_1.prefab.json"))
        with open(self.content.path("assets/Modifiers/Old_Gate.prefab.json"), "w", encoding="utf-8") as f:
            f.write("{}")
        self.assertEqual(self.out.check(root), [
            "assets/Characters/Char_1.prefab.json: missing",
            "assets/Levels/Level_1.prefab.json: differs",
            "assets/Modifiers/Old_Gate.prefab.json: not generated any more",
        ])
        self.out.write(root)
        self.assertEqual(self.out.check(root), [])
        self.assertFalse(os.path.exists(self.content.path("assets/Modifiers/Old_Gate.prefab.json")))

    def test_a_source_change_shows_as_a_difference(self):
        self.content.edit_json("src/elements.json", lambda d: d["Fire"].update(color="#000000"))
        problems = build.generate_all(self.content.root).check(self.content.root)
        self.assertIn("assets/Materials/Elements/Element_Skin_Material_Fire_Old.material.json: differs", problems)

    def test_the_catalog_keeps_entries_of_other_folders_and_refuses_a_clash(self):
        self.content.edit_json("catalog.json", lambda d: d["assets"].update(
            {"HandMadePanel": "assets/ui/HandMadePanel.prefab.json",
             "Level_99": "assets/Levels/Level_99.prefab.json"}))
        out = build.generate_all(self.content.root)
        self.assertEqual(out.check(self.content.root), ["catalog.json: differs"])
        out.write(self.content.root)
        with open(self.content.path("catalog.json"), encoding="utf-8") as f:
            assets = json.load(f)["assets"]
        self.assertEqual(assets["HandMadePanel"], "assets/ui/HandMadePanel.prefab.json")
        self.assertFalse("Level_99" in assets, "an entry of a generated folder that is not generated any more")
        self.content.edit_json("catalog.json", lambda d: d["assets"].update(
            {"Level_1": "assets/ui/Level_1.prefab.json"}))
        with self.assertRaises(ValueError):
            build.generate_all(self.content.root).check(self.content.root)


class Obstacles(unittest.TestCase):
    def test_a_hole_opens_only_its_lanes_of_the_road_collider(self):
        from contentgen.obstacles import lane_span, road_surface
        spline = Spline([(0, 0, 0), (0, 0, 100)])
        vertices, triangles = road_surface(spline, 4.0, [(40, 10, *lane_span("R", 4.0))])

        def solid_at(x, z):
            for i in range(0, len(triangles), 3):
                a, b, c = (vertices[triangles[i + k]] for k in range(3))
                xs, zs = [p[0] for p in (a, b, c)], [p[2] for p in (a, b, c)]
                if min(xs) - 1e-6 <= x <= max(xs) + 1e-6 and min(zs) - 1e-6 <= z <= max(zs) + 1e-6:
                    return True
            return False

        self.assertTrue(solid_at(1.1, 30))   # right lane before the hole
        self.assertFalse(solid_at(1.1, 45))  # right lane over it
        self.assertTrue(solid_at(0.0, 45))   # middle lane beside it
        self.assertTrue(solid_at(-1.1, 45))  # left lane beside it
        self.assertTrue(solid_at(1.1, 55))   # right lane after it
        full, _ = road_surface(spline, 4.0, [(40, 10, *lane_span("LCR", 4.0))])
        self.assertFalse(any(40 < v[2] < 50 for v in full))

    def test_a_level_with_a_hole_moves_the_road_collider_to_a_gapped_surface(self):
        content = TempContent(copy_of=os.path.join(REPO, "content"))
        self.addCleanup(content.close)
        out = build.generate_all(content.root)
        docs = {path: json.loads(text) for path, text in out.files.items() if "/Levels/Level_" in path}

        def road(doc):
            return next(c for c in doc["children"] if c["name"] == "Road")

        with_hole = road(docs["assets/Levels/Level_6.prefab.json"])
        own = next(c for c in with_hole["components"] if c["type"] == "MeshCollider")
        self.assertEqual(own.get("enabled"), False)
        self.assertEqual([c["name"] for c in with_hole["children"]], ["Surface"])
        without = road(docs["assets/Levels/Level_1.prefab.json"])
        self.assertNotIn("children", without)
        # The building templates the spawners name are generated with the levels.
        for key in ("Levels/Building_Tower", "Levels/Building_Block", "Levels/Building_Spire"):
            self.assertIn(key, out.catalog)


class Panels(unittest.TestCase):
    """The interface prefabs: every reference names an object of its prefab, and the screens
    stay inside the phone's frame."""

    PREFABS = {"UIRoot": panels.ui_root, "LoadingPanel": panels.loading_panel, "GameUIPanel": panels.hud,
               "BootScreen": panels.boot_screen, "LoadingMaskView": panels.loading_mask}
    # Fields that hold a reference to an object or component of the same prefab.
    REFERENCE_FIELDS = {"fillRect", "BG", "targetGraphic"}

    @staticmethod
    def paths(node, prefix=""):
        here = prefix + node["name"] if "name" in node else None
        out = {}
        if here is not None:
            out[here] = node
        for child in node.get("children", []):
            if "name" in child:
                out.update(Panels.paths(child, (here + "/") if here else ""))
        return out

    def references(self, root):
        """(component type, field, path) of every text field that reads like a path."""
        found = []

        def walk(node):
            for comp in node.get("components", []):
                t = comp["type"]
                for field, value in comp.get("fields", {}).items():
                    values = value if isinstance(value, list) else [value]
                    for v in values:
                        if not isinstance(v, str) or v.startswith("#"):
                            continue
                        if t in ("GameUIPanel", "IdlePanel", "UpgradeBtnItem", "LoadingPanel", "UIMgr", "Slider"):
                            if field not in ("text",):
                                found.append((t, field, v))
            for child in node.get("children", []):
                walk(child)
        walk(root)
        return found

    def test_every_reference_names_an_object_of_its_prefab(self):
        for key, build_prefab in self.PREFABS.items():
            root = build_prefab()
            known = {p.split("/", 1)[1] if "/" in p else "" for p in self.paths(root)}
            for comp_type, field, path in self.references(root):
                with self.subTest(prefab=key, component=comp_type, field=field):
                    self.assertIn(path, known)

    def test_the_home_screen_fits_the_reference_width(self):
        def inside(node, depth=0):
            for comp in node.get("components", []):
                if comp["type"] != "RectTransform" or depth > 2:
                    continue
                f = comp["fields"]
                if f["anchorMin"] == f["anchorMax"] and f["anchorMin"][0] == 0.5:
                    half = f["sizeDelta"][0] / 2 + abs(f["anchoredPosition"][0])
                    self.assertLessEqual(half, panels.W / 2, node["name"])
            for child in node.get("children", []):
                if "name" in child:
                    inside(child, depth + 1)
        inside(panels.hud())

    def test_the_loading_screen_is_drawn_over_the_transition_mask(self):
        order = {c["name"]: c["components"][1]["fields"]["sortingOrder"] for c in panels.ui_root()["children"]}
        mask = panels.loading_mask()["components"][1]["fields"]["sortingOrder"]
        self.assertGreater(order["LoadingCanvas"], mask)
        self.assertGreater(mask, order["DialogCanvas"])


class RoadStart(unittest.TestCase):
    def test_every_road_starts_the_runner_just_before_the_start_doors(self):
        # Wherever the author put the road and however long it is, the runner's follower waits
        # at 1 % of its length, 1 m before the doors of the main scene and on its middle line.
        content = TempContent()
        self.addCleanup(content.close)
        cases = [
            ("Level_1 as authored", "Level_1", None),
            ("the longest road", "Level_10", None),
            ("Level_1 authored elsewhere", "Level_1", (5.0, 0.0, -20.0)),
        ]
        for name, level, moved in cases:
            with self.subTest(name):
                rel = f"src/levels/{level}.json"
                if moved:
                    content.edit_json(rel, lambda d: d["road"].update(
                        points=[[p[0] + moved[0], p[1], p[2] + moved[2]] for p in d["road"]["points"]]))
                src = levels.LevelSource(content.path(rel))
                start = src.spline.at_distance(src.spline.length * levels.START_FRACTION).position
                self.assertAlmostEqual(start[0], 0.0, places=2)
                self.assertAlmostEqual(start[2], levels.START_DOORS_Z - levels.START_BEFORE_DOORS, places=2)


class RoadCurve(unittest.TestCase):
    def test_a_straight_road_is_measured_exactly(self):
        s = Spline([(0, 0, 0), (0, 0, 10), (0, 0, 30)])
        self.assertAlmostEqual(s.length, 30.0, places=3)
        p = s.at_distance(12.5)
        self.assertAlmostEqual(p.position[2], 12.5, places=3)
        self.assertAlmostEqual(p.right[0], 1.0, places=6)
        self.assertAlmostEqual(p.yaw(), 0.0, places=6)

    def test_distances_are_along_the_curve_not_the_chords(self):
        s = Spline([(0, 0, 0), (10, 0, 10), (20, 0, 0)])
        chords = 2 * (200 ** 0.5)
        self.assertGreater(s.length, chords)
        # Equal steps along the curve are equal straight steps when they are short.
        a, b, c = (s.at_distance(d).position for d in (5.0, 5.5, 6.0))
        step = lambda u, v: sum((x - y) ** 2 for x, y in zip(u, v)) ** 0.5  # noqa: E731
        self.assertAlmostEqual(step(a, b), 0.5, places=3)
        self.assertAlmostEqual(step(b, c), 0.5, places=3)

    def test_repeated_points_count_once_and_one_point_is_no_road(self):
        self.assertAlmostEqual(Spline([(0, 0, 0), (0, 0, 0), (0, 0, 5)]).length, 5.0, places=3)
        with self.assertRaises(ValueError):
            Spline([(1, 0, 1), (1, 0, 1)])


if __name__ == "__main__":
    unittest.main()
