"""The level template "Test_Obstacles": a full level (road, start point, gates, crystals,
finish line with both stands) that also carries every obstacle and mover of the track.

The first stretch is gates and crystals, enough for a clean run to reach the locomotion
switch of its element (a trampoline with its landing trigger stands early, where nobody flies
yet); then come, in this order, rows of diving rockets, rolling barrels, a second trampoline,
a trap hole over a gap in the road with a pit below it (whoever drops in is caught by a burst
of rubble that ends the run), a breakable wall, a second hole and a second wall. A roulette
with crystal riders turns on the road, and the scenery root spawns roadside buildings whose
roof decorations breathe and spin.
"""

import math

from contentgen.levels import COLLIDER_MARGIN, COLLIDER_STEP, PALETTE, LevelBuilder
from contentgen.output import hex_color
from contentgen.scene import BOX, CYLINDER, SPHERE, burst, comp, node, visual
from contentgen.spline import Spline

TEMPLATE = "Test_Obstacles"
ROAD_POINTS = [(0, 0, 0), (0, 0, 20), (5, 0, 50), (0, 0, 85), (0, 0, 120), (0, 0, 400)]
ROAD_WIDTH = 4.0
FINISH_AT = 360.0
LANE_WIDTH = 1.3  # the obstacles' lane offset per step of `place`
LANES = {"L": -1.1, "C": 0.0, "R": 1.1}  # the gates' and pickups' lanes (as in the game's levels)
# A barrel's or rocket's lane is taken in its own frame, and it faces the runner: the runner's
# left is its right.
PLACES = {"L": 1, "C": 0, "R": -1}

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
LANDING = (4.0, 16.0)  # the landing trigger, metres after the trampoline
PIT_DEPTH = 4.0
BUILDING_RUN_OUT = 120.0  # metres the building spawner's path goes on past the end of the road

TEST_PALETTE = {
    "rocket": "#D8D8E0", "rocketNose": "#E8322B", "flame": "#FF9A1F", "trampoline": "#2EC4B6",
    "landing": "#9CFF2E", "wall": "#B5651D", "chunk": "#8B4513", "hole": "#101010", "rubble": "#555555",
    "wheel": "#F4A261", "tower": "#6C7A89", "block": "#A3B1C2", "spire": "#5D6D7E", "window": "#FFE066",
    "sign": "#FF5D8F", "beacon": "#3DF5FF",
}


