"""The fixed lists: interference, the customize lists, the technology tree, and the player file."""
from arms import EQUIPMENT, PLAYER_WEAPONS
from common import EFFECT, EQUIP, FACTS, HUD_MENU, SPRITE, UNIT, WEAPON, check, register
from ndx import N
from sframe import base_key


def interfere():
    """Rows: what strikes (an attack's, a particle's or a craft's feet), what is struck (part,
    ground or object material), and "Reject" or "Guard" when armour turned the blow."""
    turned = [N("R", Name="Reject", Effect="HitGuard", PosRange=(3, 3)),
              N("R", Name="Guard", Effect="HitGuard", PosRange=(3, 3))]

    def row(name, effect, materials, stain=None):
        subs = []
        for material, (m_effect, m_stain) in materials.items():
            children = turned if material in ("Metal", "Armor", "Steel") else []
            subs.append(N("M", children, Name=material, Effect=m_effect, Stain=m_stain, PosRange=(4, 4), RotRange=20))
        return N("S", subs, Name=name, Effect=effect, Stain=stain, PosRange=(4, 4), RotRange=20)

    dirt = ("HitDirt", None)
    scorch = (None, "Scorch")
    rows = [
        row("Bullet", "HitSpark", {"Metal": ("HitSpark", None), "Armor": ("HitSpark", None), "Steel": ("HitSpark", None),
                                   "Rock": dirt, "Sand": dirt, "Deck": ("HitSpark", None), "Wood": dirt}),
        row("Shell", "HitBig", {"Metal": ("HitBig", None), "Armor": ("HitBig", None), "Steel": ("HitBig", None),
                                "Rock": ("HitDirt", "Scorch"), "Sand": ("HitDirt", "Scorch"), "Deck": ("HitBig", None),
                                "Wood": dirt}),
        row("Beam", "HitSpark", {"Metal": ("HitSpark", None), "Armor": ("HitSpark", None), "Steel": ("HitSpark", None),
                                 "Rock": dirt, "Sand": dirt, "Deck": ("HitSpark", None)}),
        row("Missile", None, {"Metal": (None, None), "Armor": (None, None), "Steel": (None, None),
                              "Rock": scorch, "Sand": scorch, "Deck": scorch}),
        row("Blast", None, {"Rock": scorch, "Sand": scorch, "Deck": scorch}),
        row("Fire", None, {"Metal": ("HitSpark", None)}),
        row("Craft", None, {"Rock": ("Dust", None), "Sand": ("Dust", None), "Deck": ("Dust", None)}),
    ]
    effects = sorted({n.get(k) for r in rows for n in r.walk() for k in ("Effect", "Stain") if n.get(k)})
    for e in effects:
        check(EFFECT(e) in FACTS, "interference names no effect %s" % e)
    register("Data/List/Interfere.ndx", [N("Param", rows), N("Effect", [N("E", Path=EFFECT(e)) for e in effects])])


def customize_lists():
    for slot, file in (("Main", "MainWeaponList"), ("Side", "SideWeaponList"), ("Pod", "PodWeaponList")):
        items = [N("Weapon", Path=path) for name, (s, path) in PLAYER_WEAPONS.items() if s == slot]
        register("Data/List/%s.ndx" % file, items)
    register("Data/List/EquipList.ndx", [N("Equip", Path=EQUIP(name)) for name in EQUIPMENT])


# Technology: each of the four has three levels; what each level unlocks.
TECH_COSTS = [2, 4, 6]
UNLOCKS = [
    # (type, item, [(technology, level)])
    ("Weapon", "Vulcan", []),
    ("Weapon", "Missile", []),
    ("Weapon", "Homing", []),
    ("Weapon", "Cannon", [("Metal", 1)]),
    ("Equip", "EqArmor", [("Metal", 1)]),
    ("Equip", "EqAmmo", [("Metal", 2)]),
    ("Weapon", "Railgun", [("Metal", 3)]),
    ("Weapon", "Bomb", [("Mech", 1)]),
    ("Equip", "EqBoost", [("Mech", 1)]),
    ("Weapon", "Rocket", [("Mech", 2)]),
    ("Equip", "EqCool", [("Mech", 3)]),
    ("Weapon", "Spread", [("Chem", 1)]),
    ("Equip", "EqFuel", [("Chem", 1)]),
    ("Weapon", "Napalm", [("Chem", 2)]),
    ("Equip", "EqRepair", [("Chem", 3)]),
    ("Equip", "EqRadar", [("Elec", 1)]),
    ("Weapon", "Laser", [("Elec", 2)]),
    ("Equip", "EqLock", [("Elec", 2)]),
    ("Weapon", "Flak", [("Elec", 3)]),
]


