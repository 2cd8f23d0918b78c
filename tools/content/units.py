"""Unit files: the player's craft and the bodies of the enemies.

A unit moves only through its own state program: "MoveControl" every frame (Once false) pushes it
along its control's move, "Turn" follows the control's turn request, and on death the program
plays the dying anime and deletes the unit. Parts sit on bones of the body sprite; their
rectangles are in that bone's frame. Mounts turn their bone by 90 degrees (Rot) so that the
muzzle's local +y points along the nose.
"""
from arms import C, T
from atlas import ART
from common import EFFECT, FACTS, SPRITE, UNIT, WEAPON, check, register
from ndx import N


def _program(states):
    return N("State", [N(name, transitions) for name, transitions in states.items()])


def air_program(accel, dead_frames=50):
    return {
        "Root": [T("Anime", Name="Fly"), T("State", Name="Live")],
        "Live": [T("MoveControl", once=False, Accel=accel), T("Turn", C("Turn"), once=False),
                 T("State", C("Dead"), Name="Dead")],
        "Dead": [T("Anime", Name="Dead"), T("Gravity", Enable=True), T("FieldOut", Enable=True),
                 T("Delete", C("Frame", Frame=dead_frames))],
    }


def ground_program(accel, dead_frames=50):
    return {
        "Root": [T("Anime", Name="Fly"), T("State", Name="Live")],
        "Live": [T("MoveControl", once=False, Accel=accel), T("Turn", C("Turn"), once=False),
                 T("State", C("Dead"), Name="Dead")],
        "Dead": [T("Anime", Name="Dead"), T("Delete", C("Frame", Frame=dead_frames))],
    }


def _rect(art, scale=0.85, offset=(0, 0)):
    a = ART[art]
    w, h = a.size
    px, py = a.pivot
    cx, cy = (w / 2.0 - px) + offset[0], (h / 2.0 - py) + offset[1]
    hw, hh = w * scale / 2.0, h * scale / 2.0
    return (round(cx - hw), round(cy - hh), round(cx + hw), round(cy + hh))


def part(bone, life, rects=(), core=False, vital=False, defense=0, parent=None, interfere="Metal",
         destroy="ExpSmall", wreck="Smoke", reduce_knock=None, wreck_life=None):
    check(not core or life > 0, "a Core part without Life is dead at once")
    return N(None, [N("Collide", Type="Rect", Rect=r) for r in rects],
             Bone=bone, Parent=parent, Interfere=interfere if rects else None,
             DestroyEffect=destroy, WreckEffect=wreck, Core=True if core else None, Vital=True if vital else None,
             Life=life, WreckLife=wreck_life if wreck_life is not None else life * 0.5, Defense=defense,
             ReduceKnock=reduce_knock)


def mount(path, bone, rot=90, attack_bone=None, trouble=None, parts=None):
    return dict(Path=path, Bone=bone, AttackBone=attack_bone or bone, Rot=rot, TroubleParts=trouble, Parts=parts)


def unit(name, sprite, param, collide, parts, mounts, program, aim=None, troubles=None, effects=("ExpSmall",
                                                                                                  "ExpLarge", "Smoke")):
    facts = FACTS.get(SPRITE(sprite))
    check(facts is not None, "%s: no sprite %s" % (name, sprite))
    bones = facts["bones"]
    children = []
    if aim:
        check(aim["Bone"] in bones, "%s: aim bone %s" % (name, aim["Bone"]))
        children.append(N("Aim", **aim))
    if collide:
        children.append(N("Collide", **collide))
    nodes = [N("Param", children, Sprite=sprite, **param)]
    part_nodes = []
    for pname, p in parts.items():
        check(p.get("Bone") in bones, "%s: part %s on no bone %s" % (name, pname, p.get("Bone")))
        p.name = pname
        part_nodes.append(p)
    if part_nodes:
        nodes.append(N("Parts", part_nodes))
    if troubles:
        nodes.append(N("Trouble", [N(k, Parts=v[0], Value=v[1]) for k, v in troubles.items()]))
    nodes.append(_program(program))
    nodes.append(N("Sprite", N("S", Path=SPRITE(sprite))))
    nodes.append(N("Effect", [N("E", Path=EFFECT(e)) for e in effects]))
    mount_nodes = []
    for mname, m in mounts.items():
        check(m["Bone"] in bones, "%s: mount %s on no bone %s" % (name, mname, m["Bone"]))
        mount_nodes.append(N(mname, **m))
    if mount_nodes:
        nodes.append(N("Weapon", mount_nodes))
    animes = facts["animes"]
    for state in program.values():
        for t in state:
            if t.name == "Anime":
                check(t.get("Name") in animes, "%s: program plays no anime %s" % (name, t.get("Name")))
    register(UNIT(name), nodes, sprite=sprite, parts=list(parts), mounts={k: v["Path"] for k, v in mounts.items()},
             states=set(program))
    return UNIT(name)


