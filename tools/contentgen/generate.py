#!/usr/bin/env python3
"""Generates the level templates, character models, element gates, skins, effects and
animation of content/assets from the compact sources under content/src.

    generate.py            write what changed (and remove files no longer generated)
    generate.py --check    write nothing; exit 1 listing every file that would change
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from contentgen import build  # noqa: E402
from contentgen.sources import SourceError  # noqa: E402


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="only compare with the files on disk")
    parser.add_argument("--content", default=os.path.join(here, "..", "..", "content"),
                        help="the content folder (default: the repository's)")
    args = parser.parse_args(argv)
    root = os.path.normpath(args.content)
    try:
        out = build.generate_all(root)
        if not args.check:
            for rel in out.write(root):
                print(f"wrote {rel}")
            return 0
        problems = out.check(root)
    except (SourceError, ValueError) as e:
        print(f"contentgen: {e}", file=sys.stderr)
        return 2
    for p in problems:
        print(f"contentgen: {p}", file=sys.stderr)
    if problems:
        print("contentgen: generated content is out of date; run tools/contentgen/generate.py", file=sys.stderr)
        return 1
    print(f"contentgen: {len(out.files)} generated files up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
