"""Sprite-frame files of the world: the craft and its pod, the enemies, shots, map objects, ground
tiles, water, backgrounds, markers, lock-on sprites and telops.

Pictures face left (the nose toward -x). A unit's sprite puts its base point (the feet) at the
origin, so its root bone sits half the unit's height above it. Muzzle bones point along the nose;
the mounts turn them by 90 degrees so that their local +y fires forward.
"""
from atlas import ART
from common import (EFFECT, FONT16, FONT24, PHASE_BG_FAR, PHASE_BG_MID, PHASE_BG_NEAR, PHASE_ENEMY,
                    PHASE_GROUND, PHASE_MARKER, PHASE_OBJECT, PHASE_PLAYER, PHASE_SHOT, PHASE_TELOP, PHASE_WATER,
                    SE, SPRITE, register)
from ndx import N
from sframe import SpriteFile, fade_keys, key


def _register(sf, **facts):
    bones = {name: kind for name, (_, kind) in sf.bones.items()}
    register(sf.path, sf.nodes(), bones=bones, animes=set(sf.animes), effects=list(sf.effects), **facts)
    return sf.path


def _flicker_dead(sf, root, end=48, boom="ExpLarge", extra_tracks=None, boom_frame=None):
    """The anime of a dying unit: every picture flashes and darkens, it smokes, and it bursts at
    the end (the unit program deletes it right after)."""
    flash = []
    for f in range(0, end, 6):
        flash.append(key("Color", f, Intp="Fix", Color=(255, 120, 90, 255)))
        flash.append(key("Color", f + 3, Intp="Fix", Color=(120, 110, 110, 255)))
    tracks = {b: list(flash) for b in sf.visible_bones()}
    tracks.setdefault(root, [])
    tracks[root] = tracks[root] + [N("Effect", Frame=0, Path=EFFECT("Smoke"), Attach=True),
                                   N("Effect", Frame=end - 2 if boom_frame is None else boom_frame, Path=EFFECT(boom))]
    for b, keys in (extra_tracks or {}).items():
        tracks[b] = [k for k in tracks.get(b, []) if k.name != "Color"] + keys
    sf.anime("Dead", tracks, end=end)


def craft():
    sf = SpriteFile(SPRITE("Craft"), phase=PHASE_PLAYER)
    root = sf.bone("Root", Pos=(0, -16))
    whole = ART["Craft"]
    sf.art("Flame", "Flame", root, pos=whole.point("Thrust"), Blend="ADD")
    for part in ("Engine", "Body", "Cockpit", "Front"):
        sf.art(part, part, root)
    sf.bone("Gun", root, Pos=whole.point("Main"))
    sf.bone("Side", root, Pos=whole.point("Side"))
    sf.bone("Pod", root, Pos=whole.point("Pod"))
    light = sf.bone("Light", root)
    sf.bone_effect(light, EFFECT("Headlit"), Attach=True)
    sf.bone_sound(root, SE("EngineLp"), vol=0.25, Loop=True)
    sf.anime("Fly", {"Flame": [key("Index", 0, Index=0, Step=1, Interval=2)]}, loop=True, end=8)
    _flicker_dead(sf, "Root", end=90, extra_tracks={"Flame": fade_keys(0, 10)})
    return _register(sf)


def pod():
    sf = SpriteFile(SPRITE("Pod"), phase=PHASE_PLAYER + 2)
    art = ART["Pod"]
    barrel = sf.art("Barrel", "Pod")
    sf.bone("Muzzle", barrel, Pos=art.point("Muzzle"), Rot=90)
    sf.anime("Wait", {"Barrel": [key("Color", 0, Color=(200, 200, 200, 255))]}, end=0)
    sf.anime("Ready", {"Barrel": [key("Color", 0, Color=(255, 255, 255, 255))]}, end=0)
    sf.anime("Fire", {"Barrel": [key("Pos", 0, Pos=(4, 0)), key("Pos", 8, Pos=(0, 0))]}, end=8)
    sf.anime("Empty", {"Barrel": [key("Color", 0, Intp="Fix", Color=(255, 90, 90, 255)),
                                  key("Color", 10, Color=(200, 200, 200, 255))]}, end=10)
    return _register(sf)