def craft():
    """The player's craft. Its program flies (or, standing on the ground, idles with little fuel
    burnt), sinks once the fuel is out, and on death falls burning."""
    move = [T("MoveControl", once=False, Accel=0.62), T("Turn", C("Turn"), once=False)]
    program = {
        "Root": [T("Anime", Name="Fly"), T("State", Name="Fly")],
        "Fly": [T("FuelUseRatio", Ratio=1.0)] + move + [
            T("State", C("Dead"), Name="Dead"), T("State", C("FuelEmpty"), Name="Empty"),
            T("State", C("Ground"), Name="Land")],
        "Land": [T("FuelUseRatio", Ratio=0.25)] + move + [
            T("State", C("Dead"), Name="Dead"), T("State", C("FuelEmpty"), Name="Empty"),
            T("State", C("Ground", negate=True), Name="Fly")],
        "Empty": [T("FuelUseRatio", Ratio=0), T("Gravity", Enable=True), T("MoveControl", once=False, Accel=0.22),
                  T("Turn", C("Turn"), once=False), T("State", C("Dead"), Name="Dead")],
        "Dead": [T("Anime", Name="Dead"), T("Gravity", Enable=True)],
    }
    parts = {
        "Body": part("Body", 150, [(-17, -5, 18, 14)], core=True, destroy="ExpLarge", wreck="Smoke"),
        "Engine": part("Engine", 70, [(10, -14, 31, 9)], parent="Body", wreck="Smoke"),
        "Front": part("Front", 60, [(-31, -4, -14, 8)], parent="Body", wreck="Smoke"),
        "Cockpit": part("Cockpit", 50, [(-19, -10, 4, -3)], parent="Body", wreck="Smoke"),
    }
    mounts = {
        "Main": mount(WEAPON("Vulcan"), "Gun"),
        "Side": mount(WEAPON("Missile"), "Side"),
        "Pod": mount(WEAPON("Homing"), "Pod", rot=0, attack_bone="Muzzle"),
    }
    return unit("Craft", "Craft",
                dict(IsGravity=False, Air=False, Gravity=0.3, Decel=0.8, AirDecel=0.9, Fuel=12000),
                dict(Height=30, Radius=13, GroundAngle=50, Interfere="Craft"), parts, mounts, program,
                aim=dict(Bone="Gun", RotSpeed=4, Range=(-20, 20)),
                troubles={"Accel": ("Engine", 0.6), "AimSpeed": ("Cockpit", 0.3), "LockLength": ("Cockpit", 0.6),
                          "RadarLength": ("Cockpit", 0.5), "Reload": ("Front", 1.6)})


AIR = dict(IsGravity=False, Air=True, Gravity=0.3, Decel=0.85, AirDecel=0.9)
GROUND = dict(IsGravity=True, Air=False, Gravity=0.4, Decel=0.8, AirDecel=0.95)


