"""Level templates from level descriptions: a road, and items by distance along it and lane."""

import math
import os

from .obstacles import COLLIDER_MARGIN, COLLIDER_STEP, OBSTACLE_PALETTE, BUILDINGS, ObstacleBuilder, \
    generate_buildings, lane_span
from .output import hex_color
from .scene import BOX, CAPSULE, CYLINDER, SPHERE, burst, comp, node, visual
from .sources import SourceError, check_keys, list_sources, load_json, require
from .spline import Spline

LANES = {"L": -1.1, "C": 0.0, "R": 1.1}
ITEM_KINDS = ("correct", "incorrect", "crystal", "pill", "barrel", "chest")
PALETTE = {
    "road": "#4A5870", "edge": "#FFD23F", "edgeAlt": "#FF5D8F", "ground": "#7BC86C",
    "crystal": "#3DF5FF", "crystalGlow": "#B8FCFF55", "pill": "#1C1C22", "pillCap": "#E8322B",
    "barrel": "#E8322B", "barrelBand": "#151515", "barrelStripe": "#FFC400", "chest": "#C98A2B", "chestTrim": "#FFE066", "finish": "#FFFFFF",
    "finishAlt": "#1F1F1F", "stand": "#3E8EFF", "enemyStand": "#FF4E4E", "arena": "#F2E2C4",
    "marker": "#FF00FF", **OBSTACLE_PALETTE,
}
OBSTACLE_KINDS = ("barrel", "rocket", "wall", "hole", "trampoline", "roulette")
# The fields of each obstacle kind besides "at" and "kind", with their defaults.
OBSTACLE_FIELDS = {
    "barrel": {"lane": None, "run": 60.0, "speed": 3.0, "dis": 60.0},
    "rocket": {"lane": None, "run": 90.0, "speed": 6.0, "dis": 60.0},
    "wall": {"lanes": "LCR"},
    "hole": {"lanes": "LCR", "length": 8.0},
    "trampoline": {"power": 5.0},
    "roulette": {"lane": "C", "speed": 90.0},
}
# The building templates the spawner of a level with "buildings" leaves by the road.
BUILDING_PREFIX = "Levels/"
BUILDING_FOLDER = "assets/Levels/Buildings"
# Metres after a correct gate in which a clean run moves over to the next gate's lane.
SWITCH = 3.0
# The start doors of the main scene stand across the road at this z (the scene's StartPlatform,
# centred on x 0). The runner waits behind them facing the camera on the home screen, so every
# road is laid with its start (the follower's 1 % of the length) this far before the doors:
# a road longer than 350 m would otherwise park the runner past the closed doors, out of sight.
START_DOORS_Z = 3.5
START_BEFORE_DOORS = 1.0
# Fraction of the road at which the runner's follower waits for the run.
START_FRACTION = 0.01
# Metres of painted road behind the start (the cameras of levels 1 and 2 look over it).
START_APRON = 12.0


