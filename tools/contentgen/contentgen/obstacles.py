"""Obstacle and mover builders shared by the level templates and the test levels: rolling
barrels and diving rockets on their own splines, trampolines with their landing triggers,
breakable walls, trap holes over gaps in the road surface with a pit below, roulettes with
riders and the roadside building spawner with its building templates.

The builders are a mixin for LevelBuilder: they read `self.src` (spline, width, palette) and
`self.mat` (materials by palette name) and place everything under the `Hazards` object."""

import math

from .output import hex_color
from .scene import BOX, CYLINDER, SPHERE, burst, comp, node, visual

HAZARDS = "Hazards"
LANE_WIDTH = 1.3  # the obstacles' lane offset per step of `place`
# A barrel's or rocket's lane is taken in its own frame, and it faces the runner: the runner's
# left is its right.
PLACES = {"L": 1, "C": 0, "R": -1}
# Road collider: a strip a little wider than the drawn road, cut every COLLIDER_STEP metres.
COLLIDER_STEP = 2.0
COLLIDER_MARGIN = 0.6
# Where the lanes of a wall or a hole meet, metres from the middle of the road: the middle
# lane is [-LANE_EDGE, LANE_EDGE], the side lanes reach to the edge of the road collider.
LANE_EDGE = 0.55
LANDING = (4.0, 16.0)  # the landing trigger, metres after the trampoline
PIT_DEPTH = 4.0
BUILDING_RUN_OUT = 120.0  # metres the building spawner's path goes on past the end of the road
WALL_HEIGHT = 2.6

OBSTACLE_PALETTE = {
    "rocket": "#D8D8E0", "rocketNose": "#E8322B", "flame": "#FF9A1F", "trampoline": "#2EC4B6",
    "landing": "#9CFF2E", "wall": "#B5651D", "chunk": "#8B4513", "hole": "#0B0B0E", "holeDepth": "#241C18", "holeWall": "#4A3C32",
    "holeRim": "#A7ADB8", "warning": "#FFC400", "warningAlt": "#151515", "rubble": "#555555",
    "wheel": "#F4A261", "tower": "#6C7A89", "block": "#A3B1C2", "spire": "#5D6D7E", "window": "#FFE066",
    "sign": "#FF5D8F", "beacon": "#3DF5FF",
}


def lane_span(lanes, width):
    """The lateral interval [lo, hi] a wall or hole over `lanes` ("L", "C", "R" in any
    combination of neighbours) covers, out to the road collider's edges."""
    half = width / 2 + COLLIDER_MARGIN
    bounds = {"L": (-half, -LANE_EDGE), "C": (-LANE_EDGE, LANE_EDGE), "R": (LANE_EDGE, half)}
    order = [lane for lane in "LCR" if lane in lanes]
    if not order or len(set(lanes)) != len(lanes) or any(lane not in bounds for lane in lanes):
        raise ValueError(f"lanes {lanes!r}: name each of L, C, R at most once")
    if "".join(order) not in "LCR":
        raise ValueError(f"lanes {lanes!r}: the lanes must be neighbours")
    return bounds[order[0]][0], bounds[order[-1]][1]


def road_surface(spline, width, holes):
    """The road collider's strip with gaps: `holes` are (start, length, lo, hi), a span of the
    road and the lateral interval open in it. Returns (vertices, triangles)."""
    half = width / 2 + COLLIDER_MARGIN
    cuts = {0.0, spline.length}
    for at, length, *_ in holes:
        cuts |= {float(at), float(at + length)}
    cuts = sorted(cuts)
    vertices, triangles = [], []
    for a, b in zip(cuts, cuts[1:]):
        mid = (a + b) / 2
        open_ = sorted((lo, hi) for at, length, lo, hi in holes if at <= mid <= at + length)
        solid, x = [], -half
        for lo, hi in open_:
            if lo > x + 1e-6:
                solid.append((x, lo))
            x = max(x, hi)
        if x < half - 1e-6:
            solid.append((x, half))
        steps = max(1, math.ceil((b - a) / COLLIDER_STEP))
        for left, right in solid:
            first = len(vertices)
            for k in range(steps + 1):
                sample = spline.at_distance(a + (b - a) * k / steps)
                vertices += [sample.offset(left), sample.offset(right)]
                if k:
                    v = first + 2 * (k - 1)
                    triangles += [v, v + 2, v + 1, v + 1, v + 2, v + 3]
    return vertices, triangles


