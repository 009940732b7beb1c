"""Builders of prefab object nodes, components and the built-in shapes they show."""

BOX, SPHERE, CAPSULE, CYLINDER = 1, 2, 3, 4


def rnd(value, digits=4):
    """A number as written to a file: rounded, with no negative zero."""
    if isinstance(value, bool) or not isinstance(value, float):
        return value
    r = round(value, digits)
    if r == 0:
        return 0
    return int(r) if r == int(r) and abs(r) < 1e9 else r


def vec(values, digits=4):
    return [rnd(float(v), digits) for v in values]


def node(name, position=None, rotation=None, scale=None, components=None, children=None,
         tag=None, layer=None, active=None):
    n = {"name": name}
    if tag is not None:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    transform = {}
    if position is not None and any(abs(c) > 1e-9 for c in position):
        transform["position"] = vec(position)
    if rotation is not None and any(abs(c) > 1e-9 for c in rotation):
        transform["rotation"] = vec(rotation, 3)
    if scale is not None and any(abs(c - 1) > 1e-9 for c in scale):
        transform["scale"] = vec(scale)
    if transform:
        n["transform"] = transform
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def comp(type_name, enabled=None, **fields):
    c = {"type": type_name}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = {k: _field(v) for k, v in fields.items()}
    return c


def _field(v):
    if isinstance(v, tuple):
        return vec(v)
    if isinstance(v, float):
        return rnd(v)
    if isinstance(v, list):
        return [_field(x) for x in v]
    if isinstance(v, dict):
        return {k: _field(x) for k, x in v.items()}
    return v


def shape(primitive, material, shadows=True):
    """A MeshRenderer showing one of the built-in shapes with one material (a catalog key)."""
    fields = {"primitive": primitive, "materials": [material]}
    if not shadows:
        fields["castShadows"] = False
    return comp("MeshRenderer", **fields)


def visual(name, primitive, material, position=None, rotation=None, scale=None, children=None,
           active=None, shadows=True):
    """An object that only shows a shape."""
    return node(name, position, rotation, scale, [shape(primitive, material, shadows)], children,
                active=active)


# Bursts on the road spray up and ahead, away from the camera that follows the runner close
# behind (an all-round burst is flown through and covers the lower screen).
UPWARD = (-70, 0, 0)


def burst(name, color, count=24, speed=(1.5, 3.5), size=(0.15, 0.35), lifetime=(0.3, 0.6),
          gravity=0.6, active=False, position=None, radius=0.3, cone=35.0, rotation=UPWARD):
    """A one-shot particle burst that plays when its object is switched on; it sprays within
    `cone` degrees of its forward (`rotation` turns that up and ahead by default)."""
    return node(name, position, rotation, components=[comp(
        "ParticleSystem", duration=1.0, looping=False, playOnAwake=True, maxParticles=count * 2,
        startLifetime=list(lifetime), startSpeed=list(speed), startSize=list(size),
        startColor=color, gravityModifier=gravity, rateOverTime=0.0,
        bursts=[{"time": 0, "count": count}], shapeRadius=radius, coneAngle=float(cone),
        colorOverLifetime=[color, color[:3] + [0]], sizeOverLifetime=[1.0, 0.2])], active=active)
