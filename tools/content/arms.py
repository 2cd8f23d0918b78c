"""Attacks, weapons and equipment.

Attacks: how a shot flies, what it does on contact, the effects it runs and the sub-attacks it
spawns (area blasts on contact or at the end, the napalm fire's bursts). Weapons: the attack
they fire, ammunition, reload, volleys and lock-on. Every Pierce is at least 1 (a Pierce equal
to a part's Defense is a half-damage "Guard"), every Ammo above 0.
"""
from common import ATTACK, EFFECT, EQUIP, SPRITE, WEAPON, check, register
from ndx import N
from sframe import base_key


def _attack(name, effect=None, end_effect=None, hit=None, end_attack=None, collide=None, homing=None, state=None,
            **param):
    """One attack file; effect names are those of Data/Effect, sub-attacks those of Data/Attack."""
    effects = [e for e in (effect, end_effect) if e]
    subs = [a for a in (hit, end_attack) if a]
    if state:
        for _, transitions in state.items():
            for t in transitions:
                if t.name == "Attack":
                    subs.append(t.get("Name"))
    param.setdefault("Decel", None)
    check(param.get("Pierce", 1) >= 1, "%s: Pierce below 1" % name)
    check(param.get("End", 0) > 0 or param.get("OutRadius", 0) > 0, "%s: a shot without End lives forever" % name)
    children = []
    if collide:
        children.append(N("Collide", **collide))
    if homing:
        children.append(N("Homing", **homing))
    nodes = [N("Param", children, OutRadius=96, Effect=effect, EndEffect=end_effect, HitAttack=hit,
               EndAttack=end_attack, **param)]
    uniq = []
    for s in subs:
        if s not in uniq:
            uniq.append(s)
    if uniq:
        nodes.append(N("Attack", [N("A", Path=ATTACK(s)) for s in uniq]))
    if state:
        nodes.append(N("State", [N(s, ts) for s, ts in state.items()]))
    if effects:
        nodes.append(N("Effect", [N("E", Path=EFFECT(e)) for e in dict.fromkeys(effects)]))
    register(ATTACK(name), nodes, subs=uniq, power=param.get("Power", 0))


def T(action, *conditions, once=None, **params):
    """A transition of a state program: its action, parameters and conditions."""
    return N(action, list(conditions), Once=once, **params)


def C(condition, negate=None, **params):
    return N(condition, Not=negate, **params)


