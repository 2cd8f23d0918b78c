#!/usr/bin/python3
"""Write every menu file, the sprite frames its layers show, and the world file.

  Data/Menu/*.ndx            the menus (Opening, Title, SelectMenu, Debriefing, Ending, Pause, Hud)
  Data/Sprite/Menu/*.ndx     the sprite frames of their layers and list cells
  Data/World/World.ndx       the world file: pause menu, main camera, menu list

Each screen is a module in screens/; the pieces come from the atlas listings of
Data/Texture (tools/art). Run from anywhere:

  /usr/bin/python3 tools/menus/gen_menus.py           # writes the files
  /usr/bin/python3 tools/menus/gen_menus.py --check   # fails when a committed file differs
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from atlas import ROOT, Atlases  # noqa: E402
from ndx import file_bytes  # noqa: E402
from screens import debriefing, ending, hud, opening, pause, select, title, world  # noqa: E402

SCREENS = (opening, title, select, debriefing, ending, pause, hud, world)
OWNED = ("Data/Menu", "Data/Sprite/Menu", "Data/World")


def outputs():
    atlases = Atlases()
    files = {}
    for screen in SCREENS:
        frames, menus = screen.build(atlases)
        for path, thing in list(frames.items()) + list(menus.items()):
            if path in files:
                raise SystemExit("%s is written twice" % path)
            files[path] = file_bytes(thing.nodes())
    # The game keys a file by the first 8 characters of its base name, per folder kind.
    keys = {}
    for path in files:
        k = (os.path.dirname(path), os.path.splitext(os.path.basename(path))[0][:8].lower())
        if k in keys:
            raise SystemExit("%s and %s share a name key" % (keys[k], path))
        keys[k] = path
    return files


def main():
    check = "--check" in sys.argv[1:]
    files = outputs()
    stale = []
    for path, data in sorted(files.items()):
        full = os.path.join(ROOT, path)
        if check:
            try:
                with open(full, "rb") as f:
                    if f.read() != data:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(data)
    # Files in the generated folders that no screen writes any more.
    for folder in OWNED:
        full = os.path.join(ROOT, folder)
        for name in sorted(os.listdir(full)) if os.path.isdir(full) else []:
            path = folder + "/" + name
            if os.path.isfile(os.path.join(full, name)) and path not in files:
                if check:
                    stale.append(path + " (not generated)")
                else:
                    os.remove(os.path.join(full, name))
    if check:
        if stale:
            sys.exit("gen_menus.py: out of date (run /usr/bin/python3 tools/menus/gen_menus.py): " + ", ".join(stale))
        print("menus: %d files current" % len(files))
    else:
        print("wrote %d files" % len(files))


if __name__ == "__main__":
    main()