class ObstacleBuilder:
    """Builders for the things under `Hazards`; mixed into a LevelBuilder."""

    def pose(self, at, lateral=0.0, height=0.0):
        sample = self.src.spline.at_distance(at)
        return sample.offset(lateral, height), (0, sample.yaw(), 0)

    def gapped_road(self, holes):
        """The road with gaps in its collider where the trap holes are. The road mesh hands its
        own full strip to a collider on its object, which would close the holes: that one stays
        off and the strip with the gaps stands on the child "Surface"."""
        s = self.src
        vertices, triangles = road_surface(s.spline, s.width, holes)
        return node("Road", tag="Road", layer="Ground", components=[
            comp("SplineComputer", points=[tuple(float(c) for c in p) for p in s.spline.points]),
            comp("RoadMesh", spline="Road", width=s.width, widthSegments=2, step=0.5, uvLength=2.0),
            comp("MeshRenderer", materials=[self.mat["road"]], castShadows=False),
            comp("MeshCollider", enabled=False),
        ], children=[
            node("Surface", tag="Road", layer="Ground", components=[
                comp("MeshCollider", vertices=[tuple(v) for v in vertices], triangles=triangles)]),
        ])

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

    def rocket(self, name, at, lane, run, speed, dis=60.0):
        path = self.path_back(f"{name}_Path", at, run)
        pos, rot = self.facing_back(at)
        here = f"{HAZARDS}/{name}"
        lateral = PLACES[lane] * LANE_WIDTH
        flame = node("Flame", (0, 0, 1.0), components=[comp(
            "ParticleSystem", duration=1.0, looping=True, playOnAwake=True, maxParticles=40,
            startLifetime=[0.2, 0.4], startSpeed=[1.0, 2.0], startSize=[0.15, 0.3],
            startColor=hex_color(self.src.palette["flame"]), rateOverTime=40.0, shapeRadius=0.1, coneAngle=20.0)])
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
        fx = burst("Explosion", hex_color("#FF9A1F"), count=40, speed=(3.0, 6.0), cone=60.0, size=(0.3, 0.7),
                   position=(lateral, 0, 0), radius=0.5)
        rocket = node(name, pos, rot, components=[
            comp("SplineFollower", spline=f"{HAZARDS}/{name}_Path", follow=False, followSpeed=float(speed)),
            comp("Rocket", place=PLACES[lane], dis=float(dis)),
        ], children=[root, fx])
        return [path, rocket]

    def barrel_roller(self, name, at, lane, run, speed, dis=60.0):
        path = self.path_back(f"{name}_Path", at, run)
        pos, rot = self.facing_back(at)
        here = f"{HAZARDS}/{name}"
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
        fx = burst("Explosion", hex_color("#FF9A1F"), count=40, speed=(3.0, 6.0), cone=60.0, size=(0.3, 0.7),
                   position=(lateral, 0.4, 0), radius=0.5)
        barrel = node(name, pos, rot, components=[
            comp("SplineFollower", spline=f"{HAZARDS}/{name}_Path", follow=False, followSpeed=float(speed)),
            comp("Barrel", place=PLACES[lane], dis=float(dis)),
        ], children=[root, fx])
        return [path, barrel]

    def trampoline(self, i, at, power=5.0, landing=LANDING):
        w = self.src.width + 1.0
        pos, rot = self.pose(at)
        pad = node(f"Trampoline_{i:02d}", pos, rot, components=[
            comp("Trampoline", power=float(power)),
            comp("BoxCollider", isTrigger=True, center=(0, 0.3, 0), size=(w, 0.6, 1.5)),
        ], children=[
            visual("Pad", CYLINDER, self.mat["trampoline"], (0, 0.05, 0), scale=(w, 0.05, 1.5), shadows=False),
        ])
        a, b = landing
        lpos, lrot = self.pose(at + (a + b) / 2)
        mark = node(f"JumpTrigger_{i:02d}", lpos, lrot, components=[
            comp("JumpTrigger"),
            comp("BoxCollider", isTrigger=True, center=(0, 0.25, 0), size=(w, 0.5, b - a)),
        ], children=[
            visual("Mark", BOX, self.mat["landing"], (0, 0.01, 0), scale=(w, 0.02, 0.3), shadows=False),
        ])
        return [pad, mark]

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

    def wall(self, name, at, lanes="LCR"):
        """A breakable wall across the lanes `lanes`. The intact wall and its pieces stand in the
        same place; the trigger reaches a little in front so the wall bursts before the runner
        touches a piece."""
        lo, hi = lane_span(lanes, self.src.width)
        w, h = hi - lo, WALL_HEIGHT
        pos, rot = self.pose(at, (lo + hi) / 2)
        here = f"{HAZARDS}/{name}"
        columns = max(1, round(4 * w / (self.src.width + 2 * COLLIDER_MARGIN)))
        return node(name, pos, rot, components=[
            comp("ChunkCtrl", radius=5.0, power=10.0, originObject=f"{here}/Intact", chunkRoot=f"{here}/Chunks"),
            comp("BoxCollider", isTrigger=True, center=(0, h / 2, -0.6), size=(w, h, 1.2)),
        ], children=[
            visual("Intact", BOX, self.mat["wall"], (0, h / 2, 0), scale=(w, h, 0.5)),
            node("Chunks", children=self.chunk_pieces(w, h, columns, 3, self.mat["chunk"], thickness=0.46)),
        ])

    def trap_hole(self, i, at, length, lanes="LCR"):
        """A hole over a gap in the road's collider: solid for a flyer, open for anyone else.
        Below it waits a pit of rubble whose burst ends the run of whoever falls in."""
        lo, hi = lane_span(lanes, self.src.width)
        w = hi - lo
        mid = (lo + hi) / 2
        drawn = min(hi, self.src.width / 2) - max(lo, -self.src.width / 2)
        pos, rot = self.pose(at + length / 2, mid)
        hole = node(f"TrapHole_{i:02d}", pos, rot, layer="Ground", components=[
            comp("BoxCollider", isTrigger=True, center=(0, -0.5, 0), size=(w, 1.0, length)),
            comp("TrapHoleCtrl", _collider=f"{HAZARDS}/TrapHole_{i:02d}"),
        ], children=self.hole_paint(drawn, length))
        ppos, prot = self.pose(at + length / 2 + 6, mid, -PIT_DEPTH)
        here = f"{HAZARDS}/Pit_{i:02d}"
        rubble = self.chunk_pieces(w, 1.0, 3, 1, self.mat["rubble"], thickness=length)
        pit = node(f"Pit_{i:02d}", ppos, prot, components=[
            comp("ChunkCtrl", radius=6.0, power=6.0, chunkRoot=f"{here}/Rubble"),
            comp("BoxCollider", isTrigger=True, center=(0, 1.0, 0), size=(w + 4, 4.0, length + 16)),
        ], children=[
            node("Rubble", (0, -1.0, 0), children=rubble),
            node("Floor", (0, -1.5, 0), components=[comp("BoxCollider", size=(w + 8, 1.0, length + 24))]),
        ])
        return [hole, pit]

    def hole_paint(self, width, length):
        """What shows a hole in the drawn road (which runs on over it): flat paint just above the
        surface, seen from the runner's side as a pit — black in the depth, the far wall lit
        below the far edge's cut, and warning stripes along the near edge."""
        def flat(name, mat, z0, z1, y, x0=-width / 2, x1=width / 2):
            return visual(name, BOX, self.mat[mat], ((x0 + x1) / 2, y, (z0 + z1) / 2),
                          scale=(x1 - x0, 0.002, z1 - z0), shadows=False)
        half = length / 2
        paint = [
            flat("Dark", "hole", -half, half, 0.01),
            flat("Depth", "holeDepth", half - 0.55 * length, half, 0.02),
            flat("Wall", "holeWall", half - 0.28 * length, half, 0.03),
            flat("Rim", "holeRim", half - 0.06 * length, half, 0.04),
        ]
        stripes = 8
        for k in range(stripes):
            x0 = -width / 2 + width * k / stripes
            paint.append(flat(f"Warning_{k + 1}", "warning" if k % 2 == 0 else "warningAlt", -half - 0.5, -half,
                              0.01, x0, x0 + width / stripes))
        return paint

    def roulette(self, name, at, speed=90.0, lateral=0.0):
        """A wheel turning on the road with crystals riding it, kept upright."""
        pos, rot = self.pose(at, lateral)
        riders = []
        here = f"{HAZARDS}/{name}/Wheel/Riders"
        for k in range(4):
            a = math.radians(90 * k + 45)
            rname = f"Rider_{k + 1:02d}"
            path = f"{here}/{rname}"
            icon = visual("Icon", BOX, self.mat["crystal"], rotation=(45, 0, 45), scale=(0.42, 0.42, 0.42))
            riders.append(node(rname, (1.1 * math.sin(a), 1.0, 1.1 * math.cos(a)), components=[
                comp("CrystalItemCtrl", getPS=f"{path}/GetPS", iconGO=f"{path}/Icon"),
                comp("SphereCollider", isTrigger=True, radius=0.5),
            ], children=[icon, burst("GetPS", hex_color(self.src.palette["crystal"]))]))
        wheel = node("Wheel", components=[comp("Roulette", speed=float(speed))], children=[
            node("Riders", children=riders),
            visual("Disc", CYLINDER, self.mat["wheel"], (0, 0.02, 0), scale=(2.8, 0.02, 2.8), shadows=False),
        ])
        return node(name, pos, rot, children=[wheel])

    def scenery(self, buildings, interval=12.0, speed=8.0):
        """The scenery root: the building spawner riding a spline along the road, leaving a
        pair of `buildings` (catalog keys) every `interval` metres."""
        s = self.src
        # The spawner leads the runner (it starts when the level loads) and stops at the end of
        # its path, where it keeps spawning: the path runs on well past the end of the road.
        end = s.spline.at_distance(s.spline.length)
        points = [tuple(s.spline.at_distance(d).position) for d in range(0, int(s.spline.length) + 1, 20)]
        points.append(tuple(p + f * BUILDING_RUN_OUT for p, f in zip(end.position, end.forward)))
        return node("Bg", components=[comp("BgCtrl")], children=[
            node("BuildingPath", components=[comp("SplineComputer", points=points)]),
            node("BuildingSpawner", components=[
                comp("SplineFollower", spline="Bg/BuildingPath", followSpeed=float(speed)),
                comp("CreatBuilding", buildings=list(buildings), intervalDis=float(interval), speed=float(speed)),
            ]),
        ])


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