def _unit(name, art_name, root_y, phase=PHASE_ENEMY):
    sf = SpriteFile(SPRITE(name), phase=phase)
    root = sf.bone("Root", Pos=(0, root_y))
    return sf, root


def enemies():
    paths = {}
    # Patrol craft: a gun in the nose.
    sf, root = _unit("Patrol", "Patrol", -14)
    sf.art("Body", "Patrol", root)
    sf.bone("Muzzle", root, Pos=ART["Patrol"].point("Muzzle"))
    sf.anime("Fly", {"Body": [key("Pos", 0, Intp="Curve", Pos=(0, 0)), key("Pos", 30, Intp="Curve", Pos=(0, 3)),
                              key("Pos", 60, Intp="Curve", Pos=(0, 0))]}, loop=True, end=60)
    _flicker_dead(sf, "Root")
    paths["Patrol"] = _register(sf)

    # Target drone of the training ground: the patrol craft painted green, unarmed.
    sf, root = _unit("Drone", "Patrol", -14)
    sf.art("Body", "Patrol", root, Scale=(0.8, 0.8), Color=(150, 255, 170, 255))
    sf.anime("Fly", {"Body": [key("Pos", 0, Pos=(0, 0)), key("Pos", 40, Pos=(0, 4)), key("Pos", 80, Pos=(0, 0))]},
             loop=True, end=80)
    _flicker_dead(sf, "Root", end=30, boom="ExpSmall")
    paths["Drone"] = _register(sf)

    # Chaser drone.
    sf, root = _unit("Chaser", "Chaser", -20)
    sf.art("Body", "Chaser", root)
    sf.bone("Muzzle", root, Pos=ART["Chaser"].point("Muzzle"))
    sf.anime("Fly", {"Body": [key("Rot", 0, Rot=-4), key("Rot", 20, Rot=4), key("Rot", 40, Rot=-4)]},
             loop=True, end=40)
    _flicker_dead(sf, "Root", end=36)
    paths["Chaser"] = _register(sf)

    # Ground turret: the barrel turns on its axle (the unit's aim bone).
    sf, root = _unit("Turret", "Turret", 0)
    gun = sf.art("Gun", "TurGun", root, pos=ART["Turret"].point("Gun"))
    sf.bone("Muzzle", gun, Pos=ART["TurGun"].point("Muzzle"))
    sf.art("Base", "Turret", root)
    sf.anime("Fly", {"Base": [key("Color", 0, Color=(255, 255, 255, 255))]}, end=0)
    _flicker_dead(sf, "Root")
    paths["Turret"] = _register(sf)

    # Tank: hull and turning barrel.
    sf, root = _unit("Tank", "Tank", 0)
    gun = sf.art("Gun", "TankGun", root, pos=ART["Tank"].point("Gun"))
    sf.bone("Muzzle", gun, Pos=ART["TankGun"].point("Muzzle"))
    sf.art("Hull", "Tank", root)
    sf.anime("Fly", {"Hull": [key("Pos", 0, Intp="Fix", Pos=(0, 0)), key("Pos", 6, Intp="Fix", Pos=(0, -1)),
                              key("Pos", 12, Intp="Fix", Pos=(0, 0))]}, loop=True, end=12)
    _flicker_dead(sf, "Root")
    paths["Tank"] = _register(sf)

    # Bomber: bomb bay and a nose gun.
    sf, root = _unit("Bomber", "Bomber", -22)
    sf.art("Body", "Bomber", root)
    sf.bone("Bay", root, Pos=ART["Bomber"].point("Bomb"))
    sf.bone("Muzzle", root, Pos=ART["Bomber"].point("Muzzle"))
    sf.anime("Fly", {"Body": [key("Pos", 0, Intp="Curve", Pos=(0, 0)), key("Pos", 50, Intp="Curve", Pos=(0, 4)),
                              key("Pos", 100, Intp="Curve", Pos=(0, 0))]}, loop=True, end=100)
    _flicker_dead(sf, "Root", end=60)
    paths["Bomber"] = _register(sf)

    # Carrier: launches drones from its hatch, a gun in the nose.
    sf, root = _unit("Carrier", "Carrier", -28)
    sf.art("Body", "Carrier", root)
    sf.bone("Hatch", root, Pos=ART["Carrier"].point("Hatch"))
    sf.bone("Muzzle", root, Pos=(-46, 6))
    sf.anime("Fly", {"Body": [key("Pos", 0, Intp="Curve", Pos=(0, 0)), key("Pos", 70, Intp="Curve", Pos=(0, 5)),
                              key("Pos", 140, Intp="Curve", Pos=(0, 0))]}, loop=True, end=140)
    _flicker_dead(sf, "Root", end=70)
    paths["Carrier"] = _register(sf)

    # Gunship helicopter: the rotors turn.
    sf, root = _unit("Heli", "Heli", -20)
    heli = ART["Heli"]
    sf.art("Body", "Heli", root)
    sf.art("Rotor", "Rotor", root, pos=heli.point("Rotor"))
    sf.art("TailRot", "TailRot", root, pos=heli.point("TailRot"))
    sf.bone("Muzzle", root, Pos=heli.point("Muzzle"))
    sf.anime("Fly", {
        "Rotor": [key("Scale", 0, Scale=(1, 1)), key("Scale", 3, Scale=(0.15, 1)), key("Scale", 6, Scale=(1, 1))],
        "TailRot": [key("Rot", 0, Rot=0, Loop=False), key("Rot", 6, Rot=360, Loop=False)],
    }, loop=True, end=6)
    _flicker_dead(sf, "Root", extra_tracks={"Rotor": [key("Scale", 0, Scale=(0.6, 1))]})
    paths["Heli"] = _register(sf)

    # Radar post: a dish that turns and raises the alarm.
    sf, root = _unit("Radar", "Dish", 0)
    sf.art("Dish", "Dish", root)
    sf.anime("Fly", {"Dish": [key("Scale", 0, Scale=(1, 1)), key("Scale", 45, Scale=(-1, 1)),
                              key("Scale", 90, Scale=(1, 1))]}, loop=True, end=90)
    _flicker_dead(sf, "Root", end=30)
    paths["Radar"] = _register(sf)

    # Waypoint beacon of the training ground: nothing to shoot, a pulse to fly to.
    sf, root = _unit("Beacon", "BlipO", -20, phase=PHASE_MARKER - 10)
    mark = sf.art("Mark", "BlipO", root, Blend="ADD", Scale=(2.5, 2.5))
    sf.bone_effect(mark, EFFECT("Beacon"), Attach=True)
    sf.anime("Fly", {"Mark": [key("Alpha", 0, Alpha=255), key("Alpha", 20, Alpha=120), key("Alpha", 40, Alpha=255)]},
             loop=True, end=40)
    sf.anime("Dead", {"Mark": fade_keys(0, 20) + [key("Scale", 0, Scale=(2.5, 2.5)), key("Scale", 20, Scale=(6, 6))]},
             end=20)
    paths["Beacon"] = _register(sf)

    paths.update(fortress())
    return paths


