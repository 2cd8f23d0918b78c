"""Enemy files: the unit each drives, its caution marker, its sensor and its mind as a state program.

Each kind fights in its own way:
  Patrol   flies out and back along its beat; on a target it holds off at range and fires ahead.
  Chaser   hovers on its post; on a target it calls the others and chases it closely.
  Turret   stays put, watches all around, swings its barrel and lobs shells.
  Tank     drives its stretch of ground; on a target it closes in along the ground and shells it.
  Bomber   flies its route to a map point, bombs what passes under it.
  Carrier  holds its station, launches homing drones (the mission brings out fighters from its deck).
  Heli     hovers; on a target it keeps above and at a distance, backs off when pressed.
  Radar    a radar post: once it sees the player it raises the alarm that wakes the sleeping guards.
  Fortress the last mission's flying fortress: enters, fights with cannon and turrets, then
           climbs and looses missile barrages, in turns.
Variants: Drone (unarmed target), Beacon (a waypoint), PatrolS/TurretS (asleep until an alarm),
Escort (a patrol craft flying ahead of the bombers to the same point).
"""
from arms import C, T
from common import ENEMY, SPRITE, UNIT, check, register
from ndx import N

MARKER = SPRITE("Marker")

WARNED = C("IsCaution", Level="Warning")


def attack(mount, angle):
    return T("Attack", C("IsAttack", Name=mount, AngleRange=angle), once=False, Name=mount)


def face_target():
    return T("Turn", C("ForwardTarget", negate=True), once=False)


def face_caution():
    return T("Turn", C("ForwardCaution", negate=True), once=False)


def enemy(name, unit, program, search=None, sence=0, alarm=0, marker=True):
    children = [N("Search", **search)] if search else []
    nodes = [N("Param", children, UnitPath=UNIT(unit), MarkerPath=MARKER if marker else None,
               SenceRange=sence or None, AlarmRange=alarm or None),
             N("State", [N(s, ts) for s, ts in program.items()])]
    check("Root" in program, "%s: no Root state" % name)
    for ts in program.values():
        for t in ts:
            if t.name == "State":
                check(t.get("Name") in program, "%s: no state %s" % (name, t.get("Name")))
    register(ENEMY(name), nodes, unit=unit, weapons=set())
    return ENEMY(name)


def patrol_program(asleep=False):
    beat = dict(Horizontal=True, Range=12)
    p = {
        "Root": [T("Search"), T("State", Name="Out")],
        "Out": [T("MoveSelf", Offset=(380, 0), **beat), T("State", C("MoveEnd"), Name="TurnA"),
                T("State", C("IsTarget"), Name="Attack"), T("State", WARNED, Name="Alert")],
        "TurnA": [T("Turn"), T("State", C("Frame", Frame=2), Name="Back")],
        "Back": [T("MoveInit", Offset=(0, 0), **beat), T("State", C("MoveEnd"), Name="TurnB"),
                 T("State", C("IsTarget"), Name="Attack"), T("State", WARNED, Name="Alert")],
        "TurnB": [T("Turn"), T("State", C("Frame", Frame=2), Name="Out")],
        "Alert": [face_caution(), T("MoveCaution", once=False, Offset=(-220, 0), Range=40),
                  T("State", C("IsTarget"), Name="Attack"), T("State", C("Frame", Frame=240), Name="Lost")],
        "Attack": [face_target(), T("MoveTarget", once=False, Offset=(-300, 0), Range=40), attack("Gun", 12),
                   T("State", C("IsTarget", negate=True), Name="Lost")],
        "Lost": [T("Search"), T("MoveInit", Offset=(0, 0), Range=30), T("State", C("MoveEnd"), Name="Out"),
                 T("State", C("IsTarget"), Name="Attack")],
        "Resident": [T("SenceCaution", once=False, Level="Warning")],
    }
    if asleep:
        p["Root"] = [T("State", Name="Sleep")]
        p["Sleep"] = [T("State", WARNED, Name="Wake")]
        p["Wake"] = [T("Search"), T("State", Name="Alert")]
    return p


