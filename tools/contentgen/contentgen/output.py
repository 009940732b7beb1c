"""The set of generated files, written atomically or compared with what is on disk."""

import json
import os
import tempfile

# Folders under content/ that hold only generated files: a file there that the generator
# does not produce is stale and is removed (or, with --check, reported).
OWNED_DIRS = ("assets/Levels", "assets/Characters", "assets/Modifiers", "assets/Materials",
              "assets/Effects", "assets/Anim/Characters", "assets/Panels")
CATALOG = "catalog.json"


def hex_color(text, alpha=1.0):
    """"#RRGGBB" (or "#RRGGBBAA") as [r, g, b, a] in 0…1."""
    t = text.lstrip("#")
    if len(t) not in (6, 8):
        raise ValueError(f"bad colour {text!r}")
    parts = [int(t[i:i + 2], 16) / 255.0 for i in range(0, len(t), 2)]
    if len(parts) == 3:
        parts.append(alpha)
    return [round(p, 4) for p in parts]


def dumps(doc):
    """JSON with two-space indents; whatever fits in 100 columns stays on one line."""
    return _dump(doc, 0) + "\n"


def _flat(value):
    return not isinstance(value, (list, dict))


def _dump(value, depth):
    pad = "  " * (depth + 1)
    end = "  " * depth
    if isinstance(value, (dict, list)) and value:
        # Small objects and lists (a transform, a component without fields) stay on one line.
        line = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
        if len(line) + len(pad) <= 100:
            return line
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {_dump(v, depth + 1)}"
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + end + "}"
    if isinstance(value, list):
        if all(_flat(v) for v in value):
            line = "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
            if len(line) <= 100:
                return line
            # Long lists of numbers (mesh data, points): several values a line.
            rows, row = [], []
            for v in value:
                row.append(json.dumps(v, ensure_ascii=False))
                if len(row) == 12:
                    rows.append(pad + ", ".join(row))
                    row = []
            if row:
                rows.append(pad + ", ".join(row))
            return "[\n" + ",\n".join(rows) + "\n" + end + "]"
        if all(isinstance(v, list) and all(_flat(x) for x in v) for v in value):
            # Lists of short vectors: several a line.
            rows, row = [], []
            for v in value:
                row.append("[" + ", ".join(json.dumps(x) for x in v) + "]")
                if len(row) == 4:
                    rows.append(pad + ", ".join(row))
                    row = []
            if row:
                rows.append(pad + ", ".join(row))
            return "[\n" + ",\n".join(rows) + "\n" + end + "]"
        return "[\n" + ",\n".join(pad + _dump(v, depth + 1) for v in value) + "\n" + end + "]"
    return json.dumps(value, ensure_ascii=False)


class Output:
    """Files by path relative to content/, and the catalog entries they bring."""

    def __init__(self, owned_dirs=OWNED_DIRS):
        self.owned_dirs = tuple(owned_dirs)
        self.files = {}
        self.catalog = {}

    def add(self, key, path, doc):
        """A keyed asset: its file (relative to content/) and its catalog entry."""
        if key in self.catalog and self.catalog[key] != path:
            raise ValueError(f"asset key {key!r} generated twice ({self.catalog[key]}, {path})")
        if path in self.files:
            raise ValueError(f"{path} generated twice")
        if not any(path.startswith(d + "/") for d in self.owned_dirs):
            raise ValueError(f"{path} is outside the generated folders")
        self.catalog[key] = path
        self.files[path] = dumps(doc)

    def merged_catalog(self, content_root):
        """The catalog on disk with every entry of the generated folders replaced by ours."""
        path = os.path.join(content_root, CATALOG)
        existing = {}
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
            existing = doc.get("assets", {})
            if not isinstance(existing, dict):
                raise ValueError(f"{path}: \"assets\" is not an object")
        kept = {k: v for k, v in existing.items()
                if not any(v.startswith(d + "/") for d in self.owned_dirs)}
        for key, file in self.catalog.items():
            if key in kept:
                raise ValueError(f"{path}: key {key!r} already names {kept[key]}")
            kept[key] = file
        return dumps({"assets": dict(sorted(kept.items()))})

    def expected(self, content_root):
        files = dict(self.files)
        files[CATALOG] = self.merged_catalog(content_root)
        return files

    def stale(self, content_root):
        """Files in the generated folders that this run does not produce."""
        found = []
        for d in self.owned_dirs:
            base = os.path.join(content_root, d)
            for dirpath, _, names in os.walk(base):
                for n in names:
                    rel = os.path.relpath(os.path.join(dirpath, n), content_root)
                    rel = rel.replace(os.sep, "/")
                    if rel not in self.files:
                        found.append(rel)
        return sorted(set(found))

    def check(self, content_root):
        """Differences between what would be written and what is on disk (empty: up to date)."""
        problems = []
        for rel, text in sorted(self.expected(content_root).items()):
            path = os.path.join(content_root, rel)
            try:
                with open(path, encoding="utf-8") as f:
                    on_disk = f.read()
            except FileNotFoundError:
                problems.append(f"{rel}: missing")
                continue
            if on_disk != text:
                problems.append(f"{rel}: differs")
        problems += [f"{rel}: not generated any more" for rel in self.stale(content_root)]
        return problems

    def write(self, content_root):
        """Writes every changed file and removes stale ones; returns the paths touched."""
        touched = []
        for rel, text in sorted(self.expected(content_root).items()):
            path = os.path.join(content_root, rel)
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    if f.read() == text:
                        continue
            write_atomic(path, text)
            touched.append(rel)
        for rel in self.stale(content_root):
            os.remove(os.path.join(content_root, rel))
            touched.append(rel + " (removed)")
        return touched


def write_atomic(path, text):
    """Temporary file in the same folder, flushed and synced, renamed over, folder synced. The
    file gets the permissions a plain open would give it (the temporary one is private)."""
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".tmp-", dir=folder)
    umask = os.umask(0)
    os.umask(umask)
    os.chmod(tmp, 0o666 & ~umask)
    try:
        with os.fdopen(fd, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.remove(tmp)
        raise
    dfd = os.open(folder, os.O_RDONLY)
    try:
        os.fsync(dfd)
    finally:
        os.close(dfd)
