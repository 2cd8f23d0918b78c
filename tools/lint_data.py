#!/usr/bin/python3
"""The data lint: reads every data file the game reaches from its fixed paths, as the game reads it,
and reports (file:line: message) what the game would log as "×" or silently get wrong.

It starts where the game starts: the menus of the five front-end scenes, the lists in Data/List,
the world file, the player file and the tutorial, and follows every path they name (missions,
maps, enemies, units, weapons, attacks, equipment, effects, sprite frames, fonts, textures,
sounds). Every menu in Data/Menu is read too. Checks: unreadable or missing files and sections,
dangling paths, unknown pieces, bones, animes, layers, objects and states, bones of the wrong
kind for what the code writes, files of one kind sharing an 8-character name key, keys the save
file cannot hold, attacks and effects that start themselves, glyphs missing from the fonts, and
the known traps (Ammo 0, Pierce against Defense 0, a Core part without Life, a player camera
ZoomMax of 0, a Lockon Range of 0).

  /usr/bin/python3 tools/lint_data.py [--root DIR] [--pending PATH ...]

--root is the game folder (the one holding Data/; default: this repository). --pending names
fixed files or folders that are still to come: their absence is no finding. Exit status 1 when
there is any finding.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lint"))

import core  # noqa: E402
import menu  # noqa: E402
import screens  # noqa: E402
import world  # noqa: E402

FRONT_END = {
    "Data/Menu/Opening.ndx": screens.opening,
    "Data/Menu/Title.ndx": screens.title,
    "Data/Menu/Ending.ndx": screens.ending,
}


def run(root, pending=()):
    lint = core.Lint(root, pending)
    lists = world.read_lists(lint)
    world.read_interfere(lint)
    for path, check in FRONT_END.items():
        m = menu.load(lint, (path, 0), path)
        if m is not None:
            check(lint, m)
    m = menu.load(lint, ("Data/Menu/SelectMenu.ndx", 0), "Data/Menu/SelectMenu.ndx")
    if m is not None:
        screens.select(lint, m, lists)
    m = menu.load(lint, ("Data/Menu/Debriefing.ndx", 0), "Data/Menu/Debriefing.ndx")
    if m is not None:
        screens.debriefing(lint, m, lists)
    pause = world.read_world(lint)
    if pause is not None:
        screens.pause(lint, pause)
    player = world.read_player(lint)
    hud = player["menu"] if player is not None else None
    if hud is not None:
        screens.hud(lint, hud, world.hud_names(player), lists)
    world.check_player_weapons(lint, player, lists)
    missions = [world.TUTORIAL] + [n.get("Path") for _, n in lists.missions]
    if lint.resolve(world.TUTORIAL) is None and not lint.is_pending(world.TUTORIAL):
        lint.report((world.TUTORIAL, 0), "the tutorial %s does not exist: a first start has nothing to fly"
                    % world.TUTORIAL)
    for path in missions:
        if lint.resolve(path) is not None:
            world.read_mission(lint, (path, 0), path)
    # Every menu of Data/Menu, also those no file names yet (the HUD before the player file).
    folder = os.path.join(lint.root, "Data", "Menu")
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if name.lower().endswith((".ndx", ".xml")):
            path = "Data/Menu/" + name
            m = menu.load(lint, (path, 0), path)
            if m is not None and hud is None and core.base_key(path) == "Hud":
                screens.hud(lint, m, screens.HUD_NAMES, lists)
    return lint


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--pending", nargs="*", default=[])
    args = parser.parse_args()
    lint = run(args.root, args.pending)
    for file, line, message in lint.findings:
        print("%s:%d: %s" % (file, line, message))
    if lint.findings:
        print("lint_data: %d finding%s" % (len(lint.findings), "" if len(lint.findings) == 1 else "s"))
        return 1
    print("lint_data: no findings")
    return 0


if __name__ == "__main__":
    sys.exit(main())
