#!/usr/bin/env python3
"""Generates the test level templates under content/assets/Tests (the templates, the building
templates they spawn and their materials) and their entries in content/catalog.json.

    generate.py            write what changed (and remove files no longer generated)
    generate.py --check    write nothing; exit 1 listing every file that would change

The builders of tools/contentgen (object nodes, the road curve, the finish line) are shared,
so a test level is put together exactly like the game's own templates.
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "contentgen"))

import contentgen.output  # noqa: E402
from contentgen.output import hex_color  # noqa: E402
import obstacles  # noqa: E402

# The folder this tool owns: a file there that it does not produce is stale.
OWNED_DIR = "assets/Tests"
CATALOG = "catalog.json"


class Output(contentgen.output.Output):
    """The content generator's output, owning only the test folder."""

    def __init__(self):
        super().__init__(owned_dirs=(OWNED_DIR,))

    def drop_unused_materials(self):
        """The shared level builder makes a material for every colour of its palette; only the
        ones some prefab names are kept."""
        prefabs = "".join(text for path, text in self.files.items() if not path.endswith(".material.json"))
        for key, path in list(self.catalog.items()):
            if path.endswith(".material.json") and f'"{key}"' not in prefabs:
                del self.catalog[key]
                del self.files[path]


class Materials:
    """Flat colour materials keyed "Tests/Materials/<Name>", made on first use."""

    def __init__(self, output):
        self.output = output
        self.known = {}

    def color(self, name, color, shader="lit", floats=None):
        # The shared level builder asks for "Level/<Name>": our copies live under Tests.
        short = name.split("/")[-1]
        key = f"Tests/Materials/{short}"
        doc = {"name": f"Tests/{short}", "shader": shader,
               "color": hex_color(color) if isinstance(color, str) else color}
        if floats:
            doc["floats"] = floats
        if key in self.known:
            if self.known[key] != doc:
                raise ValueError(f"material {short!r} asked for with two different settings")
            return key
        self.known[key] = doc
        self.output.add(key, f"{OWNED_DIR}/Materials/{short}.material.json", doc)
        return key


def generate_all():
    out = Output()
    obstacles.generate(out, Materials(out))
    out.drop_unused_materials()
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="only compare with the files on disk")
    parser.add_argument("--content", default=os.path.join(HERE, "..", "..", "content"),
                        help="the content folder (default: the repository's)")
    args = parser.parse_args(argv)
    root = os.path.normpath(args.content)
    out = generate_all()
    if args.check:
        problems = out.check(root)
        for p in problems:
            print(f"testlevels: {p}", file=sys.stderr)
        if problems:
            print("testlevels: test levels are out of date; run tools/testlevels/generate.py", file=sys.stderr)
            return 1
        print(f"testlevels: {len(out.files)} generated files up to date")
        return 0
    for rel in out.write(root):
        print(f"wrote {rel}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