def chaser_program():
    return {
        "Root": [T("Search"), T("State", Name="Hover")],
        "Hover": [T("MoveInit", once=False, Offset=(0, 0), Range=30), T("State", C("IsTarget"), Name="Chase"),
                  T("State", WARNED, Name="Alert")],
        "Alert": [face_caution(), T("MoveCaution", once=False, Offset=(0, 0), Range=60),
                  T("State", C("IsTarget"), Name="Chase"), T("State", C("Frame", Frame=300), Name="Hover")],
        "Chase": [T("Alarm", Level="Danger"), face_target(), T("MoveTarget", once=False, Offset=(-150, 0), Range=24),
                  attack("Gun", 20), T("State", C("IsTarget", negate=True), Name="Lost")],
        "Lost": [T("Search"), T("State", C("Frame", Frame=1), Name="Hover")],
        "Resident": [T("SenceCaution", once=False, Level="Warning")],
    }


def escort_program():
    """Flies ahead of the bombers to their target and guards it; breaks off for the player."""
    return {
        "Root": [T("Search"), T("State", Name="Escort")],
        "Escort": [T("MovePoint", Point="City", Range=40), T("State", C("IsTarget"), Name="Chase")],
        "Chase": [face_target(), T("MoveTarget", once=False, Offset=(-220, 0), Range=30), attack("Gun", 14),
                  T("State", C("IsTarget", negate=True), Name="Lost")],
        "Lost": [T("Search"), face_caution(), T("State", C("Frame", Frame=2), Name="Escort")],
        "Resident": [T("SenceCaution", once=False, Level="Warning")],
    }


def turret_program(asleep=False):
    p = {
        "Root": [T("State", Name="Watch")],
        "Watch": [T("Search"), T("State", C("IsTarget"), Name="Fire")],
        "Fire": [face_target(), attack("Gun", 6), T("State", C("IsTarget", negate=True), Name="Watch")],
    }
    if asleep:
        p["Root"] = [T("State", Name="Sleep")]
        p["Sleep"] = [T("State", WARNED, Name="Watch")]
    return p


def tank_program():
    beat = dict(Horizontal=True, Range=10)
    return {
        "Root": [T("Search"), T("State", Name="Roam")],
        "Roam": [T("MoveSelf", Offset=(260, 0), **beat), T("State", C("MoveEnd"), Name="RoamT"),
                 T("State", C("IsTarget"), Name="Fight")],
        "RoamT": [T("Turn"), T("State", C("Frame", Frame=2), Name="Roam2")],
        "Roam2": [T("MoveInit", Offset=(0, 0), **beat), T("State", C("MoveEnd"), Name="RoamT2"),
                  T("State", C("IsTarget"), Name="Fight")],
        "RoamT2": [T("Turn"), T("State", C("Frame", Frame=2), Name="Roam")],
        "Fight": [face_target(), T("MoveTarget", once=False, Offset=(-380, 0), Horizontal=True, Range=80),
                  attack("Gun", 8), T("State", C("IsTarget", negate=True), Name="Lost")],
        "Lost": [T("Search"), T("State", C("Frame", Frame=1), Name="Roam")],
    }


def bomber_program():
    return {
        "Root": [T("Search"), T("State", Name="Raid")],
        "Raid": [T("MovePoint", Point="City", Horizontal=True, Range=20), attack("Bomb", 35), attack("Gun", 20),
                 T("Search", C("IsTarget", negate=True), once=False)],
    }


def carrier_program():
    return {
        "Root": [T("State", Name="Hold")],
        "Hold": [T("Search"), T("MoveInit", once=False, Offset=(0, 0), Range=24),
                 T("State", C("IsTarget"), Name="Launch")],
        "Launch": [face_target(), T("MoveInit", once=False, Offset=(0, 0), Range=24), T("Alarm", Level="Danger"),
                   attack("Hatch", 180), attack("Gun", 20), T("State", C("IsTarget", negate=True), Name="Hold")],
    }