def fortress():
    """The flying fortress of the last mission: hull, armour, core, engine, cannon and two deck
    turrets whose guns ride on the turret mounts as weapon sprites."""
    sf, root = _unit("Fortress", "BsHull", -66, phase=PHASE_ENEMY - 5)
    for bone, art in (("Engine", "BsEngine"), ("Cannon", "BsCannon"), ("Hull", "BsHull"), ("Core", "BsCore"),
                      ("Armor", "BsArmor")):
        a = ART[art]
        sf.art(bone, art, root, pos=a.offset)
    t = ART["BsTurret"]
    sf.art("Turret1", "BsTurret", root, pos=(-60, -28))
    sf.art("Turret2", "BsTurret", root, pos=(60, -30))
    sf.bone("Gun1", root, Pos=(-60, -37))
    sf.bone("Gun2", root, Pos=(60, -39))
    cannon = ART["BsCannon"]
    sf.bone("CannonTip", root, Pos=(cannon.offset[0] - cannon.pivot[0], cannon.offset[1]))
    sf.bone("Launcher", root, Pos=(20, -56))
    sf.anime("Fly", {
        "Core": [key("Color", 0, Color=(255, 255, 255, 255)), key("Color", 30, Color=(255, 140, 255, 255)),
                 key("Color", 60, Color=(255, 255, 255, 255))],
        "Root": [key("Pos", 0, Intp="Curve", Pos=(0, -66)), key("Pos", 90, Intp="Curve", Pos=(0, -60)),
                 key("Pos", 180, Intp="Curve", Pos=(0, -66))],
    }, loop=True, end=180)
    _flicker_dead(sf, "Root", end=150, boom="ExpBoss", boom_frame=0)
    del t
    paths = {"Fortress": _register(sf)}

    gun = SpriteFile(SPRITE("BsGun"), phase=PHASE_ENEMY - 3)
    g = gun.art("Gun", "BsGun")
    gun.bone("Muzzle", g, Pos=(-ART["BsGun"].pivot[0], 0), Rot=90)
    gun.anime("Wait", {"Gun": [key("Color", 0, Color=(255, 255, 255, 255))]}, end=0)
    gun.anime("Fire", {"Gun": [key("Pos", 0, Pos=(5, 0)), key("Pos", 10, Pos=(0, 0))]}, end=10)
    paths["BsGun"] = _register(gun)
    return paths


