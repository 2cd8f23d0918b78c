#!/usr/bin/python3
"""Write the game's mission content under Data/ from the tables of tools/content/.

  /usr/bin/python3 tools/content/gen_content.py           write every file (and remove stale ones)
  /usr/bin/python3 tools/content/gen_content.py --check   fail when a committed file differs from a fresh one
  /usr/bin/python3 tools/content/gen_content.py --list    print what is written

Writes Data/Effect, Data/Sprite/World, Data/Attack, Data/Weapon, Data/Equip, Data/Unit, Data/Enemy,
Data/Map, Data/Mission, Data/Player and the lists of Data/List (interference, customize lists,
technology, missions). Every file is NDX text as the engine writes it. Before writing, the data is
checked against itself: every path names a file that exists or is written here, sprites hold the
bones and animes their users name, and no two files of one kind share the first 8 characters of
their base names.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import arms  # noqa: E402
import effects  # noqa: E402
import enemies  # noqa: E402
import lists  # noqa: E402
import maps  # noqa: E402
import missions  # noqa: E402
import sprites  # noqa: E402
import units  # noqa: E402
from atlas import ROOT  # noqa: E402
from common import HUD_MENU, OUT  # noqa: E402
from ndx import file_bytes  # noqa: E402
from sframe import base_key  # noqa: E402

OWNED_DIRS = ["Data/Effect", "Data/Sprite/World", "Data/Attack", "Data/Weapon", "Data/Equip", "Data/Unit",
              "Data/Enemy", "Data/Map", "Data/Mission", "Data/Player"]
# Files others write that these name.
EXTERNAL = {HUD_MENU}
# The resource kind of a file, by where it lies (files of one kind share one name space).
KIND_OF_DIR = {"Data/Effect": "effect", "Data/Sprite": "sprite", "Data/Attack": "attack", "Data/Weapon": "weapon",
               "Data/Equip": "equip", "Data/Unit": "unit", "Data/Enemy": "enemy", "Data/Map": "map",
               "Data/Mission": "mission", "Data/Player": "player"}


def build():
    effects.build()
    sprites.build()
    sprites.timer(missions.LIMIT)
    arms.build()
    units.build()
    enemies.build()
    maps.build()
    missions.build()
    lists.build()
    return {path: file_bytes(nodes) for path, nodes in OUT.items()}


def check_paths():
    problems = []
    for path, nodes in OUT.items():
        for top in nodes:
            for node in top.walk():
                for key, value in node.attrs:
                    if not key.lower().endswith("path") or not value:
                        continue
                    if value in OUT or value in EXTERNAL:
                        continue
                    if value.startswith("Data/") and os.path.exists(os.path.join(ROOT, value)):
                        continue
                    problems.append("%s: %s names %s, which nothing writes" % (path, key, value))
    return problems


def check_keys():
    """Two files of one kind whose base names share their first 8 characters are one resource."""
    problems = []
    seen = {}
    for path in OUT:
        kind = None
        for folder, k in KIND_OF_DIR.items():
            if path.startswith(folder + "/"):
                kind = k
        if kind is None:
            continue
        key = (kind, base_key(path))
        if key in seen:
            problems.append("%s and %s are one %s resource (%s)" % (seen[key], path, kind, key[1]))
        seen[key] = path
    return problems


def owned_files():
    out = set()
    for folder in OWNED_DIRS:
        full = os.path.join(ROOT, folder)
        for dirpath, _, files in os.walk(full):
            for f in files:
                out.add(os.path.relpath(os.path.join(dirpath, f), ROOT).replace(os.sep, "/"))
    return out


def main(argv):
    files = build()
    problems = check_paths() + check_keys()
    if problems:
        for p in problems:
            print(p, file=sys.stderr)
        return 1
    stale = owned_files() - set(files)
    if "--list" in argv:
        for path in sorted(files):
            print(path)
        return 0
    if "--check" in argv:
        bad = []
        for path, data in sorted(files.items()):
            full = os.path.join(ROOT, path)
            if not os.path.exists(full):
                bad.append("missing " + path)
            else:
                with open(full, "rb") as f:
                    if f.read() != data:
                        bad.append("differs " + path)
        bad += ["stale " + p for p in sorted(stale)]
        for b in bad:
            print(b, file=sys.stderr)
        if bad:
            print("content is not current: run tools/content/gen_content.py", file=sys.stderr)
            return 1
        print("content current: %d files" % len(files))
        return 0
    for path, data in files.items():
        full = os.path.join(ROOT, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        old = None
        if os.path.exists(full):
            with open(full, "rb") as f:
                old = f.read()
        if old != data:
            with open(full, "wb") as f:
                f.write(data)
    for path in stale:
        os.remove(os.path.join(ROOT, path))
    print("wrote %d files (%d stale removed)" % (len(files), len(stale)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
