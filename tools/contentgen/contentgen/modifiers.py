"""Element gates ("Modifier_Element_<type>") and back-slot effects ("VFX_Slot_<type>")."""

from .output import hex_color
from .scene import BOX, CYLINDER, SPHERE, burst, comp, node, visual

# The gate's trigger: one lane wide (lanes are 2.2 m apart), so a hero running down the
# middle of the road touches neither gate of a pair.
GATE_WIDTH = 1.3
GATE_HEIGHT = 2.4

# The gate's face carries the element's badge, the same picture as the interface's
# "UI_Elements_<type>" (painted by wm-ui-art as the texture "GateIcon_<type>"), large enough to
# tell the two gates of a pair apart from far down the road.
ICON_SIZE = 1.0
ICON_HEIGHT = 1.3


def gate(materials, element):
    t = element.type
    frame = materials.color("Modifiers/GateFrame", "#F5F5F5")
    panel = materials.color(f"Modifiers/{t}_Panel", hex_color(element.color, 0.55), shader="unlit")
    bar = materials.color(f"Modifiers/{t}_Bar", element.color)
    # Just under full opacity, so the badge's clear corners blend over the panel.
    badge = materials.color(f"Modifiers/{t}_Icon", [1, 1, 1, 0.99], shader="unlit",
                            textures={"_MainTex": f"GateIcon_{t}"})
    half = GATE_WIDTH / 2
    icon = node("Icon", children=[
        visual("PostL", CYLINDER, frame, (-half, GATE_HEIGHT / 2 - 0.1, 0), scale=(0.14, 1.1, 0.14)),
        visual("PostR", CYLINDER, frame, (half, GATE_HEIGHT / 2 - 0.1, 0), scale=(0.14, 1.1, 0.14)),
        visual("Top", BOX, bar, (0, GATE_HEIGHT - 0.1, 0), scale=(GATE_WIDTH + 0.14, 0.16, 0.2)),
        visual("Panel", BOX, panel, (0, 1.05, 0), scale=(GATE_WIDTH - 0.14, 1.9, 0.04), shadows=False),
        visual("Badge", BOX, badge, (0, ICON_HEIGHT, -0.04), scale=(ICON_SIZE, ICON_SIZE, 0.005),
               shadows=False),
    ])
    name = "Modifier_Element_" + t
    return node(name, components=[
        comp("ModifierElementCtrl", getPS="GetPS", iconGO="Icon", elementId=element.id),
        comp("BoxCollider", isTrigger=True, center=(0, GATE_HEIGHT / 2, 0),
             size=(GATE_WIDTH, GATE_HEIGHT, 0.6)),
    ], children=[icon, burst("GetPS", hex_color(element.glow), count=30, position=(0, 1.2, 0))])


def slot_effect(materials, element):
    """Sparks streaming back and up from the hero's back, in the element's colours."""
    core = materials.color(f"Effects/{element.type}_Core", element.glow, shader="unlit")
    color = hex_color(element.color)
    return node(element.slot_vfx, position=(0, 0, -0.05), rotation=(-25, 180, 0), components=[
        comp("ParticleSystem", duration=1.0, looping=True, playOnAwake=True, maxParticles=60,
             startLifetime=[0.5, 0.9], startSpeed=[0.8, 1.6], startSize=[0.08, 0.18],
             startColor=color, gravityModifier=-0.05, rateOverTime=28.0, shapeRadius=0.12,
             coneAngle=20.0, colorOverLifetime=[hex_color(element.glow), color, color[:3] + [0]],
             sizeOverLifetime=[1.0, 0.3]),
    ], children=[visual("Core", SPHERE, core, scale=(0.22, 0.22, 0.22), shadows=False)])


def generate(output, materials, elements):
    for e in elements:
        key = "Modifier_Element_" + e.type
        output.add(key, f"assets/Modifiers/{key}.prefab.json", gate(materials, e))
        if e.slot_vfx:
            output.add(e.slot_vfx, f"assets/Effects/{e.slot_vfx}.prefab.json", slot_effect(materials, e))
