"""The characters' animation: clips from pose keyframes, and the controller that plays them
from the parameters the game sets."""

import os

from .characters import BONES, CONTROLLER_KEY, FOLLOWERS
from .scene import vec
from .sources import SourceError, check_keys, load_json, require

CLIP_PREFIX = "Anim/Characters/"
# Names the game calls from clip events; any other name in a source is a typo.
EVENT_NAMES = {"RunningAnimEvent", "Step", "SwimmingAnimEvent", "FlyingAnimEvent", "AttackAnimEvent",
               "OnMadeDamage", "EnemyAttackAnimEvent", "OnEnemyMadeDamage", "OnAttackEnded",
               "OnEnemyAttackEnded"}
PLAYER_BLOWS = {"AttackAnimEvent", "OnMadeDamage"}
ENEMY_BLOWS = {"EnemyAttackAnimEvent", "OnEnemyMadeDamage"}

PARAMETERS = [("GameState", "int", 0), ("MoveState", "int", 0), ("MoveSpeed", "float", 0),
              ("Dead", "bool", False), ("Idle", "trigger", None)] + \
    [(f"Attack {k}", "trigger", None) for k in range(1, 5)] + \
    [(f"EnemyAttack {k}", "trigger", None) for k in range(1, 5)] + \
    [(n, "trigger", None) for n in ("Hit", "Final Attack", "AttackFast", "Victory", "Stop Attacking",
                                    "IsFall")]

# Locomotion: MoveState picks the gait while running; "MoveSpeed" (speed / 10) starts and stops it.
GAITS = {"Run": 0, "HardRun": 1, "Fly": 2, "Jump": 3}
MOVING = 0.05
STOPPED = 0.02


def _cond(parameter, mode, value=None):
    c = {"parameter": parameter, "mode": mode}
    if value is not None:
        c["value"] = value
    return c


def _to(state, conditions=(), exit_time=None, duration=0.1, self_ok=False):
    t = {"to": state, "conditions": list(conditions)}
    if exit_time is not None:
        t["exitTime"] = exit_time
    if duration:
        t["duration"] = duration
    if self_ok:
        t["canTransitionToSelf"] = True
    return t


def controller():
    running = _cond("GameState", "equals", 0)
    combat = _cond("GameState", "equals", 1)
    states = []

    # The duel walk ends with "Idle": it takes a runner to the stance, but never cuts short an
    # attack that the first duel tap started during the walk's last steps.
    stop = _cond("Idle", "if")

    def gait_exits(current):
        exits = [_to("Stand", [combat], duration=0.2), _to("Stand", [stop], duration=0.1)]
        for gait, value in GAITS.items():
            if gait == current:
                continue
            need = [running, _cond("MoveState", "equals", value)]
            if gait != "Jump" and current == "Idle":
                need.append(_cond("MoveSpeed", "greater", MOVING))
            exits.append(_to(gait, need, duration=0.15))
        if current not in ("Idle", "Jump"):
            exits.append(_to("Idle", [_cond("MoveSpeed", "less", STOPPED)], duration=0.2))
        return exits

    states.append({"name": "Idle", "clip": CLIP_PREFIX + "Idle", "transitions": gait_exits("Idle")})
    for gait in GAITS:
        s = {"name": gait, "clip": CLIP_PREFIX + gait, "transitions": gait_exits(gait)}
        if gait != "Jump":
            s["speedParameter"] = "MoveSpeed"
            s["speed"] = 1.4
        states.append(s)
    states.append({"name": "Fall", "clip": CLIP_PREFIX + "Fall", "transitions": [_to("Stand", [stop], duration=0.1)] + [
        _to(g, [_cond("MoveState", "equals", v)], exit_time=1, duration=0.15)
        for g, v in GAITS.items() if g != "Jump"]})
    back = [_to("Stand", exit_time=1, duration=0.1)]
    # The duel stance: left only by the duel's triggers (the any-state transitions).
    states.append({"name": "Stand", "clip": CLIP_PREFIX + "Stand"})
    for k in range(1, 5):
        states.append({"name": f"Attack {k}", "clip": CLIP_PREFIX + f"Attack{k}", "transitions": back})
        states.append({"name": f"EnemyAttack {k}", "clip": CLIP_PREFIX + f"EnemyAttack{k}",
                       "transitions": back})
    states.append({"name": "Final Attack", "clip": CLIP_PREFIX + "Attack4", "speed": 0.8, "transitions": back})
    states.append({"name": "AttackFast", "clip": CLIP_PREFIX + "Attack1", "speed": 1.6, "transitions": back})
    states.append({"name": "Hit", "clip": CLIP_PREFIX + "Hit", "transitions": back})
    states.append({"name": "Victory", "clip": CLIP_PREFIX + "Victory"})
    states.append({"name": "StopAttacking", "clip": CLIP_PREFIX + "StopAttacking"})
    states.append({"name": "Dead", "transitions": [_to("Stand", [_cond("Dead", "ifNot")])]})

    alive = _cond("Dead", "ifNot")
    any_state = [_to("Dead", [_cond("Dead", "if")], duration=0.1)]
    any_state.append(_to("Hit", [_cond("Hit", "if"), alive], duration=0.05, self_ok=True))
    for trigger, state in [("IsFall", "Fall"), ("Victory", "Victory"),
                           ("Stop Attacking", "StopAttacking"), ("Final Attack", "Final Attack"),
                           ("AttackFast", "AttackFast")] + \
            [(f"Attack {k}", f"Attack {k}") for k in range(1, 5)] + \
            [(f"EnemyAttack {k}", f"EnemyAttack {k}") for k in range(1, 5)]:
        any_state.append(_to(state, [_cond(trigger, "if"), alive], duration=0.08))

    params = []
    for name, kind, default in PARAMETERS:
        p = {"name": name, "type": kind}
        if default is not None:
            p["default"] = default
        params.append(p)
    return {"parameters": params, "defaultState": "Idle", "states": states, "anyState": any_state}


