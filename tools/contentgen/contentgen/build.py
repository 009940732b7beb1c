"""All generators in one run."""

from . import animation, characters, levels, modifiers, panels, shop_panels
from .elements import load_elements
from .materials import Materials, generate_skins
from .output import Output


def generate_all(content_root):
    out = Output()
    materials = Materials(out)
    elements = load_elements(content_root)
    generate_skins(out, elements)
    modifiers.generate(out, materials, elements)
    levels.generate(out, materials, content_root)
    characters.generate(out, materials, content_root)
    animation.generate(out, content_root)
    panels.generate(out)
    shop_panels.generate(out)
    return out