class _Source:
    """What the shared level builder reads of a level description."""

    def __init__(self):
        self.template = TEMPLATE
        self.spline = Spline(ROAD_POINTS)
        self.points = ROAD_POINTS
        self.width = ROAD_WIDTH
        self.palette = dict(PALETTE, **TEST_PALETTE)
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
                    self.items(), self.hazards(), self.scenery(), self.finish_line(), self.decor()]
        return node(TEMPLATE, children=children)

    def pose(self, at, lateral=0.0, height=0.0):
        sample = self.src.spline.at_distance(at)
        return sample.offset(lateral, height), (0, sample.yaw(), 0)

    # --- the road, with gaps in its collider where the trap holes are ---

    def road(self):
        s = self.src
        half = s.width / 2 + COLLIDER_MARGIN
        vertices, triangles = [], []
        cuts = [0.0]
        for at, n in HOLES:
            cuts += [at, at + n]
        cuts.append(s.spline.length)
        for a, b in zip(cuts[::2], cuts[1::2]):
            steps = max(1, math.ceil((b - a) / COLLIDER_STEP))
            first = len(vertices)
            for k in range(steps + 1):
                sample = s.spline.at_distance(a + (b - a) * k / steps)
                vertices += [sample.offset(-half), sample.offset(half)]
                if k:
                    v = first + 2 * (k - 1)
                    triangles += [v, v + 2, v + 1, v + 1, v + 2, v + 3]
        # The road mesh hands its own full strip to a collider on its object, which would close
        # the holes: that one stays off and the strip with the gaps stands on a child.
        return node("Road", tag="Road", layer="Ground", components=[
            comp("SplineComputer", points=[tuple(float(c) for c in p) for p in s.spline.points]),
            comp("RoadMesh", spline="Road", width=s.width, widthSegments=2, step=0.5, uvLength=2.0),
            comp("MeshRenderer", materials=[self.mat["road"]], castShadows=False),
            comp("MeshCollider", enabled=False),
        ], children=[
            node("Surface", tag="Road", layer="Ground", components=[
                comp("MeshCollider", vertices=[tuple(v) for v in vertices], triangles=triangles)]),
        ])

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

    # --- obstacles and movers ---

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

    def facing_back(self, at):
        """The pose of something at `at` that comes down the road toward the runner."""
        pos, rot = self.pose(at)
        return pos, (0, rot[1] + 180, 0)

    def path_back(self, name, start, run, height=0.0):
        """A spline along the road's centre from `start` back toward the start point: the way a
        barrel or rocket comes down the road at the runner."""
        end = max(0.0, start - run)
        count = max(2, math.ceil((start - end) / 10.0))
        points = [self.src.spline.at_distance(start - (start - end) * k / count).offset(0, height)
                  for k in range(count + 1)]
        return node(name, components=[comp("SplineComputer", points=[tuple(p) for p in points])])

    def rocket(self, name, at, lane, run, speed):
        path = self.path_back(f"{name}_Path", at, run)
        pos, rot = self.facing_back(at)
        here = f"Hazards/{name}"
        lateral = PLACES[lane] * LANE_WIDTH
        flame = node("Flame", (0, 0, 1.0), components=[comp(
            "ParticleSystem", duration=1.0, looping=True, playOnAwake=True, maxParticles=40,
            startLifetime=[0.2, 0.4], startSpeed=[1.0, 2.0], startSize=[0.15, 0.3],
            startColor=hex_color(TEST_PALETTE["flame"]), rateOverTime=40.0, shapeRadius=0.1, coneAngle=20.0)])
        root = node("Root", components=[
            comp("RocketCtrl", flameParticle=f"{here}/Root/Flame", explodionParticle=f"{here}/Explosion"),
            comp("BoxCollider", isTrigger=True, size=(0.9, 0.9, 1.8)),
        ], children=[
            visual("Body", CYLINDER, self.mat["rocket"], rotation=(90, 0, 0), scale=(0.45, 0.75, 0.45)),
            visual("Nose", SPHERE, self.mat["rocketNose"], (0, 0, -0.8), scale=(0.45, 0.45, 0.6)),
            visual("FinL", BOX, self.mat["rocketNose"], (-0.3, 0, 0.6), scale=(0.2, 0.05, 0.4)),
            visual("FinR", BOX, self.mat["rocketNose"], (0.3, 0, 0.6), scale=(0.2, 0.05, 0.4)),
            flame,
        ])
        fx = burst("Explosion", hex_color("#FF9A1F"), count=40, speed=(3.0, 7.0), size=(0.3, 0.7),
                   position=(lateral, 0, 0), radius=0.5)
        rocket = node(name, pos, rot, components=[
            comp("SplineFollower", spline=f"Hazards/{name}_Path", follow=False, followSpeed=float(speed)),
            comp("Rocket", place=PLACES[lane], dis=60.0),
        ], children=[root, fx])
        return [path, rocket]

    def barrel_roller(self, name, at, lane, run, speed):
        path = self.path_back(f"{name}_Path", at, run)
        pos, rot = self.facing_back(at)
        here = f"Hazards/{name}"
        lateral = PLACES[lane] * LANE_WIDTH
        # The rolling body is a road barrel: touching it blows it up and costs power.
        root = node("Root", (0, 0.4, 0), components=[
            comp("BarrelItemCtrl", getPS=f"{here}/Explosion"),
            comp("BoxCollider", isTrigger=True, size=(0.9, 0.8, 0.8)),
        ], children=[
            visual("Body", CYLINDER, self.mat["barrel"], rotation=(0, 0, 90), scale=(0.8, 0.45, 0.8)),
            visual("BandL", CYLINDER, self.mat["barrelBand"], (-0.3, 0, 0), (0, 0, 90), (0.84, 0.05, 0.84)),
            visual("BandR", CYLINDER, self.mat["barrelBand"], (0.3, 0, 0), (0, 0, 90), (0.84, 0.05, 0.84)),
        ])
        fx = burst("Explosion", hex_color("#FF9A1F"), count=40, speed=(3.0, 7.0), size=(0.3, 0.7),
                   position=(lateral, 0.4, 0), radius=0.5)
        barrel = node(name, pos, rot, components=[
            comp("SplineFollower", spline=f"Hazards/{name}_Path", follow=False, followSpeed=float(speed)),
            comp("Barrel", place=PLACES[lane], dis=60.0),
        ], children=[root, fx])
        return [path, barrel]

    def trampoline(self, i, at):
        w = self.src.width + 1.0
        pos, rot = self.pose(at)
        pad = node(f"Trampoline_{i:02d}", pos, rot, components=[
            comp("Trampoline", power=5.0),
            comp("BoxCollider", isTrigger=True, center=(0, 0.3, 0), size=(w, 0.6, 1.5)),
        ], children=[
            visual("Pad", CYLINDER, self.mat["trampoline"], (0, 0.05, 0), scale=(w, 0.05, 1.5), shadows=False),
        ])
        a, b = LANDING
        lpos, lrot = self.pose(at + (a + b) / 2)
        landing = node(f"JumpTrigger_{i:02d}", lpos, lrot, components=[
            comp("JumpTrigger"),
            comp("BoxCollider", isTrigger=True, center=(0, 0.25, 0), size=(w, 0.5, b - a)),
        ], children=[
            visual("Mark", BOX, self.mat["landing"], (0, 0.01, 0), scale=(w, 0.02, 0.3), shadows=False),
        ])
        return [pad, landing]

    def chunk_pieces(self, width, height, columns, rows, material, thickness=0.5):
        pieces = []
        cw, rh = width / columns, height / rows
        for r in range(rows):
            for c in range(columns):
                pieces.append(node(f"Piece_{r * columns + c + 1:02d}", (-width / 2 + cw * (c + 0.5), rh * (r + 0.5), 0),
                                   scale=(cw * 0.96, rh * 0.96, thickness), components=[
                                       comp("MeshRenderer", primitive=BOX, materials=[material]),
                                       comp("BoxCollider"),
                                   ]))
        return pieces

    def wall(self, name, at):
        """A breakable wall across the road. The intact wall and its pieces stand in the same
        place; the trigger reaches a little in front so the wall bursts before the runner
        touches a piece."""
        w, h = self.src.width + 1.2, 2.6
        pos, rot = self.pose(at)
        here = f"Hazards/{name}"
        return node(name, pos, rot, components=[
            comp("ChunkCtrl", radius=5.0, power=10.0, originObject=f"{here}/Intact", chunkRoot=f"{here}/Chunks"),
            comp("BoxCollider", isTrigger=True, center=(0, h / 2, -0.6), size=(w, h, 1.2)),
        ], children=[
            visual("Intact", BOX, self.mat["wall"], (0, h / 2, 0), scale=(w, h, 0.5)),
            node("Chunks", children=self.chunk_pieces(w, h, 4, 3, self.mat["chunk"], thickness=0.46)),
        ])

    def trap_hole(self, i, at, length):
        """A hole over a gap in the road's collider: solid for a flyer, open for anyone else.
        Below it waits a pit of rubble whose burst ends the run of whoever falls in."""
        w = self.src.width + 2 * COLLIDER_MARGIN
        pos, rot = self.pose(at + length / 2)
        hole = node(f"TrapHole_{i:02d}", pos, rot, layer="Ground", components=[
            comp("BoxCollider", isTrigger=True, center=(0, -0.5, 0), size=(w, 1.0, length)),
            comp("TrapHoleCtrl", _collider=f"Hazards/TrapHole_{i:02d}"),
        ], children=[
            visual("Dark", BOX, self.mat["hole"], (0, 0.005, 0), scale=(self.src.width, 0.01, length), shadows=False),
        ])
        ppos, prot = self.pose(at + length / 2 + 6, 0, -PIT_DEPTH)
        here = f"Hazards/Pit_{i:02d}"
        rubble = self.chunk_pieces(w, 1.0, 3, 1, self.mat["rubble"], thickness=length)
        pit = node(f"Pit_{i:02d}", ppos, prot, components=[
            comp("ChunkCtrl", radius=6.0, power=6.0, chunkRoot=f"{here}/Rubble"),
            comp("BoxCollider", isTrigger=True, center=(0, 1.0, 0), size=(w + 4, 4.0, length + 16)),
        ], children=[
            node("Rubble", (0, -1.0, 0), children=rubble),
            node("Floor", (0, -1.5, 0), components=[comp("BoxCollider", size=(w + 8, 1.0, length + 24))]),
        ])
        return [hole, pit]

    def roulette(self, name, at):
        """A wheel turning on the road with crystals riding it, kept upright."""
        pos, rot = self.pose(at)
        riders = []
        here = f"Hazards/{name}/Wheel/Riders"
        for k in range(4):
            a = math.radians(90 * k + 45)
            rname = f"Rider_{k + 1:02d}"
            path = f"{here}/{rname}"
            icon = visual("Icon", BOX, self.mat["crystal"], rotation=(45, 0, 45), scale=(0.42, 0.42, 0.42))
            riders.append(node(rname, (1.1 * math.sin(a), 1.0, 1.1 * math.cos(a)), components=[
                comp("CrystalItemCtrl", getPS=f"{path}/GetPS", iconGO=f"{path}/Icon"),
                comp("SphereCollider", isTrigger=True, radius=0.5),
            ], children=[icon, burst("GetPS", hex_color(self.src.palette["crystal"]))]))
        wheel = node("Wheel", components=[comp("Roulette", speed=90.0)], children=[
            node("Riders", children=riders),
            visual("Disc", CYLINDER, self.mat["wheel"], (0, 0.02, 0), scale=(2.8, 0.02, 2.8), shadows=False),
        ])
        return node(name, pos, rot, children=[wheel])

    def scenery(self):
        """The scenery root: the building spawner riding a spline along the road."""
        s = self.src
        # The spawner leads the runner (it starts when the level loads) and stops at the end of
        # its path, where it keeps spawning: the path runs on well past the end of the road.
        end = s.spline.at_distance(s.spline.length)
        points = [tuple(s.spline.at_distance(d).position) for d in range(0, int(s.spline.length) + 1, 20)]
        points.append(tuple(p + f * BUILDING_RUN_OUT for p, f in zip(end.position, end.forward)))
        return node("Bg", components=[comp("BgCtrl")], children=[
            node("BuildingPath", components=[comp("SplineComputer", points=points)]),
            node("BuildingSpawner", components=[
                comp("SplineFollower", spline="Bg/BuildingPath", followSpeed=8.0),
                comp("CreatBuilding", buildings=[b[0] for b in BUILDINGS], intervalDis=12.0, speed=8.0),
            ]),
        ])


