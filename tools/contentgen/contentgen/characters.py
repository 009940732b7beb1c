"""Character models: a bone tree of built-in shapes with the game's named children, the 22 body
slots, ragdoll bodies, a character controller and the shared animation controller."""

import os

from .scene import BOX, CAPSULE, CYLINDER, SPHERE, burst, comp, node, visual
from .output import hex_color
from .sources import SourceError, check_keys, list_sources, load_json, require

CONTROLLER_KEY = "Anim/Characters/Humanoid"

# Bone paths from the model's root: the animation clips address these, so every model has them.
# "Bip001" stands at hip height and the pelvis at its origin, so a pelvis put back at local
# (0, 0, 0) (as the game does when the hero revives) is where it belongs; "root" is the body's
# offset, animated as the pelvis's position.
BONES = {
    "root": "Bip001/Bip001 Pelvis",
    "pelvis": "Bip001/Bip001 Pelvis",
    "spine": "Bip001/Bip001 Pelvis/Bip001 Spine",
    "chest": "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine2",
    "neck": "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine2/Bip001 Neck",
    "head": "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine2/Bip001 Neck/Bip001 Head",
    "lUpperArm": "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine2/Bip001 L UpperArm",
    "lForearm": "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine2/Bip001 L UpperArm/Bip001 L Forearm",
    "rUpperArm": "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine2/Bip001 R UpperArm",
    "rForearm": "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine2/Bip001 R UpperArm/Bip001 R Forearm",
    "lThigh": "Bip001/Bip001 Pelvis/Bip001 L Thigh",
    "lCalf": "Bip001/Bip001 Pelvis/Bip001 L Thigh/Bip001 L Calf",
    "rThigh": "Bip001/Bip001 Pelvis/Bip001 R Thigh",
    "rCalf": "Bip001/Bip001 Pelvis/Bip001 R Thigh/Bip001 R Calf",
}

# The ragdoll's joints: each body but the pelvis hangs from the body of the bone above it, at
# its own bone's origin. (kind, the bone it hangs from, axis in the bone's space, limits in
# degrees: swing and twist for a cone, low and high for a hinge.) A hinge about x turns a
# limb hanging down backward for positive angles: knees bend that way, elbows the other.
JOINTS = {
    "chest": ("cone", "pelvis", (0, 1, 0), (25, 20)),
    "head": ("cone", "chest", (0, 1, 0), (35, 40)),
    "lUpperArm": ("cone", "chest", (0, -1, 0), (80, 40)),
    "rUpperArm": ("cone", "chest", (0, -1, 0), (80, 40)),
    "lForearm": ("hinge", "lUpperArm", (1, 0, 0), (-140, 5)),
    "rForearm": ("hinge", "rUpperArm", (1, 0, 0), (-140, 5)),
    "lThigh": ("cone", "pelvis", (0, -1, 0), (70, 20)),
    "rThigh": ("cone", "pelvis", (0, -1, 0), (70, 20)),
    "lCalf": ("hinge", "lThigh", (1, 0, 0), (-5, 140)),
    "rCalf": ("hinge", "rThigh", (1, 0, 0), (-5, 140)),
}


def joint(bone):
    """The joint component of a ragdoll body (none for the pelvis, the root of the chain)."""
    if bone not in JOINTS:
        return []
    kind, parent, axis, (a, b) = JOINTS[bone]
    if kind == "cone":
        return [comp("ConeTwistJoint", connectedBody=BONES[parent], axis=axis, swingLimit=float(a),
                     twistLimit=float(b))]
    return [comp("HingeJoint", connectedBody=BONES[parent], axis=axis, lowLimit=float(a), highLimit=float(b))]


# Objects outside the skeleton that ride with it: each clip curve of a bone here is also written
# for these paths (a follower's "Base" stands where "Bip001" does, its "Hip" mirrors the pelvis,
# "Torso" the chest, "Head" the head).
FOLLOWERS = {
    "root": ["ElementSkin/Base/Hip", "ElementSkinPro/Base/Hip", "Char_02/Base/Hip"],
    "pelvis": ["ElementSkin/Base/Hip", "ElementSkinPro/Base/Hip", "Char_02/Base/Hip"],
    "chest": ["ElementSkin/Base/Hip/Torso", "ElementSkinPro/Base/Hip/Torso", "Char_02/Base/Hip/Torso"],
    "head": ["Char_02/Base/Hip/Torso/Head"],
}

