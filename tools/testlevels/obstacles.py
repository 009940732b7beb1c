"""The level template "Test_Obstacles": a full level (road, start point, gates, crystals,
finish line with both stands) that also carries every obstacle and mover of the track.

The first stretch is gates and crystals, enough for a clean run to reach the locomotion
switch of its element (a trampoline with its landing trigger stands early, where nobody flies
yet); then come, in this order, rows of diving rockets, rolling barrels, a second trampoline,
a trap hole over a gap in the road with a pit below it (whoever drops in is caught by a burst
of rubble that ends the run), a breakable wall, a second hole and a second wall. A roulette
with crystal riders turns on the road, and the scenery root spawns roadside buildings whose
roof decorations breathe and spin.

The obstacles are built by the level generator's own builders (contentgen.obstacles), the
ones the game's level templates use, so this level and the campaign agree on every object.
"""

from contentgen.levels import PALETTE, LevelBuilder
from contentgen.obstacles import BUILDINGS, OBSTACLE_PALETTE, generate_buildings, lane_span
from contentgen.scene import BOX, SPHERE, comp, node, visual
from contentgen.spline import Spline

TEMPLATE = "Test_Obstacles"
ROAD_POINTS = [(0, 0, 0), (0, 0, 20), (5, 0, 50), (0, 0, 85), (0, 0, 120), (0, 0, 400)]
ROAD_WIDTH = 4.0
FINISH_AT = 360.0
LANES = {"L": -1.1, "C": 0.0, "R": 1.1}  # the gates' and pickups' lanes (as in the game's levels)

# (at, lane of the correct gate, first pick?, lane of the wrong gate or None, wrong gate under LevelProp?)
GATES = [
    (20, "L", True, "R", False), (30, "R", False, "L", True), (62, "L", True, "R", False),
    (72, "R", False, "L", False), (82, "L", True, "R", True), (92, "R", False, None, False),
    (114, "L", True, "R", False), (150, "R", False, "L", False), (285, "R", True, "L", True),
    (345, "L", False, "R", False),
]
# (at, lane, count, every). Few crystals lie in the middle lane: a runner that never steers
# stays below its element's locomotion switch and meets the hole and the wall on foot.
CRYSTALS = [(10, "C", 3, 2.5), (25, "R", 2, 2.5), (54, "R", 2, 2.5), (66, "L", 2, 2.0), (77, "R", 2, 2.0),
            (87, "L", 2, 2.5), (130, "C", 2, 2.5), (136, "R", 2, 2.5), (160, "L", 2, 2.5), (250, "L", 2, 2.5),
            (338, "C", 2, 2.5)]
# (start distance, lane, metres run toward the runner, speed)
ROCKETS = [(175, "L", 90, 6), (175, "C", 90, 6), (175, "R", 90, 6), (195, "L", 90, 6), (195, "R", 90, 6)]
BARRELS = [(205, "C", 60, 3), (212, "L", 60, 3), (219, "R", 60, 3)]
TRAMPOLINES = [40, 232]  # each with its landing trigger a little further on
HOLES = [(262, 10), (310, 8)]  # (start, length)
WALLS = [297, 328]
ROULETTES = [104]

class _Source:
    """What the shared level builder reads of a level description."""

    def __init__(self):
        self.template = TEMPLATE
        self.spline = Spline(ROAD_POINTS)
        self.points = ROAD_POINTS
        self.width = ROAD_WIDTH
        self.palette = dict(PALETTE, **OBSTACLE_PALETTE)
        self.finish_at = FINISH_AT
        self.player_stand = 6.0
        self.enemy_stand = 15.0
        self.items = []