def attacks():
    # Player shots.
    _attack("AtVulcan", "FxVulcan", Speed=17, End=44, Power=4, Pierce=2, Knockback=0.02, Interfere="Bullet",
            collide=dict(Radius=5))
    _attack("AtCannon", "FxCannon", "ExpSmall", hit="AtBlastS", Speed=12, End=56, Power=24, Pierce=3, Knockback=0.3,
            AimKnock=8, Interfere="Shell", collide=dict(Radius=7))
    _attack("AtBlastS", Speed=0, End=2, Power=8, Pierce=2, Interfere="Blast", collide=dict(Radius=38))
    _attack("AtPellet", "FxPellet", Speed=14, End=26, Power=5, Pierce=2, Knockback=0.02, Interfere="Bullet",
            collide=dict(Radius=4))
    _attack("AtLaser", "FxLaser", Speed=34, End=18, Power=3, Pierce=3, Interfere="Beam",
            collide=dict(Length=44, Radius=5, LengthForward=False))
    _attack("AtRail", "FxRail", "HitBig", Speed=46, End=32, Power=70, Pierce=6, Knockback=0.5, AimKnock=20,
            Interfere="Shell", collide=dict(Length=36, Radius=6, LengthForward=False))
    _attack("AtMissil", "FxMissil", "ExpSmall", hit="AtBlastS", Speed=3, Accel=0.7, MaxSpeed=15, End=75, Power=30,
            Pierce=4, Knockback=0.3, AimKnock=10, Interfere="Missile", collide=dict(Radius=6))
    _attack("AtBomb", "FxBomb", "ExpLarge", hit="AtBlastL", end_attack="AtBlastL", Speed=3, Gravity=0.32, End=150,
            Power=30, Pierce=3, Knockback=0.2, Interfere="Shell", collide=dict(Radius=7))
    _attack("AtBlastL", Speed=0, End=2, Power=18, Pierce=3, Knockback=0.0, Interfere="Blast", collide=dict(Radius=75))
    _attack("AtNapalm", "FxNapalm", "ExpSmall", hit="AtBurn", Speed=3, Gravity=0.3, End=150, Power=10, Pierce=2,
            Interfere="Shell", collide=dict(Radius=7))
    # The fire left by napalm: no body of its own, a burst of flame every ten frames.
    burn = [T("Attack", Name="AtFlame"), T("State", C("Frame", Frame=10), Name="Burn")]
    _attack("AtBurn", "Flames", Speed=0, End=170, state={"Root": burn, "Burn": burn})
    _attack("AtFlame", Speed=0, End=2, Power=4, Pierce=2, Interfere="Fire", collide=dict(Radius=56))
    _attack("AtHoming", "FxHoming", "ExpSmall", Speed=5, Accel=0.3, Decel=0.97, MaxSpeed=12, End=170, Power=26,
            Pierce=4, Knockback=0.2, AimKnock=10, Radar=True, Interfere="Missile", collide=dict(Radius=8),
            homing=dict(Accel=0.3, TurnAccel=0.05, TurnAngle=30, RotAccel=0.6, RotSpeedMin=2, RotSpeedMax=8,
                        VelAngle=25, VelAccel=0.35, StartTime=6, HomingTime=140, DiveHeight=0))
    _attack("AtRocket", "FxRocket", "ExpSmall", Speed=6, Accel=0.4, MaxSpeed=13, End=70, Power=14, Pierce=3,
            Interfere="Missile", collide=dict(Radius=6))
    _attack("AtFlak", "FxFlak", "ExpSmall", hit="AtFlakB", end_attack="AtFlakB", Speed=11, End=30, Power=8, Pierce=2,
            Interfere="Bullet", collide=dict(Radius=6))
    _attack("AtFlakB", Speed=0, End=2, Power=9, Pierce=2, Interfere="Blast", collide=dict(Radius=54))

    # Enemy shots.
    _attack("AtEnBul", "FxEnBul", Speed=7, End=120, Power=5, Pierce=1, Interfere="Bullet", collide=dict(Radius=5))
    _attack("AtEnShel", "FxEnShel", "ExpSmall", Speed=8, Gravity=0.05, End=140, Power=7, Pierce=2, Knockback=0.2,
            Interfere="Shell", collide=dict(Radius=7))
    _attack("AtEnTank", "FxEnShel", "ExpSmall", hit="AtEnBlst", Speed=9, Gravity=0.06, End=120, Power=8, Pierce=2,
            Knockback=0.2, Interfere="Shell", collide=dict(Radius=7))
    _attack("AtEnBlst", Speed=0, End=2, Power=4, Pierce=1, Interfere="Blast", collide=dict(Radius=34))
    _attack("AtEnBomb", "FxEnBomb", "ExpLarge", hit="AtEnBlsL", Speed=0.5, Gravity=0.25, End=170, Power=12, Pierce=2,
            Interfere="Shell", collide=dict(Radius=8))
    _attack("AtEnBlsL", Speed=0, End=2, Power=8, Pierce=1, Interfere="Blast", collide=dict(Radius=60))
    _attack("AtEnMsl", "FxEnMsl", "ExpSmall", Speed=4, Accel=0.3, MaxSpeed=10, End=120, Power=8, Pierce=2,
            Interfere="Missile", collide=dict(Radius=6))
    _attack("AtDrone", "FxDrone", "ExpSmall", Speed=2, Accel=0.1, Decel=0.99, MaxSpeed=5.5, End=300, Power=10,
            Pierce=2, Radar=True, Interfere="Missile", collide=dict(Radius=10),
            homing=dict(Accel=0.1, TurnAccel=0.02, TurnAngle=40, RotAccel=0.3, RotSpeedMin=1, RotSpeedMax=4,
                        VelAngle=20, VelAccel=0.2, StartTime=20, HomingTime=260, DiveHeight=0))
    _attack("AtBsShel", "FxBsShel", "ExpLarge", hit="AtEnBlsL", Speed=9, End=140, Power=16, Pierce=2, Knockback=0.4,
            Interfere="Shell", collide=dict(Radius=10))
    _attack("AtBsGun", "FxEnBul", Speed=8, End=110, Power=6, Pierce=1, Interfere="Bullet", collide=dict(Radius=5))
    _attack("AtBsMsl", "FxEnMsl", "ExpSmall", Speed=3, Accel=0.2, Decel=0.98, MaxSpeed=8, End=220, Power=10,
            Pierce=2, Radar=True, Interfere="Missile", collide=dict(Radius=7),
            homing=dict(Accel=0.2, TurnAccel=0.04, TurnAngle=35, RotAccel=0.4, RotSpeedMin=1, RotSpeedMax=5,
                        VelAngle=20, VelAccel=0.25, StartTime=20, HomingTime=160, DiveHeight=0))