def _building(materials, name, body, height, extra):
    """A roadside building whose base sits 12.5 m below its pivot's spawner."""
    mats = {k: materials.color(f"Level/{k[0].upper()}{k[1:]}", v) for k, v in TEST_PALETTE.items()}
    children = [visual("Body", BOX, mats[body], (0, height / 2, 0), scale=(8, height, 8))]
    for k in range(int(height // 4)):
        children.append(visual(f"Window_{k + 1:02d}", BOX, mats["window"], (0, 2 + 4 * k, -4.01),
                               scale=(5, 1.2, 0.05), shadows=False))
    children += extra(mats, height)
    return node(name, children=children)


def _beacon(mats, height):
    return [node("Beacon", (0, height + 1, 0), scale=(1.5, 1.5, 1.5), components=[
        comp("MeshRenderer", primitive=SPHERE, materials=[mats["beacon"]]), comp("BreathEffectCtrl")])]


def _sign(mats, height):
    return [node("Sign", (0, height + 2.5, 0), components=[comp("RotateEffectCtrl")], children=[
        visual("Board", BOX, mats["sign"], scale=(4, 0.6, 0.2)),
        visual("Cross", BOX, mats["sign"], scale=(0.6, 4, 0.2)),
    ])]


def _both(mats, height):
    return _beacon(mats, height) + _sign(mats, height + 2)


# (catalog key, file name, body material, height, roof decoration)
BUILDINGS = [
    ("Tests/Building_Tower", "Building_Tower", "tower", 22.0, _beacon),
    ("Tests/Building_Block", "Building_Block", "block", 14.0, _sign),
    ("Tests/Building_Spire", "Building_Spire", "spire", 28.0, _both),
]


def generate(output, materials):
    level = ObstacleLevel(materials)
    output.add(TEMPLATE, f"assets/Tests/{TEMPLATE}.prefab.json", level.build())
    for key, file, body, height, extra in BUILDINGS:
        output.add(key, f"assets/Tests/Buildings/{file}.prefab.json",
                   _building(materials, file, body, height, extra))