class ObstacleLevel(LevelBuilder):
    def __init__(self, materials):
        super().__init__(_Source(), materials)
        self.check()

    # --- layout checks: mistakes in the tables above fail the generator, not a run ---

    def check(self):
        length = self.src.spline.length
        if FINISH_AT + self.src.enemy_stand + 10 > length:
            raise ValueError("the enemy stand needs 10 m of road beyond it")
        spans = [(at, at + n) for at, n in HOLES]
        for at, *_ in GATES:
            if any(a - 2 <= at <= b + 2 for a, b in spans):
                raise ValueError(f"the gate at {at} stands over a hole")
        for at, _, count, every in CRYSTALS:
            for k in range(count):
                if any(a - 1 <= at + k * every <= b + 1 for a, b in spans):
                    raise ValueError(f"a crystal at {at + k * every} floats over a hole")
        correct = len(GATES)
        firsts = sum(1 for g in GATES if g[2])
        if not 0.3 <= firsts / correct <= 0.7:
            raise ValueError("about half the correct gates should take the first pick")

    def build(self):
        children = [self.road(), self.start_point(), self.slots("LevelElementMgr"), self.slots("LevelProp"),
                    self.items(), self.hazards(),
                    self.scenery([BUILDING_PREFIX + b[0] for b in BUILDINGS], 12.0, 8.0), self.finish_line(), self.decor()]
        return node(TEMPLATE, children=children)

    # --- gates and crystals ---

    def slots(self, parent):
        nodes = []
        for at, lane, first, wrong, wrong_in_prop in GATES:
            if parent == "LevelElementMgr":
                pos, rot = self.pose(at, LANES[lane])
                marker = visual("Cube", BOX, self.mat["marker"], (0, 0.15, 0), scale=(0.3, 0.3, 0.3))
                nodes.append(node(self._name("CorrectSlot"), pos, rot,
                                  components=[comp("CorrectElementSlotCtrl", IsFrist=first)], children=[marker]))
            if wrong and wrong_in_prop == (parent == "LevelProp"):
                pos, rot = self.pose(at, LANES[wrong])
                marker = visual("Sphere", SPHERE, self.mat["marker"], (0, 0.15, 0), scale=(0.3, 0.3, 0.3))
                nodes.append(node(self._name("IncorrectSlot"), pos, rot,
                                  components=[comp("IncorrectElementSlotCtrl")], children=[marker]))
        comps = [comp("LevelElementMgr")] if parent == "LevelElementMgr" else None
        return node(parent, components=comps, children=nodes)

    def items(self):
        nodes = []
        for at, lane, count, every in CRYSTALS:
            for k in range(count):
                nodes += self.crystal({"at": at + k * every, "lane": lane})
        return node("Items", children=nodes)

    # --- obstacles and movers (the shared builders) ---

    def hazards(self):
        nodes = []
        for i, (at, lane, run, speed) in enumerate(ROCKETS, 1):
            nodes += self.rocket(f"Rocket_{i:02d}", at, lane, run, speed)
        for i, (at, lane, run, speed) in enumerate(BARRELS, 1):
            nodes += self.barrel_roller(f"Barrel_{i:02d}", at, lane, run, speed)
        for i, at in enumerate(TRAMPOLINES, 1):
            nodes += self.trampoline(i, at)
        for i, at in enumerate(WALLS, 1):
            nodes.append(self.wall(f"Wall_{i:02d}", at))
        for i, (at, length) in enumerate(HOLES, 1):
            nodes += self.trap_hole(i, at, length)
        for i, at in enumerate(ROULETTES, 1):
            nodes.append(self.roulette(f"Roulette_{i:02d}", at))
        return node("Hazards", children=nodes)

    def road(self):
        return self.gapped_road([(at, length, *lane_span("LCR", self.src.width)) for at, length in HOLES])



# (catalog key of the building templates: "Tests/<file name>")
BUILDING_PREFIX = "Tests/"


def generate(output, materials):
    level = ObstacleLevel(materials)
    doc = level.build()
    output.add(TEMPLATE, f"assets/Tests/{TEMPLATE}.prefab.json", doc)
    generate_buildings(output, materials, BUILDING_PREFIX, "assets/Tests/Buildings")