LOCK = dict(LockMax=4, ToAir=True, ToGround=True, Range=64, RangeMargin=48, MinLength=90, MaxLength=820,
            CursorSprite="LockCur", CursorOpenAnime="Open", CursorCloseAnime="Close", RadiusBone="Ring",
            TargetSprite="LockTgt", TargetOpenAnime="Open", TargetCloseAnime="Close", TargetDisableAnime="Off")

POD_ANIMES = dict(WaitAnime="Wait", ReadyAnime="Ready", AttackAnime="Fire", EmptyAnime="Empty")


def _weapon(name, attack, ammo, reload, slot=None, texts=None, lock=None, long_range=False, aim=None, sprite=None,
            animes=None, **param):
    check(ammo > 0, "%s: Ammo 0 never fires" % name)
    children = []
    if lock:
        children.append(N("Lockon", **lock))
    if long_range:
        children.append(N("LongRange"))
    if aim:
        children.append(N("Aim", **aim))
    t = texts or {}
    nodes = [N("Param", children, AttackPath=ATTACK(attack), Sprite=sprite, Ammo=ammo, Reload=reload, **(animes or {}),
               **param,
               Name=t.get("Name"), Help=t.get("Help"), Detail=t.get("Detail"), CodeName=t.get("CodeName"),
               Icon=t.get("Icon"))]
    sprites = []
    if sprite:
        sprites.append(SPRITE(sprite))
    if lock:
        sprites += [SPRITE(lock["CursorSprite"]), SPRITE(lock["TargetSprite"])]
    if sprites:
        nodes.append(N("Sprite", [N("S", Path=p) for p in sprites]))
    register(WEAPON(name), nodes, slot=slot, attack=attack, sprite=sprite, animes=animes or {}, lock=lock)
    return WEAPON(name)


# The player's weapons: (slot, texts).
PLAYER_WEAPONS = {}