# Shots: one picture each, turned so that the nose (or the long side) lies along the flight.
SHOT_ART = {
    # name: (art, blend, scale, colour, position along the flight)
    "ShBullet": ("BulletP", "ADD", (1.2, 1.0), None, 0),
    "ShCannon": ("CannonP", "ALPHA", (1.0, 1.0), None, 0),
    "ShPellet": ("Pellet", "ADD", (1.0, 1.0), None, 0),
    "ShLaser": ("Beam", "ADD", (2.0, 0.8), None, -22),
    "ShRail": ("Needle", "ADD", (1.5, 1.0), None, -10),
    "ShMissil": ("Missile", "ALPHA", (1.0, 1.0), None, 0),
    "ShHoming": ("Missile", "ALPHA", (1.0, 1.0), (255, 235, 180, 255), 0),
    "ShRocket": ("Missile", "ALPHA", (0.8, 0.8), (230, 230, 255, 255), 0),
    "ShBomb": ("Bomb", "ALPHA", (1.0, 1.0), None, 0),
    "ShNapalm": ("Bomb", "ALPHA", (1.1, 1.1), (255, 140, 100, 255), 0),
    "ShFlak": ("Pellet", "ADD", (1.4, 1.4), (255, 230, 120, 255), 0),
    "ShEnBul": ("BulletE", "ADD", (1.0, 1.0), None, 0),
    "ShEnShel": ("ShellE", "ALPHA", (1.0, 1.0), None, 0),
    "ShEnMsl": ("MissileE", "ALPHA", (1.0, 1.0), None, 0),
    "ShEnBomb": ("Bomb", "ALPHA", (1.2, 1.2), (200, 160, 150, 255), 0),
    "ShDrone": ("Chaser", "ALPHA", (0.45, 0.45), None, 0),
    "ShBsShel": ("ShellE", "ALPHA", (1.6, 1.6), None, 0),
}


def shots():
    paths = {}
    for name, (art, blend, scl, color, along) in SHOT_ART.items():
        sf = SpriteFile(SPRITE(name), phase=PHASE_SHOT)
        sf.art("Shot", art, Rot=-90, Scale=scl, Blend=blend, Color=color, pos=(0, along) if along else None)
        sf.anime("Fly", {"Shot": [key("Alpha", 0, Alpha=255), key("Alpha", 2, Alpha=215), key("Alpha", 4, Alpha=255)]},
                 loop=True, end=4)
        paths[name] = _register(sf)
    return paths


# Map objects: (art, wrecked art, explosion, collision inset)
OBJECTS = {
    "Crate": ("Crate", "CrateX", "ExpSmall"),
    "FuelTank": ("FuelTank", "FuelTkX", "ExpLarge"),
    "Tower": ("Tower", "TowerX", "ExpLarge"),
    "Bunker": ("Bunker", "BunkerX", "ExpLarge"),
    "Barrel": ("Barrel", None, "ExpSmall"),
    "Dish": ("Dish", None, "ExpSmall"),
}