# The 22 body slots in enumeration order: (type name, bone, offset in bone units, decoration).
SLOTS = [
    ("Slot_LeftLeg_01", "lCalf", (-0.6, -0.35, 0), "plate"),
    ("Slot_LeftLeg_02", "lCalf", (0, -0.6, 0.6), "spike"),
    ("Slot_LeftUpLeg_01", "lThigh", (-0.7, -0.4, 0), "plate"),
    ("Slot_LeftUpLeg_02", "lThigh", (0, -0.5, 0.7), "spike"),
    ("Slot_RightLeg_01", "rCalf", (0.6, -0.35, 0), "plate"),
    ("Slot_RightLeg_02", "rCalf", (0, -0.6, 0.6), "spike"),
    ("Slot_RightUpLeg_01", "rThigh", (0.7, -0.4, 0), "plate"),
    ("Slot_RightUpLeg_02", "rThigh", (0, -0.5, 0.7), "spike"),
    ("Slot_LeftForeArm_01", "lForearm", (-0.6, -0.5, 0), "spike"),
    ("Slot_LeftForeArm_02", "lForearm", (0, -0.9, 0), "orb"),
    ("Slot_LeftArm_01", "lUpperArm", (-0.5, 0.1, 0), "pad"),
    ("Slot_LeftArm_02", "lUpperArm", (-0.6, -0.5, 0), "spike"),
    ("Slot_Head_01", "head", (-0.55, 0.6, 0), "horn"),
    ("Slot_Head_02", "head", (0.55, 0.6, 0), "horn"),
    ("Slot_RightForeArm_01", "rForearm", (0.6, -0.5, 0), "spike"),
    ("Slot_RightForeArm_02", "rForearm", (0, -0.9, 0), "orb"),
    ("Slot_RightArm_01", "rUpperArm", (0.5, 0.1, 0), "pad"),
    ("Slot_RightArm_02", "rUpperArm", (0.6, -0.5, 0), "spike"),
    ("Slot_Spine2_Front_01", "chest", (0, 0.3, 0.55), "plate"),
    ("Slot_Spine2_Back_01", "chest", (0, 0.35, -0.6), "pack"),
    ("Slot_Spine2_Front_02", "chest", (0, -0.2, 0.55), "orb"),
    ("Slot_Spine2_Back_02", "chest", (0, -0.15, -0.6), "wing"),
]

# Decorations are authored five times their full size: a slot grows its decoration to
# power / ceiling / 5, so 0.2 of this is what a full-power character wears.
DECORATIONS = {
    "plate": (BOX, (0, 0, 0), (0.5, 1.0, 1.0)),
    "spike": (CAPSULE, (90, 0, 0), (0.35, 0.7, 0.35)),
    "orb": (SPHERE, (0, 0, 0), (0.8, 0.8, 0.8)),
    "pad": (SPHERE, (0, 0, 0), (1.1, 0.7, 1.1)),
    "horn": (CAPSULE, (0, 0, 0), (0.35, 0.9, 0.35)),
    "pack": (BOX, (0, 0, 0), (1.4, 1.6, 0.8)),
    "wing": (BOX, (0, 0, 20), (2.6, 0.25, 0.6)),
}
DEFAULT_PROPORTIONS = {"height": 1.8, "bulk": 1.0, "head": 1.0, "arms": 1.0, "legs": 1.0}
COLOR_NAMES = ("skin", "body", "legs", "accent", "hair", "eyes", "shoes")