def weapons():
    pw = PLAYER_WEAPONS

    def player(name, slot, attack, ammo, reload, texts, **kw):
        pw[name] = (slot, _weapon(name, attack, ammo, reload, slot=slot, texts=texts, **kw))

    player("Vulcan", "Main", "AtVulcan", 1500, 5, dict(
        Name="Vulcan", CodeName="VX-12 Vulcan", Icon="IcVulcan",
        Help="Rapid nose gun. Light rounds, endless stream.",
        Detail="A six-barrel nose gun. Each round is light, but the stream never stops."), AngleRange=1.5)
    player("Cannon", "Main", "AtCannon", 160, 26, dict(
        Name="Cannon", CodeName="HC-40 Cannon", Icon="IcCannon",
        Help="Heavy shells that burst on impact.",
        Detail="Slow, heavy shells that pierce armour and burst where they strike."))
    player("Spread", "Main", "AtPellet", 400, 14, dict(
        Name="Spread Gun", CodeName="SG-5 Scatter", Icon="IcSpread",
        Help="A fan of pellets for crowded skies.",
        Detail="Five pellets a shot, fanned out. Deadly up close, weak at range."), Conncurrent=5, AngleRange=5,
        SpeedRange=0.08)
    player("Laser", "Main", "AtLaser", 900, 3, dict(
        Name="Laser", CodeName="LB-3 Beam", Icon="IcLaser",
        Help="A continuous beam that cuts through armour.",
        Detail="A pulsed beam fast enough to read as one line. Holds its power over range."))
    player("Railgun", "Main", "AtRail", 40, 55, dict(
        Name="Rail Gun", CodeName="RG-1 Needle", Icon="IcRail",
        Help="A slug that pierces anything. Aim through the radar.",
        Detail="One devastating slug at a time. Hold it to aim through the long-range radar."), long_range=True)
    player("Missile", "Side", "AtMissil", 40, 36, dict(
        Name="Missile", CodeName="AM-2 Dart", Icon="IcMissil",
        Help="Straight missiles from the wings.",
        Detail="Missiles that speed up as they fly. Burst on impact."))
    player("Bomb", "Side", "AtBomb", 24, 45, dict(
        Name="Bombs", CodeName="GB-9 Anvil", Icon="IcBomb",
        Help="Bombs for ground targets. They fall as they fly.",
        Detail="Heavy bombs that keep the craft's speed and fall in an arc. Wide blast."), FollowVel=1.0)
    player("Napalm", "Side", "AtNapalm", 16, 60, dict(
        Name="Napalm", CodeName="NP-6 Inferno", Icon="IcNapalm",
        Help="Fire bombs. They leave the ground burning.",
        Detail="Bombs that set the ground ablaze. Anything standing in the fire burns."), FollowVel=1.0)
    player("Homing", "Pod", "AtHoming", 32, 40, dict(
        Name="Homing Missile", CodeName="HM-4 Hound", Icon="IcHoming",
        Help="Hold to lock on, release to fire.",
        Detail="Lock up to four targets under the cursor, then release: one missile each."),
        lock=LOCK, LockAim=True, aim=dict(Bone="Barrel", RotSpeed=8), sprite="Pod", animes=POD_ANIMES)
    player("Rocket", "Pod", "AtRocket", 60, 50, dict(
        Name="Rocket Pod", CodeName="RP-8 Swarm", Icon="IcRocket",
        Help="A salvo of four rockets where you aim.",
        Detail="The pod turns to the aim and fires four rockets at once."),
        Conncurrent=4, AngleRange=3, SpeedRange=0.12, aim=dict(Bone="Barrel", RotSpeed=8), sprite="Pod",
        animes=POD_ANIMES)
    player("Flak", "Pod", "AtFlak", 120, 30, dict(
        Name="Flak", CodeName="FK-2 Burst", Icon="IcFlak",
        Help="Shells that burst in the air near the aim.",
        Detail="Time-fused shells: they burst at the end of their flight or on contact."),
        aim=dict(Bone="Barrel", RotSpeed=8), sprite="Pod", animes=POD_ANIMES)

    # Enemy weapons fire from the muzzle bones of their units.
    _weapon("EnGun", "AtEnBul", 99999, 50, AngleRange=2)
    _weapon("EnGunC", "AtEnBul", 99999, 30, AngleRange=3)
    _weapon("EnGunH", "AtEnBul", 99999, 24, AngleRange=4)
    _weapon("EnGunB", "AtEnBul", 99999, 60, AngleRange=3)
    _weapon("EnRocket", "AtEnMsl", 99999, 160, Conncurrent=2, AngleRange=5)
    _weapon("EnShell", "AtEnShel", 99999, 100)
    _weapon("EnTank", "AtEnTank", 99999, 110)
    _weapon("EnBomb", "AtEnBomb", 99999, 40, FollowVel=1.0)
    _weapon("EnLaunch", "AtDrone", 99999, 220)
    _weapon("BsCannon", "AtBsShel", 99999, 110)
    _weapon("BsGun", "AtBsGun", 99999, 36, AngleRange=3, sprite="BsGun", animes=dict(WaitAnime="Wait", AttackAnime="Fire"),
            aim=dict(Bone="Gun", RotSpeed=2, Range=(-25, 160)))
    _weapon("BsMissil", "AtBsMsl", 99999, 190, Conncurrent=3, AngleRange=25)