def objects():
    paths = {}
    for name, (art, wreck, boom) in OBJECTS.items():
        sf = SpriteFile(SPRITE(name), phase=PHASE_OBJECT)
        a = ART[art]
        sf.art("Body", art)
        if wreck:
            sf.piece(wreck)
        w, h = a.size
        px, py = a.pivot
        sf.collide("Rect", "Body", Rect=(-px + 1, -py + 1, w - px - 1, h - py))
        sf.anime("Wait", {"Body": [key("Alpha", 0, Alpha=255)]}, end=0)
        crash = [N("Effect", Frame=0, Path=EFFECT(boom))]
        if wreck:
            crash.append(key("Piece", 0, Piece=wreck))
            crash += fade_keys(90, 120)
        else:
            crash += fade_keys(0, 20)
        sf.anime("Crash", {"Body": crash}, end=120 if wreck else 20)
        paths[name] = _register(sf)
    return paths


GROUND_TILES = ["RockTop", "RockFill", "RockUp", "RockDown", "SandTop", "SandFill", "SandUp", "SandDown",
                "MetalTop", "MetalFil", "MetalUp", "MetalDn"]


def grounds():
    """One 64 by 64 tile each; a piece's position is the tile's top-left corner. Surface tiles
    collide with their whole square, slopes with a square turned along the slope, fills not at all."""
    paths = {}
    for name in GROUND_TILES:
        sf = SpriteFile(SPRITE(name), phase=PHASE_GROUND)
        sf.art("Tile", name, pos=(32, 32))
        if name.endswith("Top"):
            sf.collide("Rect", "Tile", Rect=(-32, -32, 32, 32))
        elif name.endswith("Up"):
            sf.bone("Hit", Pos=(0, 64), Rot=-45)
            sf.collide("Rect", "Hit", Rect=(0, 0, 91, 46))
        elif name.endswith("Down") or name.endswith("Dn"):
            sf.bone("Hit", Pos=(0, 0), Rot=45)
            sf.collide("Rect", "Hit", Rect=(0, 0, 91, 46))
        paths[name] = _register(sf, collides=not name.endswith("Fill") and not name.endswith("Fil"))

    # The water band: its surface and the depth under it, drawn over the units, never solid.
    sf = SpriteFile(SPRITE("Water"), phase=PHASE_WATER)
    sf.texture_piece("Water", "Surface", (0, 0, 256, 64))
    sf.texture_piece("Water", "Depth", (0, 52, 256, 64))
    sf.bone("Surface", Piece="Surface", Size=(256, 64), Center=(128, 0), Pos=(128, -8), Color=(255, 255, 255, 210))
    sf.bone("Depth", Piece="Depth", Size=(256, 12), Center=(128, 0), Pos=(128, 56), Scale=(1, 48),
            Color=(255, 255, 255, 170), kind="Rect")
    paths["Water"] = _register(sf)

    # A street lamp of the night city: its light only, the lamp posts are in the backdrop.
    sf = SpriteFile(SPRITE("Lamp"), phase=PHASE_GROUND)
    glow = sf.bone("Glow", Pos=(0, -150))
    sf.bone_effect(glow, EFFECT("Lamp"), Attach=True)
    paths["Lamp"] = _register(sf)
    return paths


THEMES = ["Sky", "Sand", "Sea", "City", "Base"]
# Layer: (texture suffix, priority, height, bottom below the view's centre)
BG_LAYERS = {"Far": ("1", PHASE_BG_FAR, 768, 384), "Mid": ("2", PHASE_BG_MID, 512, 444),
             "Near": ("3", PHASE_BG_NEAR, 384, 504)}