class LevelSource:
    """One level description, checked."""

    def __init__(self, path):
        self.path = path
        doc = load_json(path)
        check_keys(doc, ("template", "road", "finish", "items", "obstacles", "buildings", "palette", "notes"),
                   path, "level")
        self.template = require(doc, "template", path, "level", str)
        road = require(doc, "road", path, "level", dict)
        check_keys(road, ("points", "length", "width"), path, "road")
        self.points = require(road, "points", path, "road", list)
        self.declared_length = float(require(road, "length", path, "road", (int, float)))
        self.width = float(road.get("width", 4))
        palette = doc.get("palette", {})
        check_keys(palette, PALETTE, path, "palette")
        self.palette = dict(PALETTE, **palette)
        finish = require(doc, "finish", path, "level", dict)
        check_keys(finish, ("at", "playerStand", "enemyStand"), path, "finish")
        self.finish_at = float(require(finish, "at", path, "finish", (int, float)))
        self.player_stand = float(finish.get("playerStand", 6))
        self.enemy_stand = float(finish.get("enemyStand", 15))
        self.items = []
        for i, it in enumerate(require(doc, "items", path, "level", list)):
            self.items.extend(self._expand(it, f"items[{i}]"))
        self.obstacles = [self._obstacle(o, f"obstacles[{i}]") for i, o in
                          enumerate(doc.get("obstacles", []))]
        self.buildings = doc.get("buildings")
        if self.buildings is not None:
            check_keys(self.buildings, ("every", "speed"), path, "buildings")
            self.buildings = {"every": float(self.buildings.get("every", 12)),
                              "speed": float(self.buildings.get("speed", 8))}
        try:
            self.spline = Spline(self._placed(self.points))
        except ValueError as e:
            raise SourceError(f"{path}: road.points: {e}") from None
        self._validate()

    def _placed(self, points):
        """The road's points moved so that its start stands START_BEFORE_DOORS metres before the
        start doors, the road running straight along +z from there through the doors."""
        spline = Spline(points)
        start_at = spline.length * START_FRACTION
        start = spline.at_distance(start_at)
        beyond = start_at + START_BEFORE_DOORS + 1.5  # past the lasers in front of the doors
        for k in range(11):
            sample = spline.at_distance(beyond * k / 10)
            if sample.forward[2] < 0.99 or abs(sample.position[0] - start.position[0]) > 0.3:
                raise SourceError(f"{self.path}: road.points: the road must run straight ahead (+z) from its "
                                  f"start for {beyond:.1f} m, through the start doors")
        shift = (round(-start.position[0], 3), 0.0,
                 round(START_DOORS_Z - START_BEFORE_DOORS - start.position[2], 3))
        return [(float(p[0]) + shift[0], float(p[1]), float(p[2]) + shift[2]) for p in points]

    def _expand(self, it, where):
        path = self.path
        check_keys(it, ("at", "lane", "item", "first", "under", "count", "every"), path, where)
        kind = require(it, "item", path, where, str)
        if kind not in ITEM_KINDS:
            raise SourceError(f"{path}: {where}.item: {kind!r} is not one of {', '.join(ITEM_KINDS)}")
        lane = require(it, "lane", path, where, str)
        if lane not in LANES:
            raise SourceError(f"{path}: {where}.lane: {lane!r} is not one of L, C, R")
        under = it.get("under", "LevelElementMgr")
        if under not in ("LevelElementMgr", "LevelProp"):
            raise SourceError(f"{path}: {where}.under: slots go under LevelElementMgr or LevelProp")
        if "first" in it and kind != "correct":
            raise SourceError(f"{path}: {where}.first: only correct slots have it")
        count = int(it.get("count", 1))
        every = float(it.get("every", 2.5))
        at = float(require(it, "at", path, where, (int, float)))
        return [{"at": at + k * every, "lane": lane, "kind": kind, "first": bool(it.get("first", False)),
                 "under": under, "where": where} for k in range(count)]

    def _obstacle(self, o, where):
        path = self.path
        kind = require(o, "kind", path, where, str)
        if kind not in OBSTACLE_KINDS:
            raise SourceError(f"{path}: {where}.kind: {kind!r} is not one of {', '.join(OBSTACLE_KINDS)}")
        fields = OBSTACLE_FIELDS[kind]
        check_keys(o, ("at", "kind", *fields), path, where)
        out = {"kind": kind, "at": float(require(o, "at", path, where, (int, float))), "where": where}
        for key, default in fields.items():
            value = require(o, key, path, where) if default is None else o.get(key, default)
            if isinstance(default, float):
                if not isinstance(value, (int, float)) or isinstance(value, bool) or value <= 0:
                    raise SourceError(f"{path}: {where}.{key}: wrong kind of value {value!r}")
                value = float(value)
            out[key] = value
        if "lane" in out and out["lane"] not in LANES:
            raise SourceError(f"{path}: {where}.lane: {out['lane']!r} is not one of L, C, R")
        if "lanes" in out:
            try:
                out["span"] = lane_span(out["lanes"], self.width)
            except (ValueError, TypeError) as e:
                raise SourceError(f"{path}: {where}.lanes: {e}") from None
        out["end"] = out["at"] + out.get("length", 0.0)
        return out

    def _validate(self):
        p, length = self.path, self.spline.length
        if abs(length - self.declared_length) > 1.0:
            raise SourceError(f"{p}: road.length: declared {self.declared_length:g} m, the points give "
                              f"{length:.1f} m")
        if self.finish_at + self.enemy_stand + 10 > length:
            raise SourceError(f"{p}: finish: the enemy stand needs 10 m of road beyond it")
        a = self.spline.at_distance(self.finish_at - 5).forward
        b = self.spline.at_distance(length).forward
        if a[0] * b[0] + a[2] * b[2] < math.cos(math.radians(1.0)):
            raise SourceError(f"{p}: road: the road must run straight from 5 m before the finish to its end")
        for it in self.items:
            if not 8 <= it["at"] <= self.finish_at - 4:
                raise SourceError(f"{p}: {it['where']}: at {it['at']:g} is not between 8 and 4 m "
                                  f"before the finish line")
        by_lane = sorted(self.items, key=lambda x: (x["lane"], x["at"]))
        for a, b in zip(by_lane, by_lane[1:]):
            if a["lane"] == b["lane"] and b["at"] - a["at"] < 1.5:
                raise SourceError(f"{p}: {b['where']}: overlaps {a['where']} in lane {a['lane']}")
        correct = [i for i in self.items if i["kind"] == "correct"]
        if len(correct) < 5:
            raise SourceError(f"{p}: a level needs at least 5 correct slots, it has {len(correct)}")
        firsts = sum(1 for i in correct if i["first"])
        if not 0.3 <= firsts / len(correct) <= 0.7:
            raise SourceError(f"{p}: about half the correct slots should be \"first\" ({firsts} of "
                              f"{len(correct)})")
        for kind in ITEM_KINDS:
            if not any(i["kind"] == kind for i in self.items):
                raise SourceError(f"{p}: no {kind} in the level")
        self._validate_route(correct)
        self._validate_obstacles()

    def _validate_obstacles(self):
        """Obstacles stand on the road between the start and the finish; nothing is placed over
        a hole or inside a wall, and nothing stands in the way of a gate."""
        p = self.path
        for o in self.obstacles:
            if o["at"] < 8 or o["end"] > self.finish_at - 4:
                raise SourceError(f"{p}: {o['where']}: {o['kind']} from {o['at']:g} to {o['end']:g} is not "
                                  f"between 8 and 4 m before the finish line")
            if "span" not in o:
                continue
            lo, hi = o["span"]
            margin = 1.0 if o["kind"] == "hole" else 2.0
            for it in self.items:
                if o["at"] - margin <= it["at"] <= o["end"] + margin and lo < LANES[it["lane"]] < hi:
                    what = "over the hole" if o["kind"] == "hole" else "at the wall"
                    raise SourceError(f"{p}: {it['where']}: a {it['kind']} at {it['at']:g} in lane "
                                      f"{it['lane']} stands {what} of {o['where']}")
        holes = sorted((o for o in self.obstacles if o["kind"] == "hole"), key=lambda o: o["at"])
        for a, b in zip(holes, holes[1:]):
            if b["at"] < a["end"] + 2:
                raise SourceError(f"{p}: {b['where']}: the hole overlaps the one of {a['where']}")

    def _validate_route(self, correct):
        """A hero who moves over to the next correct gate's lane right after passing a gate
        (within SWITCH metres) meets no hazard on the way: every level can be run clean."""
        p = self.path
        hazards = [i for i in self.items if i["kind"] in ("incorrect", "barrel", "pill")]
        rows = sorted(correct, key=lambda i: i["at"])
        for a, b in zip(rows, rows[1:]):
            for h in hazards:
                crossing = a["at"] + 1 <= h["at"] <= a["at"] + SWITCH + 1 and a["lane"] != b["lane"] and \
                    h["lane"] == "C"
                waiting = a["at"] + SWITCH < h["at"] <= b["at"] + 1 and h["lane"] == b["lane"]
                if crossing or waiting:
                    raise SourceError(f"{p}: {h['where']}: a {h['kind']} at {h['at']:g} in lane {h['lane']} "
                                      f"blocks the way from the gate at {a['at']:g} to the one at {b['at']:g}")