class CharacterSource:
    def __init__(self, path):
        doc = load_json(path)
        check_keys(doc, ("prefab", "colors", "proportions", "hair", "notes"), path, "character")
        self.path = path
        self.prefab = require(doc, "prefab", path, "character", str)
        colors = require(doc, "colors", path, "character", dict)
        missing = [c for c in COLOR_NAMES if c not in colors]
        if missing:
            raise SourceError(f"{path}: colors: missing {', '.join(missing)}")
        check_keys(colors, COLOR_NAMES, path, "colors")
        self.colors = colors
        props = doc.get("proportions", {})
        check_keys(props, DEFAULT_PROPORTIONS, path, "proportions")
        self.p = dict(DEFAULT_PROPORTIONS, **props)
        # Enemies are built at half a hero's height: the game shows them four times as large.
        if not 0.8 <= self.p["height"] <= 2.6:
            raise SourceError(f"{path}: proportions.height: {self.p['height']} m is outside 0.8–2.6 m")
        self.hair = doc.get("hair", "spiky")
        if self.hair not in ("spiky", "bob", "crest", None):
            raise SourceError(f"{path}: hair: {self.hair!r} is not one of spiky, bob, crest, null")


class CharacterBuilder:
    """Measures in metres for a character of the source's height (1.8 m reference)."""

    def __init__(self, src, materials):
        self.src = src
        s = src.p["height"] / 1.8
        self.s = s
        self.w = src.p["bulk"] * s
        m = {k: materials.color(f"Characters/{src.prefab}/{k[0].upper()}{k[1:]}", v)
             for k, v in src.colors.items()}
        m["skinShell"] = materials.color("Characters/SkinShell", "#FFFFFF00", shader="skin",
                                         floats={"_Control": 0})
        m["hit"] = hex_color("#FFF3B0")
        self.m = m
        self.slots = {}
        self.ragdoll = []

    def _bone_slots(self, bone, length):
        out = []
        for index, (name, b, offset, deco) in enumerate(SLOTS):
            if b != bone:
                continue
            primitive, rot, size = DECORATIONS[deco]
            k = 0.12 * self.w
            pos = (offset[0] * k, offset[1] * length if offset[1] < 0 else offset[1] * k * 1.5,
                   offset[2] * k)
            # The decoration's shape keeps its proportions while the slot scales it uniformly.
            deco_node = node("Deco", scale=(0.01, 0.01, 0.01), children=[
                visual("Shape", primitive, self.m["accent"], rotation=rot, scale=tuple(c * 0.8 * self.w for c in size))])
            path = BONES[bone] + "/" + name
            out.append(node(name, pos, components=[
                comp("CharSlotCtrl", charSlotType=index, slotGO=path + "/Deco")], children=[deco_node]))
            self.slots[index] = path
        return out

    def _limb(self, bone, name, position, length, radius, material, children=(), rotation=None):
        """A bone hanging down (−y) with a capsule shape, a ragdoll body and its slots."""
        shape = visual("Shape", CAPSULE, material, (0, -length / 2, 0),
                       scale=(radius * 2, length / 2 + radius * 0.2, radius * 2))
        self.ragdoll.append(BONES[bone])
        comps = [comp("Rigidbody", mass=round(2.0 * length * radius * 40, 3), isKinematic=True),
                 comp("CapsuleCollider", isTrigger=True, center=(0, -length / 2, 0), radius=radius,
                      height=length + radius * 0.4, direction=1)] + joint(bone)
        return node(name, position, rotation, components=comps,
                    children=[shape] + self._bone_slots(bone, length) + list(children))

    def skeleton(self):
        s, w, m = self.s, self.w, self.m
        legs, arms = self.src.p["legs"], self.src.p["arms"]
        thigh, calf = 0.42 * s * legs, 0.42 * s * legs
        upper, fore = 0.3 * s * arms, 0.28 * s * arms
        hip_y = thigh + calf + 0.06 * s
        head_r = 0.15 * s * self.src.p["head"]
        self.hip_y, self.head_r = hip_y, head_r

        def leg(side):
            x = -0.11 * w if side == "l" else 0.11 * w
            name = "L" if side == "l" else "R"
            foot = visual("Foot", BOX, m["shoes"], (0, -calf - 0.02 * s, 0.05 * s),
                          scale=(0.13 * w, 0.08 * s, 0.26 * s))
            c = self._limb(f"{side}Calf", f"Bip001 {name} Calf", (0, -thigh, 0), calf, 0.065 * w, m["legs"],
                           [foot])
            return self._limb(f"{side}Thigh", f"Bip001 {name} Thigh", (x, -0.04 * s, 0), thigh, 0.085 * w,
                              m["legs"], [c])

        def arm(side):
            x = -0.23 * w if side == "l" else 0.23 * w
            name = "L" if side == "l" else "R"
            hand = visual("Hand", SPHERE, m["skin"], (0, -fore - 0.03 * s, 0), scale=(0.11 * w,) * 3)
            f = self._limb(f"{side}Forearm", f"Bip001 {name} Forearm", (0, -upper, 0), fore, 0.05 * w,
                           m["skin"], [hand])
            return self._limb(f"{side}UpperArm", f"Bip001 {name} UpperArm", (x, 0.2 * s, 0), upper, 0.06 * w,
                              m["body"], [f])

        eyes = [visual(f"Eye{k}", SPHERE, m["eyes"], (dx * head_r * 0.4, head_r * 1.15, head_r * 0.85),
                       scale=(head_r * 0.28,) * 3) for k, dx in (("L", -1), ("R", 1))]
        head = node("Bip001 Head", (0, 0.08 * s, 0), components=self._body(
            "head", comp("SphereCollider", isTrigger=True, center=(0, head_r, 0), radius=head_r), 3.0),
            children=[visual("Shape", SPHERE, m["skin"], (0, head_r, 0), scale=(head_r * 2,) * 3)]
            + eyes + self._bone_slots("head", head_r))
        neck = node("Bip001 Neck", (0, 0.26 * s, 0), children=[
            visual("Shape", CYLINDER, m["skin"], (0, 0.04 * s, 0), scale=(0.09 * w, 0.04 * s, 0.09 * w)), head])
        chest = node("Bip001 Spine2", (0, 0.14 * s, 0), components=self._body(
            "chest", comp("BoxCollider", isTrigger=True, center=(0, 0.13 * s, 0),
                          size=(0.4 * w, 0.3 * s, 0.24 * w)), 12.0),
            children=[visual("Shape", BOX, m["body"], (0, 0.13 * s, 0), scale=(0.42 * w, 0.3 * s, 0.24 * w)),
                      visual("Belt", BOX, m["accent"], (0, -0.03 * s, 0), scale=(0.38 * w, 0.05 * s, 0.23 * w))]
            + self._bone_slots("chest", 0.3 * s) + [neck, arm("l"), arm("r")])
        spine = node("Bip001 Spine", (0, 0.06 * s, 0), children=[
            # Narrower than the pelvis it overlaps, so no two side faces share a plane.
            visual("Shape", BOX, m["body"], (0, 0.05 * s, 0), scale=(0.31 * w, 0.14 * s, 0.2 * w)), chest])
        pelvis = node("Bip001 Pelvis", components=self._body(
            "pelvis", comp("BoxCollider", isTrigger=True, center=(0, 0.02 * s, 0),
                           size=(0.32 * w, 0.18 * s, 0.22 * w)), 10.0),
            children=[visual("Shape", BOX, m["legs"], (0, 0.02 * s, 0), scale=(0.34 * w, 0.2 * s, 0.22 * w)),
                      spine, leg("l"), leg("r")])
        return node("Bip001", (0, hip_y, 0), children=[pelvis]), hip_y + 0.54 * s + 2 * head_r

    def _body(self, bone, collider, mass):
        self.ragdoll.append(BONES[bone])
        return [comp("Rigidbody", mass=mass, isKinematic=True), collider] + joint(bone)

    def hair(self):
        """The hair's shapes around the head's centre (none for a bald model)."""
        style = self.src.hair
        if style is None:
            return []
        m, r = self.m["hair"], self.head_r
        return {
            "spiky": [visual(f"Spike{k}", CAPSULE, m, (dx * r * 0.5, r * 0.7, dz * r * 0.4), (rx, 0, rz),
                             (r * 0.5, r * 0.6, r * 0.5))
                      for k, (dx, dz, rx, rz) in enumerate([(-1, 0, 0, 30), (0, 0.3, -20, 0), (1, 0, 0, -30),
                                                            (0, -0.8, 30, 0), (-0.6, -0.5, 20, 25),
                                                            (0.6, -0.5, 20, -25)])],
            "bob": [visual("Cap", SPHERE, m, (0, r * 0.25, -r * 0.1), scale=(r * 2.2, r * 1.8, r * 2.2))],
            "crest": [visual("Crest", BOX, m, (0, r * 0.9, -r * 0.2), scale=(r * 0.35, r * 0.8, r * 2.0))],
        }[style]

    def follower(self, name, torso_children=(), head_children=None):
        """A direct child of the model that rides along with the body: its "Base", "Hip" and
        "Torso" (and "Head") mirror Bip001 and the pelvis, chest (and head) bones, and the clips animate them
        with the same values (see FOLLOWERS), so what hangs on them moves with the body
        while the game still finds it as a child of the model."""
        s = self.s
        torso = list(torso_children)

        def following(bone):
            # Also when physics moves the bones (a ragdoll, with the clips stopped).
            return [comp("PoseFollower", target=BONES[bone])]
        if head_children is not None:
            torso.append(node("Head", (0, 0.34 * s, 0), components=following("head"), children=head_children))
        return node(name, children=[node("Base", (0, self.hip_y, 0), children=[
            node("Hip", components=following("pelvis"), children=[
                node("Torso", (0, 0.2 * s, 0), components=following("chest"), children=torso)])])])

    def skin_shell(self, bone, centre_y, size):
        """A skin layer: one capsule over the torso that the element's skin fills from below."""
        return node("Shell", (0, centre_y, 0), scale=size, components=[
            comp("SkinnedMeshRenderer", primitive=CAPSULE, materials=[self.m["skinShell"]],
                 rootBone=BONES[bone], bones=[BONES["pelvis"], BONES["chest"]], castShadows=False)])

    def build(self):
        src, s, w = self.src, self.s, self.w
        bip, height = self.skeleton()
        children = [
            bip,
            # Torso from the hips to the shoulders, a little wider than the body.
            self.follower("ElementSkin", [self.skin_shell("pelvis", -0.03 * s, (0.5 * w, 0.38 * s, 0.34 * w))]),
            # A band over chest and shoulders for the second element.
            self.follower("ElementSkinPro", [self.skin_shell("chest", 0.22 * s, (0.54 * w, 0.16 * s, 0.37 * w))]),
            self.follower("Char_02", head_children=[node("Hair", (0, self.head_r, 0), children=self.hair())]),
            node("GroundCheck", (0, 0.05, 0), components=[
                comp("GroundCheck"), comp("SphereCollider", isTrigger=True, radius=0.2 * s)]),
            node("AttackFX", (0, height * 0.65, 0.45 * s), components=[
                comp("AttackParticleMgr", attackParticleGO="AttackFX/Hit")],
                children=[burst("Hit", self.m["hit"], count=18, speed=(2, 4), size=(0.1, 0.25),
                                      lifetime=(0.4, 0.8), cone=180.0, rotation=None)]),
        ]
        return node(src.prefab, tag="Player", layer="Player", components=[
            comp("Animator", controller=CONTROLLER_KEY),
            comp("AnimatorMgr", animator=""),
            comp("AnimatorEventMgr", attackParticleMgr="AttackFX"),
            comp("CharacterController", center=(0, height / 2, 0), radius=0.28 * w,
                 height=height, skinWidth=0.02),
        ], children=children)


def generate(output, materials, content_root):
    folder = os.path.join(content_root, "src", "characters")
    names = list_sources(folder)
    for n in names:
        src = CharacterSource(os.path.join(folder, n))
        if src.prefab != n[:-5]:
            raise SourceError(f"{src.path}: prefab {src.prefab!r} does not match the file name")
        b = CharacterBuilder(src, materials)
        model = b.build()
        if sorted(b.slots) != list(range(len(SLOTS))):
            raise SourceError(f"{src.path}: the model lost body slots")
        output.add(src.prefab, f"assets/Characters/{src.prefab}.prefab.json", model)