def backgrounds():
    """Three copies of each layer side by side, so that the parallax travel never shows an edge;
    the middle and near layers reach below the screen by as much as they travel upward."""
    paths = {}
    for theme in THEMES:
        for layer, (suffix, phase, height, bottom) in BG_LAYERS.items():
            tex = "Bg%s%s" % (theme, suffix)
            name = "Bg%s%s" % (theme, layer)
            sf = SpriteFile(SPRITE(name), phase=phase)
            # The top row of a layer is left out: the texture wraps, and its first row would blend with
            # the opaque last one into a line across the screen.
            top = 0 if layer == "Far" else 1
            sf.texture_piece(tex, tex, (0, top, 1024, height))
            if layer != "Far":
                sf.texture_piece(tex, "Under", (0, height - 2, 1024, height))
            for i, x in enumerate((-1024, 0, 1024)):
                sf.bone("L%d" % i, Piece=tex, Size=(1024, height - top), Center=(512, height - top), Pos=(x, bottom),
                        kind="Rect")
                if layer != "Far":
                    sf.bone("U%d" % i, Piece="Under", Size=(1024, 2), Center=(512, 0), Pos=(x, bottom - 1),
                            Scale=(1, 160), kind="Rect")
            paths[name] = _register(sf)
    return paths


def markers():
    paths = {}
    sf = SpriteFile(SPRITE("Marker"), phase=PHASE_MARKER)
    sf.piece("MarkDang")
    sf.art("Mark", "MarkWarn", pos=(0, -38))
    sf.anime("None", {"Mark": [key("Alpha", 0, Alpha=0)]}, end=0)
    blink = [key("Alpha", 0, Intp="Fix", Alpha=255), key("Alpha", 20, Intp="Fix", Alpha=90), key("Alpha", 40, Alpha=255)]
    sf.anime("Warning", {"Mark": [key("Piece", 0, Piece="MarkWarn")] + blink}, loop=True, end=40)
    fast = [key("Alpha", 0, Intp="Fix", Alpha=255), key("Alpha", 8, Intp="Fix", Alpha=120), key("Alpha", 16, Alpha=255)]
    sf.anime("Danger", {"Mark": [key("Piece", 0, Piece="MarkDang")] + fast}, loop=True, end=16)
    paths["Marker"] = _register(sf)

    sf = SpriteFile(SPRITE("LockCur"), phase=PHASE_MARKER + 10)
    sf.ring("Ring", "RingTex", (58, 64), num=48, Blend="ADD", Color=(120, 230, 255, 255))
    sf.form("Cross", "Focus", (40, 40), Blend="ADD", Color=(120, 230, 255, 160))
    sf.anime("Open", {"Ring": [key("Scale", 0, Scale=(1.6, 1.6)), key("Scale", 8, Scale=(1, 1))] + fade_keys(0, 8, 0, 255),
                      "Cross": [key("Rot", 0, Rot=45), key("Rot", 8, Rot=0)]}, end=8)
    sf.anime("Close", {"Ring": fade_keys(0, 8) + [key("Scale", 8, Scale=(0.6, 0.6))], "Cross": fade_keys(0, 8)}, end=8)
    paths["LockCur"] = _register(sf)

    sf = SpriteFile(SPRITE("LockTgt"), phase=PHASE_MARKER + 12)
    sf.piece("Locked")
    sf.art("Box", "Target", Blend="ADD", Color=(255, 190, 90, 255))
    sf.anime("Open", {"Box": [key("Piece", 0, Piece="Locked"), key("Scale", 0, Scale=(2, 2)), key("Scale", 6, Scale=(1, 1)),
                              N("Sound", Frame=0, Path=SE("LockOn"), Vol=0.6)]}, end=6)
    sf.anime("Close", {"Box": fade_keys(0, 8) + [key("Scale", 8, Scale=(1.5, 1.5))]}, end=8)
    sf.anime("Off", {"Box": [key("Piece", 0, Piece="Target"), key("Color", 0, Intp="Fix", Color=(255, 60, 60, 255))]
                     + fade_keys(0, 24)}, end=24)
    paths["LockTgt"] = _register(sf)
    return paths


def _unfold(sf, frames=8, closing=False):
    """Telop open and close: the root unfolds (or folds) vertically while every picture fades."""
    a, b = ((1, 0), (1, 1)) if not closing else ((1, 1), (1, 0))
    tracks = {"Root": [key("Scale", 0, Scale=a), key("Scale", frames, Scale=b)]}
    for bone in sf.visible_bones():
        tracks[bone] = fade_keys(0, frames, 0, 255) if not closing else fade_keys(0, frames)
    return tracks


