"""The elements: ids, types and back-slot effects from the element table, colours from our source."""

import os

from .sources import SourceError, load_json


class ElementInfo:
    def __init__(self, element_id, element_type, slot_vfx, color, glow, glow_strength):
        self.id = element_id
        self.type = element_type
        self.slot_vfx = slot_vfx
        self.color = color
        self.glow = glow
        self.glow_strength = glow_strength


def read_table(path):
    """The rows of the element table as dicts, skipping the description row (the loader keeps
    only rows whose first cell is free of Chinese text)."""
    try:
        with open(path, encoding="utf-8-sig") as f:
            lines = [ln.rstrip("\r\n") for ln in f if ln.strip()]
    except FileNotFoundError:
        raise SourceError(f"{path}: missing") from None
    if not lines:
        raise SourceError(f"{path}: empty table")
    header = lines[0].split(",")
    rows = []
    for ln in lines[1:]:
        cells = ln.split(",")
        first = cells[0].strip()
        if not first or any("\u4e00" <= ch <= "\u9fa5" for ch in first):
            continue
        if len(cells) < len(header):
            raise SourceError(f"{path}: row {first!r} has {len(cells)} cells, the header {len(header)}")
        rows.append(dict(zip(header, cells)))
    return rows


def load_elements(content_root):
    table = os.path.join(content_root, "resources", "Data", "CSV", "ElementData.csv")
    colours_path = os.path.join(content_root, "src", "elements.json")
    colours = load_json(colours_path)
    elements = []
    for row in read_table(table):
        t = row["ElementType"]
        c = colours.get(t)
        if c is None:
            raise SourceError(f"{colours_path}: no colours for element type {t!r}")
        elements.append(ElementInfo(row["ID"].strip(), t, row.get("SlotVFX", "").strip(),
                                    c["color"], c["glow"],
                                    float(c.get("glowStrength", 0.6))))
    unused = set(colours) - {e.type for e in elements}
    if unused:
        raise SourceError(f"{colours_path}: colours for unknown element types {sorted(unused)}")
    return elements