def heli_program():
    return {
        "Root": [T("Search"), T("State", Name="Hover")],
        "Hover": [T("MoveInit", once=False, Offset=(0, 0), Range=30), T("State", C("IsTarget"), Name="Engage"),
                  T("State", WARNED, Name="Alert")],
        "Alert": [face_caution(), T("MoveCaution", once=False, Offset=(-300, -100), Range=50),
                  T("State", C("IsTarget"), Name="Engage")],
        "Engage": [face_target(), T("MoveTarget", once=False, Offset=(-380, -110), Range=60), attack("Gun", 14),
                   attack("Rocket", 25), T("State", C("RangeTarget", Range=(0, 200)), Name="Evade"),
                   T("State", C("IsTarget", negate=True), Name="Lost")],
        "Evade": [T("MoveTarget", Offset=(-520, -160), Range=40), attack("Gun", 14),
                  T("State", C("Frame", Frame=70), Name="Engage")],
        "Lost": [T("Search"), T("State", C("Frame", Frame=1), Name="Hover")],
        "Resident": [T("SenceCaution", once=False, Level="Warning")],
    }


def radar_program():
    return {
        "Root": [T("Search"), T("State", Name="Scan")],
        "Scan": [T("State", C("IsTarget"), Name="Alarm")],
        "Alarm": [T("Alarm", Level="Danger"), T("EventCamera", Time=90), T("State", C("Frame", Frame=60), Name="Keep")],
        "Keep": [T("Search", C("IsTarget", negate=True), once=False), T("Alarm", C("IsTarget"), once=False,
                                                                        Level="Danger")],
    }


def drone_program():
    return {
        "Root": [T("State", Name="Up")],
        "Up": [T("MoveInit", Offset=(0, -50), Range=8), T("State", C("MoveEnd"), Name="Down")],
        "Down": [T("MoveInit", Offset=(0, 50), Range=8), T("State", C("MoveEnd"), Name="Up")],
    }


def fortress_program():
    guns = [attack("Gun1", 12), attack("Gun2", 12)]
    return {
        "Root": [T("EventCamera", Time=150), T("Search"), T("State", Name="Enter")],
        "Enter": [T("MoveInit", Offset=(-700, 0), Range=40), T("State", C("MoveEnd"), Name="Fight"),
                  T("State", C("Frame", Frame=400), Name="Fight")],
        "Fight": [face_target(), T("MoveTarget", once=False, Offset=(-460, -40), Range=70), attack("Cannon", 10)]
        + guns + [T("State", C("Frame", Frame=480), Name="Barrage")],
        "Barrage": [T("MoveInit", Offset=(-700, -180), Range=60), attack("Missile", 180)] + guns
        + [T("State", C("Frame", Frame=300), Name="Fight")],
        "Resident": [T("Search", C("IsTarget", negate=True), once=False)],
    }


def search(front, back, front_angle, back_angle, lose, offset=None):
    return dict(OffsetAngle=offset, FrontRange=front, BackRange=back, FrontAngle=front_angle, BackAngle=back_angle,
                SalenderRange=lose)


def build():
    enemy("Patrol", "Patrol", patrol_program(), search(650, 260, 40, 120, 1200), sence=260)
    enemy("PatrolS", "Patrol", patrol_program(asleep=True), search(650, 260, 40, 120, 1200), sence=220)
    enemy("Escort", "Patrol", escort_program(), search(600, 300, 60, 140, 1000), sence=260)
    enemy("Chaser", "Chaser", chaser_program(), search(900, 600, 70, 150, 1500), sence=300, alarm=600)
    enemy("Turret", "Turret", turret_program(), search(820, 820, 180, 180, 1000))
    enemy("TurretS", "Turret", turret_program(asleep=True), search(820, 820, 180, 180, 1000))
    enemy("Tank", "Tank", tank_program(), search(900, 400, 80, 140, 1300), sence=200)
    enemy("Bomber", "Bomber", bomber_program(), search(600, 600, 180, 180, 800))
    enemy("Carrier", "Carrier", carrier_program(), search(1100, 1100, 180, 180, 1600), alarm=900)
    enemy("Heli", "Heli", heli_program(), search(850, 500, 70, 150, 1300), sence=300)
    enemy("Radar", "Radar", radar_program(), search(700, 700, 180, 180, 900), alarm=1600)
    enemy("Drone", "Drone", drone_program(), marker=False)
    enemy("Beacon", "Beacon", {"Root": []}, marker=False)
    enemy("Fortress", "Fortress", fortress_program(), search(1400, 1400, 180, 180, 0))