def technology():
    params = [N(t, [N("Level", Medal=m) for m in TECH_COSTS], MaxLevel=len(TECH_COSTS))
              for t in ("Metal", "Mech", "Chem", "Elec")]
    listed = set()
    entries = []
    for kind, item, conditions in UNLOCKS:
        path = WEAPON(item) if kind == "Weapon" else EQUIP(item)
        check(path in FACTS, "technology unlocks no %s %s" % (kind, item))
        check(base_key(path) == item, "%s: an unlock names the file's key" % item)
        listed.add(item)
        entries.append(N("Item", [N("Condition", Name=t, Level=lv) for t, lv in conditions], Type=kind, Name=item))
    for name in list(PLAYER_WEAPONS) + list(EQUIPMENT):
        check(name in listed, "%s is offered but never unlocked" % name)
    register("Data/List/Technology.ndx", [N("Param", params), N("Unlock", entries)])


RADAR_COLORS = dict(GroundColor=(120, 200, 140, 255), ObjColor=(230, 200, 110, 255), FriendColor=(120, 220, 255, 255),
                    EnemyColor=(255, 110, 70, 255), AirEnemyColor=(255, 70, 120, 255), FireColor=(255, 240, 120, 255))


def player():
    unit = UNIT("Craft")
    check(unit in FACTS, "no player unit")
    facts = FACTS[unit]
    for p in ("Body", "Engine", "Front", "Cockpit"):
        check(p in facts["parts"], "the player's unit needs the part %s" % p)
    for m in ("Main", "Side", "Pod"):
        check(m in facts["mounts"], "the player's unit needs the mount %s" % m)
    for s in ("LockCur", "LockTgt"):
        check(SPRITE(s) in FACTS, "no lock sprite %s" % s)
    check(FACTS[SPRITE("LockCur")]["bones"].get("Ring") == "Ring", "the lock cursor's radius bone must be a ring")
    nodes = [
        N("Param", TurnWidth=24, LongRangeMoveSpeed=0.5, UnitPath=unit, FEPath=HUD_MENU),
        N("Camera", ZoomMax=0.8, ZoomStartRange=260, ZoomEndRange=720, OffsetMax=0.3),
        # The HUD's names: its root layer "Main" (with the "FE" and "Event" view bones), the overlays
        # "Body", "Radar" and "Camera", the radar's display and spinning bones.
        N("Indicate", [N("FECamera", Size=(368, 276), PosCoef=0.2, Zoom=0.5, ZoomCoef=1.0, ZoomMin=0.5, ZoomMax=1.0),
                       N("EventCamera", Size=(320, 240), PosCoef=0.3, Zoom=0.75, ZoomCoef=1.0, ZoomMin=0.75,
                         ZoomMax=1.0)],
          FELayer="Main", BodyLayer="Body", CameraLayer="Camera", LongOpenAnime="LongOpen",
          LongCloseAnime="LongClose", AttackSubCameraTime=60),
        N("Radar", Layer="Radar", LayoutBone="Display", SpinBone="Sweep", CursorSpinBone="Aim", RayLength=1600,
          RayRadius=6, RotSpeed=6, LongRayLength=3200, TargetTime=90, TargetSize=6, TargetPhase=5100,
          FireTargetTime=30, FireTargetSize=5, **RADAR_COLORS),
        N("Sprite", [N("S", Path=SPRITE("LockCur")), N("S", Path=SPRITE("LockTgt"))]),
    ]
    register("Data/Player/Player.ndx", nodes)


def build():
    interfere()
    customize_lists()
    technology()
    player()