# (file name, body material, height, width, roof decoration). The spawner keeps leaving
# pairs at the end of its path, so buildings of different kinds end up in one place: no two
# kinds share a width, so no two walls share a plane.
BUILDINGS = [
    ("Building_Tower", "tower", 18.0, 8.0, _beacon),
    ("Building_Block", "block", 11.0, 9.5, _sign),
    ("Building_Spire", "spire", 24.0, 6.5, _both),
]
# The spawner puts a building's pivot this far below the road.
SPAWN_DEPTH = 12.5


def building(materials, name, body, height, width, extra, palette=OBSTACLE_PALETTE):
    """A roadside building standing on the ground: the spawner puts its pivot 12.5 m below the
    road, so everything stands on "Standing" that far up. The roof decorations breathe and
    spin."""
    used = (body, "window", "sign", "beacon")
    mats = {k: materials.color(f"Level/{k[0].upper()}{k[1:]}", v) for k, v in palette.items() if k in used}
    children = [visual("Body", BOX, mats[body], (0, height / 2, 0), scale=(width, height, width))]
    for k in range(int(height // 4)):
        children.append(visual(f"Window_{k + 1:02d}", BOX, mats["window"], (0, 2 + 4 * k, -width / 2 - 0.01),
                               scale=(width * 0.62, 1.2, 0.05), shadows=False))
    children += extra(mats, height)
    return node(name, children=[node("Standing", (0, SPAWN_DEPTH, 0), children=children)])


def generate_buildings(output, materials, key_prefix, folder):
    """The building templates, keyed `<key_prefix><file name>` under `folder`; returns the keys."""
    keys = []
    for file, body, height, width, extra in BUILDINGS:
        key = f"{key_prefix}{file}"
        output.add(key, f"{folder}/{file}.prefab.json", building(materials, file, body, height, width, extra))
        keys.append(key)
    return keys
