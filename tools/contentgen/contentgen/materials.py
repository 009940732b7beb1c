"""Materials: flat colours for the built-in shapes, and the element skins the game swaps in."""

from .output import hex_color


class Materials:
    """Colour materials by name; each becomes "Materials/<name>" in the catalog."""

    def __init__(self, output):
        self.output = output
        self.known = {}

    def color(self, name, color, shader="lit", floats=None, textures=None):
        """The key of the material `name` with this colour (and textures by slot), created on
        first use. Asking for the same name with other settings is an authoring mistake."""
        key = f"Materials/{name}"
        doc = {"name": name, "shader": shader, "color": hex_color(color) if isinstance(color, str)
               else color}
        if textures:
            doc["textures"] = textures
        if floats:
            doc["floats"] = floats
        if key in self.known:
            if self.known[key] != doc:
                raise ValueError(f"material {name!r} asked for with two different settings")
            return key
        self.known[key] = doc
        self.output.add(key, f"assets/Materials/{name}.material.json", doc)
        return key


def skin_material_name(element_type):
    """The name the game loads an element's skin by ("_Old" for Fire and Ice)."""
    name = "Element_Skin_Material_" + element_type
    return name + "_Old" if element_type in ("Fire", "Ice") else name


def generate_skins(output, elements):
    """One skin material per element: the element's colour, filled by "_Control" (0 empty,
    1.1 full) from the feet up, over the character's own body colour."""
    for e in elements:
        name = skin_material_name(e.type)
        output.add(name, f"assets/Materials/Elements/{name}.material.json", {
            "name": name,
            "shader": "skin",
            "color": hex_color(e.color),
            "floats": {"_Control": 0, "_Glow": e.glow_strength},
        })
