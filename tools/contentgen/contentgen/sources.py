"""Reading the compact sources: JSON files whose mistakes are reported with the file's name."""

import json
import os


class SourceError(Exception):
    """A mistake in a source file; the text names the file and the place."""


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        raise SourceError(f"{path}: missing") from None
    except json.JSONDecodeError as e:
        raise SourceError(f"{path}: line {e.lineno}: {e.msg}") from None


def require(doc, key, path, where, kinds=None):
    """doc[key], or a SourceError naming the file and the place; `kinds` are the accepted
    types (true and false count as numbers only when bool is among them)."""
    if not isinstance(doc, dict) or key not in doc:
        raise SourceError(f"{path}: {where}: missing \"{key}\"")
    value = doc[key]
    if kinds is not None:
        accepted = kinds if isinstance(kinds, tuple) else (kinds,)
        if not isinstance(value, accepted) or (isinstance(value, bool) and bool not in accepted):
            raise SourceError(f"{path}: {where}.{key}: wrong kind of value {value!r}")
    return value


def check_keys(doc, allowed, path, where):
    unknown = sorted(set(doc) - set(allowed))
    if unknown:
        raise SourceError(f"{path}: {where}: unknown field(s) {', '.join(unknown)}")


def list_sources(folder):
    """The .json files of a source folder, sorted; a missing folder is a SourceError."""
    if not os.path.isdir(folder):
        raise SourceError(f"{folder}: missing source folder")
    return sorted(n for n in os.listdir(folder) if n.endswith(".json"))