class ClipSource:
    """Clips as keyframed poses: each key names bone rotations (Euler degrees) and the root's
    offset; a bone a key leaves out takes the clip's base pose."""

    def __init__(self, path):
        self.path = path
        doc = load_json(path)
        check_keys(doc, ("poses", "clips", "notes"), path, "animation")
        self.poses = require(doc, "poses", path, "animation", dict)
        self.clips = require(doc, "clips", path, "animation", dict)

    def pose(self, ref, where):
        if isinstance(ref, str):
            if ref not in self.poses:
                raise SourceError(f"{self.path}: {where}: no pose {ref!r}")
            return self.pose(self.poses[ref], where)
        if not isinstance(ref, dict):
            raise SourceError(f"{self.path}: {where}: a key is a pose name or {{bone: angles}}")
        out = {}
        if "pose" in ref:
            out.update(self.pose(ref["pose"], where))
        for bone, value in ref.items():
            if bone == "pose":
                continue
            if bone not in BONES:
                raise SourceError(f"{self.path}: {where}: unknown bone {bone!r}")
            if not (isinstance(value, list) and len(value) == 3):
                raise SourceError(f"{self.path}: {where}.{bone}: expected [x, y, z]")
            out[bone] = value
        return out

    def build(self, name):
        c = self.clips[name]
        where = f"clips.{name}"
        check_keys(c, ("length", "loop", "base", "keys", "events", "interpolation"), self.path, where)
        length = float(require(c, "length", self.path, where, (int, float)))
        base = self.pose(c.get("base", {}), where + ".base")
        keys = []
        for i, k in enumerate(require(c, "keys", self.path, where, list)):
            t, ref = k
            if not 0 <= t <= length:
                raise SourceError(f"{self.path}: {where}.keys[{i}]: time {t} is outside 0…{length}")
            keys.append((float(t), self.pose(ref, f"{where}.keys[{i}]")))
        bones = sorted({b for _, p in keys for b in p} | set(base), key=list(BONES).index)
        curves = []
        for b in bones:
            values = [(t, p.get(b, base.get(b, [0, 0, 0]))) for t, p in keys]
            for path in [BONES[b]] + FOLLOWERS.get(b, []):
                curves.append({"path": path, "property": "localPosition" if b == "root" else "localEulerAngles",
                               "interpolation": c.get("interpolation", "smooth"),
                               "keys": [{"time": round(t, 4), "value": vec(v, 3)} for t, v in values]})
        events = []
        for i, (t, fn) in enumerate(c.get("events", [])):
            if fn not in EVENT_NAMES:
                raise SourceError(f"{self.path}: {where}.events[{i}]: {fn!r} is no event the game handles")
            if not 0 <= t <= length:
                raise SourceError(f"{self.path}: {where}.events[{i}]: time {t} is outside 0…{length}")
            events.append({"time": t, "function": fn})
        clip = {"length": length, "loop": bool(c.get("loop", False)), "curves": curves}
        if events:
            clip["events"] = events
        return clip


def check_attack_events(name, clip, path):
    """Player attacks land a player blow and end; enemy attacks the enemy's; nothing crosses."""
    names = [e["function"] for e in clip.get("events", [])]
    if name.startswith("Attack"):
        want, end, wrong = PLAYER_BLOWS, "OnAttackEnded", ENEMY_BLOWS | {"OnEnemyAttackEnded"}
    elif name.startswith("EnemyAttack"):
        want, end, wrong = ENEMY_BLOWS, "OnEnemyAttackEnded", PLAYER_BLOWS | {"OnAttackEnded"}
    else:
        if any(n in PLAYER_BLOWS | ENEMY_BLOWS for n in names):
            raise SourceError(f"{path}: clips.{name}: only attack clips may land blows")
        return
    blows = [e for e in clip["events"] if e["function"] in want]
    ends = [e for e in clip["events"] if e["function"] == end]
    if len(blows) != 1 or len(ends) != 1 or any(n in wrong for n in names):
        raise SourceError(f"{path}: clips.{name}: needs one blow event and one {end}, and no events of "
                          "the other side")
    if not blows[0]["time"] < ends[0]["time"] < clip["length"]:
        raise SourceError(f"{path}: clips.{name}: the blow must land before the attack ends, and it must "
                          "end before the clip does")


REQUIRED_CLIPS = ["Idle", "Run", "HardRun", "Fly", "Jump", "Fall", "Stand", "Hit", "Victory",
                  "StopAttacking"] + [f"Attack{k}" for k in range(1, 5)] + [f"EnemyAttack{k}" for k in range(1, 5)]


def generate(output, content_root):
    src = ClipSource(os.path.join(content_root, "src", "anim", "Humanoid.json"))
    missing = [c for c in REQUIRED_CLIPS if c not in src.clips]
    if missing:
        raise SourceError(f"{src.path}: clips: missing {', '.join(missing)}")
    for name in src.clips:
        clip = src.build(name)
        check_attack_events(name, clip, src.path)
        output.add(CLIP_PREFIX + name, f"assets/Anim/Characters/{name}.clip.json", clip)
    output.add(CONTROLLER_KEY, "assets/Anim/Characters/Humanoid.controller.json", controller())