def enemies():
    unit("Patrol", "Patrol", AIR, dict(Height=28, Radius=12),
         {"Body": part("Root", 50, [_rect("Patrol")], core=True)},
         {"Gun": mount(WEAPON("EnGun"), "Muzzle")}, air_program(0.32))
    unit("Drone", "Drone", AIR, dict(Height=24, Radius=10),
         {"Body": part("Root", 24, [_rect("Patrol", 0.7)], core=True)}, {}, air_program(0.2, 30))
    unit("Chaser", "Chaser", AIR, dict(Height=36, Radius=14),
         {"Body": part("Root", 40, [_rect("Chaser")], core=True)},
         {"Gun": mount(WEAPON("EnGunC"), "Muzzle")}, air_program(0.5, 36))
    unit("Turret", "Turret", GROUND, dict(Height=34, Radius=16),
         {"Base": part("Root", 80, [_rect("Turret", 0.9)], core=True, defense=1)},
         {"Gun": mount(WEAPON("EnShell"), "Muzzle")}, ground_program(0.0),
         aim=dict(Bone="Gun", RotSpeed=1.5, Range=(-5, 75)))
    unit("Tank", "Tank", GROUND, dict(Height=34, Radius=16, GroundAngle=50),
         {"Hull": part("Root", 110, [_rect("Tank", 0.9)], core=True, defense=2)},
         {"Gun": mount(WEAPON("EnTank"), "Muzzle")}, ground_program(0.28),
         aim=dict(Bone="Gun", RotSpeed=1.0, Range=(-5, 40)))
    unit("Bomber", "Bomber", AIR, dict(Height=40, Radius=18),
         {"Body": part("Root", 200, [_rect("Bomber")], core=True, defense=1, destroy="ExpLarge")},
         {"Bomb": mount(WEAPON("EnBomb"), "Bay", rot=0), "Gun": mount(WEAPON("EnGunB"), "Muzzle")},
         air_program(0.2, 60))
    unit("Carrier", "Carrier", AIR, dict(Height=52, Radius=24),
         {"Hull": part("Root", 420, [_rect("Carrier")], core=True, defense=1, destroy="ExpLarge")},
         {"Hatch": mount(WEAPON("EnLaunch"), "Hatch", rot=0), "Gun": mount(WEAPON("EnGunH"), "Muzzle")},
         air_program(0.12, 70))
    unit("Heli", "Heli", AIR, dict(Height=36, Radius=16),
         {"Body": part("Root", 90, [_rect("Heli")], core=True),
          "Rotor": part("Rotor", 30, [(-36, -4, 36, 4)], parent="Body", destroy=None, wreck=None)},
         {"Gun": mount(WEAPON("EnGunH"), "Muzzle"), "Rocket": mount(WEAPON("EnRocket"), "Muzzle")},
         air_program(0.3), troubles={"Accel": ("Rotor", 0.3)})
    unit("Radar", "Radar", GROUND, dict(Height=44, Radius=16),
         {"Dish": part("Root", 50, [_rect("Dish", 0.8)], core=True)}, {}, ground_program(0.0, 30))
    unit("Beacon", "Beacon", dict(AIR, FieldOut=True), None,
         {"Mark": part("Root", 1, [], core=True, destroy=None, wreck=None)}, {},
         {"Root": [T("Anime", Name="Fly"), T("State", Name="Live")],
          "Live": [T("State", C("Dead"), Name="Dead")],
          "Dead": [T("Anime", Name="Dead"), T("Delete", C("Frame", Frame=20))]}, effects=())
    fortress()


def fortress():
    parts = {
        "Core": part("Core", 520, [(-13, -13, 13, 13)], core=True, defense=1, interfere="Metal", destroy="ExpLarge"),
        "Armor": part("Armor", 420, [(-34, -36, 6, 36)], defense=2, parent="Core", interfere="Armor",
                      destroy="ExpLarge"),
        "Hull": part("Hull", 1600, [(-110, -52, 120, -16), (-5, -16, 120, 20), (-110, 20, 110, 52)],
                     vital=True, defense=2, interfere="Armor", destroy="ExpLarge"),
        "Engine": part("Engine", 220, [(-2, -18, 44, 18)], defense=1, parent="Hull", destroy="ExpLarge"),
        "Cannon": part("Cannon", 180, [(-90, -10, 10, 10)], defense=1, parent="Hull"),
        "Turret1": part("Turret1", 110, [(-16, -20, 16, 0)], defense=1, parent="Hull"),
        "Turret2": part("Turret2", 110, [(-16, -20, 16, 0)], defense=1, parent="Hull"),
    }
    mounts = {
        "Cannon": mount(WEAPON("BsCannon"), "CannonTip", trouble="Cannon"),
        "Gun1": mount(WEAPON("BsGun"), "Gun1", rot=0, attack_bone="Muzzle", trouble="Turret1"),
        "Gun2": mount(WEAPON("BsGun"), "Gun2", rot=0, attack_bone="Muzzle", trouble="Turret2"),
        "Missile": mount(WEAPON("BsMissil"), "Launcher", rot=180),
    }
    unit("Fortress", "Fortress", dict(AIR, Gravity=0.05), dict(Height=128, Radius=56), parts, mounts,
         air_program(0.12, 150), troubles={"Accel": ("Engine", 0.5)}, effects=("ExpSmall", "ExpLarge", "Smoke"))


def build():
    craft()
    enemies()