def _telop_animes(sf, frames=8):
    sf.anime("Open", _unfold(sf, frames), end=frames)
    sf.anime("Close", _unfold(sf, frames, closing=True), end=frames)


def telops():
    paths = {}
    # A caption in the middle of the screen: one line of large text on a panel.
    sf = SpriteFile(SPRITE("Caption"), phase=PHASE_TELOP)
    root = sf.bone("Root")
    sf.form("Back", "Panel", (620, 60), root, Color=(255, 255, 255, 220))
    sf.text("Text", FONT24, (0, 0, 0, 0), root, Color=(255, 240, 200, 255))
    _telop_animes(sf)
    paths["Caption"] = _register(sf)

    # The mission's title: a banner with a name and a line under it.
    sf = SpriteFile(SPRITE("Banner"), phase=PHASE_TELOP)
    root = sf.bone("Root")
    sf.form("Back", "PanelHi", (700, 96), root, Color=(255, 255, 255, 230))
    sf.text("Text", FONT24, (0, -16, 0, -16), root, Color=(255, 220, 120, 255))
    sf.text("Sub", FONT16, (0, 20, 0, 20), root, Color=(180, 230, 255, 255))
    _telop_animes(sf, 12)
    paths["Banner"] = _register(sf)

    # The talk window at the bottom: who speaks, and the typed line.
    sf = SpriteFile(SPRITE("TalkWin"), phase=PHASE_TELOP + 10)
    root = sf.bone("Root")
    sf.form("Back", "Panel", (580, 80), root, Color=(255, 255, 255, 225))
    sf.text("Talker", FONT16, (-272, -20, -272, -20), root, align="LC")
    sf.text("Text", FONT16, (-272, -4, -272, -4), root, align="LT", Color=(235, 240, 255, 255))
    _telop_animes(sf, 6)
    paths["TalkWin"] = _register(sf)

    # Boss alarm: a red warning that sounds three times and closes at its anime's end.
    sf = SpriteFile(SPRITE("Warning"), phase=PHASE_TELOP)
    root = sf.bone("Root")
    sf.form("Back", "Frame", (520, 64), root, Color=(255, 80, 60, 230))
    sf.text("Text", FONT24, (0, 0, 0, 0), root, text="WARNING", Color=(255, 90, 70, 255))
    blink = []
    for f in range(0, 210, 35):
        blink += [key("Alpha", f, Intp="Fix", Alpha=255), key("Alpha", f + 24, Intp="Fix", Alpha=60)]
    sounds = [N("Sound", Frame=f, Path=SE("Warning"), Vol=0.8) for f in (0, 70, 140)]
    sf.anime("Open", {"Root": sounds, "Back": blink, "Text": blink}, end=210)
    paths["Warning"] = _register(sf)
    return paths


def timer(frames):
    """The time limit: a bar that empties over the mission's time."""
    sf = SpriteFile(SPRITE("Timer"), phase=PHASE_TELOP)
    root = sf.bone("Root")
    sf.form("Back", "Gauge", (340, 30), root, Color=(255, 255, 255, 220))
    sf.text("Label", FONT16, (-158, 0, -158, 0), root, text="TIME", align="LC", Color=(255, 230, 150, 255))
    sf.piece("BarLow")
    # A picture shows at its piece's size: the bar is the gauge fill stretched by its scale.
    fill = ART["BarFuel"].size[0]
    sf.bone("Bar", root, Piece="BarFuel", Size=ART["BarFuel"].size, Center=(0, 5), Pos=(-95, 0), Scale=(240.0 / fill, 1),
            kind="Rect")
    sf.piece("BarFuel")
    last = int(frames * 0.8)
    sf.anime("Open", {"Bar": [key("Scale", 0, Scale=(240.0 / fill, 1)), key("Scale", frames, Scale=(0, 1)),
                              key("Piece", 0, Piece="BarFuel"), key("Piece", last, Piece="BarLow")]}, end=frames)
    return _register(sf)


def build():
    paths = {}
    paths["Craft"] = craft()
    paths["Pod"] = pod()
    paths.update(enemies())
    paths.update(shots())
    paths.update(objects())
    paths.update(grounds())
    paths.update(backgrounds())
    paths.update(markers())
    paths.update(telops())
    return paths