# Equipment: (texts, modifier entries).
EQUIPMENT = {
    "EqArmor": (dict(Name="Armor Plating", CodeName="AP-1 Shell", Icon="IcArmor", Part="Body", Type="Defense",
                     Rise="+1", Help="Every part takes hits better.",
                     Detail="Plates on every part: light rounds only graze it, heavy ones do less harm."),
                [dict(Name="Defense", Value=1), dict(Name="Reduce", Type="Mul", Value=0.85)]),
    "EqFuel": (dict(Name="Fuel Tank", CodeName="FT-3 Camel", Icon="IcFuel", Part="Body", Type="Fuel", Rise="-30%",
                    Help="Burns fuel more slowly.", Detail="A drop tank under the belly: the craft flies much longer."),
               [dict(Name="Fuel", Type="Mul", Value=0.7)]),
    "EqBoost": (dict(Name="Booster", CodeName="BE-2 Kick", Icon="IcBoost", Part="Engine", Type="Speed", Rise="+30%",
                     Help="A stronger engine: faster in flight.",
                     Detail="An afterburner stage: the craft speeds up and turns faster in the air."),
                [dict(Name="Accel", Type="Mul", Value=1.3, Option="Fly"),
                 dict(Name="Accel", Type="Mul", Value=1.15, Option="Land")]),
    "EqRadar": (dict(Name="Long Radar", CodeName="LR-7 Owl", Icon="IcRadar", Part="Cockpit", Type="Radar",
                     Rise="+50%", Help="The radar reaches further.", Detail="A wider dish: the radar shows half as far again."),
                [dict(Name="RadarLength", Type="Mul", Value=1.5)]),
    "EqRepair": (dict(Name="Repair Kit", CodeName="RK-1 Medic", Icon="IcRepair", Part="Body", Type="Repair",
                      Rise="+1/s", Help="Damaged parts mend slowly.",
                      Detail="Nanite foam seals the hull: parts that still work regain life over time."),
                 [dict(Name="Regen", Value=0.02)]),
    "EqCool": (dict(Name="Heat Sink", CodeName="HS-4 Frost", Icon="IcCool", Part="Front", Type="Reload", Rise="-25%",
                    Help="Weapons reload faster.", Detail="Cooled barrels: every weapon fires a quarter faster."),
               [dict(Name="Reload", Type="Mul", Value=0.75)]),
    "EqAmmo": (dict(Name="Ammo Rack", CodeName="AR-2 Depot", Icon="IcAmmo", Part="Body", Type="Ammo", Rise="+50%",
                    Help="Carries more ammunition.", Detail="Extra magazines: every weapon carries half as much again."),
               [dict(Name="Ammo", Type="Mul", Value=1.5)]),
    "EqLock": (dict(Name="Lock Module", CodeName="LM-5 Hawk", Icon="IcLock", Part="Cockpit", Type="Lock-on",
                    Rise="+30%", Help="Locks on further and wider.",
                    Detail="A sharper seeker: the lock cursor is wider and reaches further."),
               [dict(Name="LockLength", Type="Mul", Value=1.3), dict(Name="LockRange", Value=24)]),
}


def equipment():
    for name, (texts, values) in EQUIPMENT.items():
        register(EQUIP(name), [N("Param", **texts), N("Value", [N("V", **v) for v in values])])


def build():
    attacks()
    weapons()
    equipment()


def weapon_key(path):
    return base_key(path)