class LevelBuilder(ObstacleBuilder):
    def __init__(self, source, materials):
        self.src = source
        self.m = materials
        pal = source.palette
        self.mat = {k: materials.color(f"Level/{k[0].upper()}{k[1:]}", v, shader="unlit" if k in (
            "crystal", "marker", "hole", "holeDepth", "holeWall", "holeRim", "warning", "warningAlt", "crystalGlow") else "lit") for k, v in pal.items()}
        self.counts = {}

    def build(self):
        s = self.src
        children = [self.road(), self.start_point(), self.slots("LevelElementMgr"), self.slots("LevelProp"),
                    self.items(), self.hazards(), self.buildings(), self.finish_line(), self.decor()]
        return node(s.template, children=[c for c in children if c is not None])

    def hazards(self):
        obstacles = getattr(self.src, "obstacles", [])
        if not obstacles:
            return None
        nodes = []
        for o in sorted(obstacles, key=lambda o: (OBSTACLE_KINDS.index(o["kind"]), o["at"])):
            kind, at = o["kind"], o["at"]
            if kind == "rocket":
                nodes += self.rocket(self._name("Rocket"), at, o["lane"], o["run"], o["speed"], o["dis"])
            elif kind == "barrel":
                nodes += self.barrel_roller(self._name("Roller"), at, o["lane"], o["run"], o["speed"], o["dis"])
            elif kind == "trampoline":
                nodes += self.trampoline(self._count("Trampoline"), at, o["power"])
            elif kind == "wall":
                nodes.append(self.wall(self._name("Wall"), at, o["lanes"]))
            elif kind == "hole":
                nodes += self.trap_hole(self._count("TrapHole"), at, o["length"], o["lanes"])
            elif kind == "roulette":
                nodes.append(self.roulette(self._name("Roulette"), at, o["speed"], LANES[o["lane"]]))
        return node("Hazards", children=nodes)

    def buildings(self):
        spawner = getattr(self.src, "buildings", None)
        if not spawner:
            return None
        keys = [BUILDING_PREFIX + b[0] for b in BUILDINGS]
        return self.scenery(keys, spawner["every"], spawner["speed"])

    def _count(self, prefix):
        self.counts[prefix] = self.counts.get(prefix, 0) + 1
        return self.counts[prefix]

    def _name(self, prefix):
        self.counts[prefix] = self.counts.get(prefix, 0) + 1
        return f"{prefix}_{self.counts[prefix]:02d}"

    def _pose(self, at, lane, height=0.0):
        sample = self.src.spline.at_distance(at)
        return sample.offset(LANES[lane] if isinstance(lane, str) else lane, height), (0, sample.yaw(), 0)

    def road(self):
        s = self.src
        holes = [(o["at"], o["length"], *o["span"]) for o in getattr(s, "obstacles", []) if o["kind"] == "hole"]
        if holes:
            return self.gapped_road(holes)
        half = s.width / 2 + COLLIDER_MARGIN
        vertices, triangles = [], []
        steps = max(1, math.ceil(s.spline.length / COLLIDER_STEP))
        for k in range(steps + 1):
            sample = s.spline.at_distance(s.spline.length * k / steps)
            vertices.append(sample.offset(-half))
            vertices.append(sample.offset(half))
            if k:
                a = 2 * (k - 1)
                triangles += [a, a + 2, a + 1, a + 1, a + 2, a + 3]
        return node("Road", tag="Road", layer="Ground", components=[
            comp("SplineComputer", points=[tuple(p) for p in s.spline.points]),
            comp("RoadMesh", spline="Road", width=s.width, widthSegments=2, step=0.5, uvLength=2.0),
            comp("MeshRenderer", materials=[self.mat["road"]], castShadows=False),
            comp("MeshCollider", vertices=[tuple(v) for v in vertices], triangles=triangles),
        ])

    def start_point(self):
        pos, rot = self._pose(0, "C")
        return node("StartPoint", pos, rot)

    def slots(self, parent):
        nodes = []
        for it in self.src.items:
            if it["kind"] not in ("correct", "incorrect") or it["under"] != parent:
                continue
            pos, rot = self._pose(it["at"], it["lane"])
            if it["kind"] == "correct":
                name = self._name("CorrectSlot")
                marker = visual("Cube", BOX, self.mat["marker"], (0, 0.15, 0), scale=(0.3, 0.3, 0.3))
                ctrl = comp("CorrectElementSlotCtrl", IsFrist=it["first"])
            else:
                name = self._name("IncorrectSlot")
                marker = visual("Sphere", SPHERE, self.mat["marker"], (0, 0.15, 0), scale=(0.3, 0.3, 0.3))
                ctrl = comp("IncorrectElementSlotCtrl")
            nodes.append(node(name, pos, rot, components=[ctrl], children=[marker]))
        comps = [comp("LevelElementMgr")] if parent == "LevelElementMgr" else None
        return node(parent, components=comps, children=nodes)

    def items(self):
        nodes = []
        for it in self.src.items:
            make = {"crystal": self.crystal, "pill": self.pill, "barrel": self.barrel,
                    "chest": self.chest}.get(it["kind"])
            if make:
                nodes.extend(make(it))
        return node("Items", children=nodes)

    def _pickup(self, it, prefix, height, ctrl_type, collider, icon, color):
        name = self._name(prefix)
        pos, rot = self._pose(it["at"], it["lane"], height)
        path = f"Items/{name}"
        return node(name, pos, rot, components=[
            comp(ctrl_type, getPS=f"{path}/GetPS", iconGO=f"{path}/Icon"), collider,
            comp("Element", height=height),
        ], children=[icon, burst("GetPS", hex_color(color))])

    def crystal(self, it):
        icon = visual("Icon", BOX, self.mat["crystal"], rotation=(45, 0, 45), scale=(0.42, 0.42, 0.42),
                      children=[visual("Glow", SPHERE, self.mat["crystalGlow"], scale=(1.6, 1.6, 1.6),
                                       shadows=False)])
        return [self._pickup(it, "Crystal", 1.0, "CrystalItemCtrl",
                             comp("SphereCollider", isTrigger=True, radius=0.55), icon, self.src.palette["crystal"])]

    def pill(self, it):
        icon = node("Icon", rotation=(0, 0, 90), children=[
            visual("Shell", CAPSULE, self.mat["pill"], scale=(0.32, 0.32, 0.32)),
            visual("Cap", CAPSULE, self.mat["pillCap"], (0, 0.16, 0), scale=(0.34, 0.17, 0.34)),
        ])
        return [self._pickup(it, "Pill", 0.9, "PillItemCtrl",
                             comp("SphereCollider", isTrigger=True, radius=0.55), icon, self.src.palette["pill"])]

    def barrel(self, it):
        name = self._name("Barrel")
        height = 0.6
        pos, rot = self._pose(it["at"], it["lane"], height)
        # The explosion is a sibling: the barrel switches its own object off when it blows up.
        fx = burst(f"{name}_Explosion", hex_color("#FF9A1F"), count=40, speed=(3.0, 6.0), cone=60.0,
                   size=(0.3, 0.7), position=pos, radius=0.5)
        body = node(name, pos, rot, components=[
            comp("BarrelItemCtrl", getPS=f"Items/{name}_Explosion"),
            comp("BoxCollider", isTrigger=True, size=(0.9, 1.2, 0.9)),
            comp("Element", height=height),
        ], children=[
            visual("Body", CYLINDER, self.mat["barrel"], scale=(0.8, 0.6, 0.8)),
            visual("BandTop", CYLINDER, self.mat["barrelBand"], (0, 0.3, 0), scale=(0.84, 0.05, 0.84)),
            visual("BandBottom", CYLINDER, self.mat["barrelBand"], (0, -0.3, 0), scale=(0.84, 0.05, 0.84)),
            visual("Stripe", CYLINDER, self.mat["barrelStripe"], scale=(0.83, 0.08, 0.83)),
        ])
        return [body, fx]

    def chest(self, it):
        name = self._name("Chest")
        pos, rot = self._pose(it["at"], it["lane"], 0.45)
        return [node(name, pos, rot, components=[
            comp("Chest"), comp("BoxCollider", isTrigger=True, size=(1.1, 0.9, 0.8)),
            comp("Element", height=0.45),
        ], children=[
            visual("Base", BOX, self.mat["chest"], (0, -0.1, 0), scale=(1.0, 0.6, 0.7)),
            visual("Lid", BOX, self.mat["chest"], (0, 0.3, 0), scale=(1.02, 0.22, 0.72)),
            visual("Trim", BOX, self.mat["chestTrim"], (0, 0.05, 0), scale=(1.04, 0.08, 0.74)),
            visual("Lock", BOX, self.mat["chestTrim"], (0, 0.08, -0.37), scale=(0.18, 0.22, 0.06)),
        ])]

    def finish_line(self):
        s = self.src
        pos, rot = self._pose(s.finish_at, "C")
        w = s.width + 1.0
        squares = []
        for k in range(8):
            squares.append(visual(f"Check_{k + 1}", BOX, self.mat["finish" if k % 2 else "finishAlt"],
                                  (-w / 2 + w * (k + 0.5) / 8, 3.05, 0), scale=(w / 8, 0.45, 0.25)))
        arena_mid = (s.player_stand + s.enemy_stand) / 2
        return node("FinishLine", pos, rot, components=[
            comp("FinishLineCtrl", playerPositionTF="FinishLine/PlayerStand",
                 enemyPositionTF="FinishLine/EnemyStand"),
            comp("BoxCollider", isTrigger=True, center=(0, 1.5, 0), size=(w, 3.0, 0.8)),
        ], children=[
            visual("PostL", CYLINDER, self.mat["finish"], (-w / 2, 1.5, 0), scale=(0.25, 1.5, 0.25)),
            visual("PostR", CYLINDER, self.mat["finish"], (w / 2, 1.5, 0), scale=(0.25, 1.5, 0.25)),
            node("Banner", children=squares),
            visual("Arena", CYLINDER, self.mat["arena"], (0, -0.04, arena_mid), scale=(11, 0.03, 11),
                   shadows=False),
            node("PlayerStand", (0, 0, s.player_stand), children=[
                visual("Pad", CYLINDER, self.mat["stand"], (0, -0.005, 0), scale=(1.6, 0.02, 1.6), shadows=False)]),
            node("EnemyStand", (0, 0, s.enemy_stand), (0, 180, 0), children=[
                visual("Pad", CYLINDER, self.mat["enemyStand"], (0, -0.005, 0), scale=(3.2, 0.02, 3.2),
                       shadows=False)]),
        ])

    def decor(self):
        s = self.src
        nodes = []
        d, k = 0.0, 0
        # The duel camera stands beside the arena: no posts there to block it.
        arena = (s.finish_at - 1.0, s.finish_at + s.enemy_stand + 6.0)
        while d <= s.spline.length:
            if arena[0] <= d <= arena[1]:
                d += 10.0
                k += 1
                continue
            for side in (-1, 1):
                pos, rot = self._pose(d, side * (s.width / 2 + 0.3), 0.3)
                mat = self.mat["edge" if k % 2 else "edgeAlt"]
                nodes.append(visual(f"Post_{k + 1:02d}{'L' if side < 0 else 'R'}", BOX, mat, pos, rot,
                                    (0.25, 0.6, 0.25)))
            d += 10.0
            k += 1
        nodes.append(self.start_apron())
        mid = s.spline.at_distance(s.spline.length / 2).position
        nodes.append(visual("Ground", 6, self.mat["ground"], (mid[0], -0.05, mid[2]), scale=(40, 1, 40),
                            shadows=False))
        return node("Decor", children=nodes)


    def start_apron(self):
        """The road drawn on behind its start, as far as the home and start cameras see past
        the waiting runner: painted only (no collider, no spline anyone follows), a whole number
        of lane-dash periods long so that the dashes run on unbroken."""
        s = self.src
        start = s.spline.at_distance(0)
        back = tuple(p - f * START_APRON for p, f in zip(start.position, start.forward))
        return node("StartApron", components=[
            comp("SplineComputer", points=[back, tuple(start.position)]),
            comp("RoadMesh", spline="Decor/StartApron", width=s.width, widthSegments=2, step=0.5, uvLength=2.0),
            comp("MeshRenderer", materials=[self.mat["road"]], castShadows=False),
        ])


def generate(output, materials, content_root):
    folder = os.path.join(content_root, "src", "levels")
    names = list_sources(folder)
    if not names:
        raise SourceError(f"{folder}: no level descriptions")
    spawned = False
    for n in names:
        src = LevelSource(os.path.join(folder, n))
        if src.template != n[:-5]:
            raise SourceError(f"{src.path}: template {src.template!r} does not match the file name")
        output.add(src.template, f"assets/Levels/{src.template}.prefab.json",
                   LevelBuilder(src, materials).build())
        spawned = spawned or src.buildings is not None
    if spawned:
        generate_buildings(output, materials, BUILDING_PREFIX, BUILDING_FOLDER)
