"""Mission files and the mission list.

Each mission is a state program of the event task: it opens with the mission's banner and a word
from HQ, spawns enemies at map points in stages, raises the achievement stage (four times at most)
as the stages fall, and ends with "Clear" or "GameOver". A resident transition sends every mission
to its failure state when the player's craft is lost.

The tutorial teaches, one step at a time: flying to a beacon, landing on a pad, shooting drones,
locking on. Each later mission adds something: patrol craft (1), armour on slopes and falling
crates (2), water and a carrier that launches fighters (3), a time limit at night (4), radar posts
whose alarm wakes the guards (5), bombers with their escort bound for an outpost (6), and the last
mission's fortress, whose fall ends the game.
"""
from arms import C, T
from common import BGM, ENEMY, FACTS, MAP, MISSION, SPRITE, check, register
from ndx import N

TELOPS = {
    # name: (sprite, attributes)
    "Title": ("Banner", dict(Anime="Open", CloseAnime="Close", Pos=(0, -190), Time=220)),
    "Info": ("Caption", dict(Anime="Open", CloseAnime="Close", Pos=(0, -270), Skip=True, SkipTime=30, Time=300)),
    "Clear": ("Caption", dict(Anime="Open", CloseAnime="Close", Pos=(0, -60))),
    "Failed": ("Caption", dict(Anime="Open", CloseAnime="Close", Pos=(0, -60))),
    # Above the HUD's bottom row of panels.
    "Talk": ("TalkWin", dict(Anime="Open", CloseAnime="Close", Pos=(0, 170))),
    "Warning": ("Warning", dict(Anime="Open", Pos=(0, -120), AnimeEndClose=True)),
    "Timer": ("Timer", dict(Anime="Open", Pos=(0, -352), Time=9000)),
}

HQ = (120, 220, 255, 255)
ACHIEVE = T("Achieve")


def wrap(text, width=50):
    """The talk window holds two lines of about 60 characters; a key placeholder grows when the
    game replaces it with the key's name, so lines break at 50."""
    lines, line = [], ""
    for word in text.split():
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line = (line + " " + word).strip()
    lines.append(line)
    check(len(lines) <= 2, "a talk line too long for its window: %s" % text)
    return "\r\n".join(lines)


def talk(text, who="HQ", color=HQ):
    return T("Talk", TalkerText=who, Text=wrap(text), TalkerColor=color)


def telop(name, text, bone="Text", data=None):
    return [T("Telop", Data=data or name, Name=name), T("TelopText", Name=name, Bone=bone, Text=text)]


_infos = [0]


def info(text):
    """An instruction under the banner; each gets a name of its own, since the text goes to the
    first telop of a name and an earlier one may still be closing."""
    _infos[0] += 1
    name = "Info%d" % _infos[0]
    return [T("Telop", Data="Info", Name=name), T("TelopText", Name=name, Bone="Text", Text=text)]


def spawn(data, point, name=None, **kw):
    return T("Enemy", Point=point, Data=data, Name=name or point, **kw)


def standard_end(program, win_text="MISSION CLEAR", extra_lose=()):
    """The win and loss states, and the resident watch on the player's craft."""
    program.setdefault("Win", [])
    program["Win"] = [T("FadeBGM", Time=180)] + telop("Clear", win_text) + program["Win"] + [
        T("Clear", C("Frame", Frame=210))]
    program["Lose"] = [T("FadeBGM", Time=120)] + telop("Failed", "MISSION FAILED") + [
        T("GameOver", C("Frame", Frame=180))]
    ending = [C("State", negate=True, Name=s) for s in ("Win", "Lose")]
    resident = [T("State", C("PlayerDead"), *ending, Name="Lose")]
    for t in extra_lose:
        resident.append(t)
    program["Resident"] = resident + program.get("Resident", [])
    return program


def mission(code, map_name, title, subtitle, bgm, program, evaluation=None, extra_telops=()):
    map_path = MAP(map_name)
    check(map_path in FACTS, "%s: no map %s" % (code, map_name))
    points = FACTS[map_path]["points"]
    enemies = []
    for state, transitions in program.items():
        for t in transitions:
            if t.name == "State":
                check(t.get("Name") in program, "%s: no state %s" % (code, t.get("Name")))
            if t.name == "Enemy":
                check(t.get("Point") in points, "%s: map %s has no point %s" % (code, map_name, t.get("Point")))
                path = ENEMY(t.get("Data"))
                check(path in FACTS, "%s: no enemy %s" % (code, t.get("Data")))
                if path not in enemies:
                    enemies.append(path)
            for c in t.children:
                if c.name in ("PlayerPoint", "EnemyPoint"):
                    check(c.get("Point") in points, "%s: map %s has no point %s" % (code, map_name, c.get("Point")))
    program["Root"] = [T("PlayBGM", Path=BGM(bgm), Vol=0.8)] + telop("Title", title) + [
        T("TelopText", Name="Title", Bone="Sub", Text=subtitle)] + program["Root"]
    ev = dict(LifeFull=0.75, LifeHalf=0.35, FuelFull=0.5, FuelHalf=0.2, HitFull=0.35, HitHalf=0.15)
    ev.update(evaluation or {})
    telops = ["Title", "Info", "Clear", "Failed", "Talk"] + list(extra_telops)
    sprites = []
    telop_nodes = []
    for name in telops:
        sprite, attrs = TELOPS[name]
        check(SPRITE(sprite) in FACTS, "no telop sprite %s" % sprite)
        for anime in (attrs.get("Anime"), attrs.get("CloseAnime")):
            check(anime is None or anime in FACTS[SPRITE(sprite)]["animes"], "%s: no anime %s" % (sprite, anime))
        telop_nodes.append(N(name, Sprite=sprite, **attrs))
        if SPRITE(sprite) not in sprites:
            sprites.append(SPRITE(sprite))
    nodes = [
        N("Param", MapPath=map_path),
        N("Evaluation", **ev),
        N("Enemy", [N("E", Path=p) for p in enemies]),
        N("State", [N(s, ts) for s, ts in program.items()]),
        N("Telop", telop_nodes),
        N("Talk", Telop="Talk", Talker="Talker", Text="Text", TalkerColor=HQ, Interval=1, Wait=100),
        N("Sprite", [N("S", Path=p) for p in sprites]),
    ]
    register(MISSION(code), nodes, map=map_name, enemies=enemies)
    return MISSION(code)


def tutorial():
    at_wp = C("PlayerPoint", Point="Wp1", Range=90)
    on_pad = [C("PlayerGround"), C("PlayerPoint", Point="Pad", Range=170)]
    p = {
        "Root": [talk("Welcome aboard, pilot. A few laps before the real thing."), T("State", C("Frame", Frame=150),
                                                                                      Name="Fly")],
        "Fly": [spawn("Beacon", "Wp1")] + info("FLY TO THE GREEN BEACON") + [
            talk("Steer with the stick or the keys. Fly through the beacon ahead."),
            T("State", C("Frame", Frame=1), Name="Fly2")],
        "Fly2": [T("DestroyEnemy", at_wp, Name="Wp1"), T("Achieve", at_wp), T("State", at_wp, Name="Land")],
        "Land": [spawn("Beacon", "Pad", name="PadB")] + info("LAND ON THE PAD") + [
            talk("Now set her down on the metal pad. Come in slow and low."),
            T("State", C("Frame", Frame=1), Name="Land2")],
        "Land2": [T("DestroyEnemy", *on_pad, Name="PadB"), T("Achieve", *on_pad), T("State", *on_pad, Name="Fire")],
        "Fire": [spawn("Drone", "D1"), spawn("Drone", "D2"), spawn("Drone", "D3")] + info("SHOOT THE DRONES") + [
            talk("Nice landing. Take off and shoot the three drones: [[Blade]] fires the gun, [[Reload]] missiles."),
            T("State", C("Frame", Frame=1), Name="Fire2")],
        "Fire2": [T("Achieve", C("AllDefeat")), T("State", C("AllDefeat"), Name="Lock")],
        "Lock": [spawn("Drone", "L1"), spawn("Drone", "L2")] + info("LOCK ON AND FIRE") + [
            talk("Last lesson: hold [[Dash]] over the drones to lock on, release to fire the pod."),
            T("State", C("Frame", Frame=1), Name="Lock2")],
        "Lock2": [T("Achieve", C("AllDefeat")), T("State", C("AllDefeat"), Name="Win")],
        "Win": [talk("That's all there is to it. Welcome to the squadron.")],
    }
    return mission("Tutorial", "Training", "TRAINING FLIGHT", "Fly, land, shoot, lock on", "Mission3",
                   standard_end(p, "TRAINING COMPLETE"),
                   evaluation=dict(LifeFull=0.6, LifeHalf=0.3, FuelFull=0.4, FuelHalf=0.1, HitFull=0.3, HitHalf=0.1))


def mission1():
    wave = lambda names: [spawn("Patrol", n) for n in names]  # noqa: E731
    p = {
        "Root": [talk("Enemy patrols have crossed the border. Drive them back."),
                 T("State", C("Frame", Frame=150), Name="W1")],
        "W1": wave(["E1", "E2", "E3"]) + info("DESTROY THE PATROLS") + [T("State", C("Frame", Frame=1), Name="W1b")],
        "W1b": [T("Achieve", C("AllDefeat")), T("State", C("AllDefeat"), Name="W2")],
        "W2": wave(["E4", "E5", "E6"]) + [talk("Second flight inbound, further east."),
                                          T("State", C("Frame", Frame=1), Name="W2b")],
        "W2b": [T("Achieve", C("AllDefeat")), T("State", C("AllDefeat"), Name="W3")],
        "W3": wave(["E7", "E8", "E9", "E10"]) + [talk("Their squadron leader is up. Bring them all down."),
                                                 T("State", C("Frame", Frame=1), Name="W3b")],
        "W3b": [T("Achieve", C("AllDefeat")), T("State", C("AllDefeat"), Name="W4")],
        "W4": wave(["E1", "E5", "E8", "E10"]) + [talk("One more flight, closing from both sides!"),
                                                 T("State", C("Frame", Frame=1), Name="W4b")],
        "W4b": [T("State", C("AllDefeat"), Name="Win")],
        "Win": [ACHIEVE],
    }
    return mission("M01", "Skyway", "MISSION 1", "Sky Patrol", "Mission1", standard_end(p))


def mission2():
    ground = ["T1", "T2", "T3", "T4"]
    tanks = ["K1", "K2", "K3", "K4", "K5"]
    first = [C("DefeatEnemy", Name=n) for n in ("T1", "T2", "K1")]
    second = [C("DefeatEnemy", Name=n) for n in ("T3", "K2", "K3")]
    p = {
        "Root": [spawn("Turret", n) for n in ground] + [spawn("Tank", n) for n in tanks] + [
            talk("Armour is dug in on the dunes. Bombs and missiles crack their plating."),
            T("State", C("Frame", Frame=150), Name="Fight")],
        "Fight": info("DESTROY THE ARMOUR") + [T("Achieve", *first), T("Achieve", *second),
                                               T("State", C("EnemyNum", Num=3), Name="Air")],
        "Air": [spawn("Patrol", "Air1"), spawn("Patrol", "Air2"),
                talk("They called for air cover. Patrol craft from the east!"),
                T("State", C("Frame", Frame=1), Name="Air2")],
        "Air2": [T("Achieve", C("AllDefeat")), T("State", C("AllDefeat"), Name="Win")],
        "Win": [ACHIEVE],
    }
    return mission("M02", "Dunes", "MISSION 2", "Desert Storm", "Mission1", standard_end(p))


def mission3():
    carrier_down = C("DefeatEnemy", Name="Carrier")
    carrier_up = C("DefeatEnemy", negate=True, Name="Carrier")
    p = {
        "Root": [spawn("Carrier", "Carrier"), spawn("Heli", "H1"), spawn("Patrol", "P1"), spawn("Patrol", "P2"),
                 talk("A carrier holds the harbour. Its deck launches fighters until it goes down."),
                 T("State", C("Frame", Frame=150), Name="Fight")],
        "Fight": info("SINK THE CARRIER") + [
            T("Achieve", *[C("DefeatEnemy", Name=n) for n in ("H1", "P1", "P2")]),
            T("State", C("Frame", Frame=300), carrier_up, Name="Launch"),
            T("State", carrier_down, Name="Sunk")],
        "Launch": [spawn("Chaser", "Deck", name="F", Dir="Left"), T("State", C("Frame", Frame=1), Name="Fight2")],
        "Fight2": [T("Achieve", *[C("DefeatEnemy", Name=n) for n in ("H1", "P1", "P2")]),
                   T("State", C("Frame", Frame=420), C("EnemyNum", Num=6), carrier_up, Name="Launch"),
                   T("State", carrier_down, Name="Sunk")],
        "Sunk": [ACHIEVE, spawn("Heli", "H2"), spawn("Heli", "H3"), spawn("Patrol", "P3"),
                 talk("The carrier is going down! Clear the sky of what is left."),
                 T("State", C("Frame", Frame=1), Name="Mop")],
        "Mop": [T("Achieve", C("AllDefeat")), T("State", C("AllDefeat"), Name="Win")],
        "Win": [ACHIEVE],
    }
    return mission("M03", "Harbor", "MISSION 3", "Harbour Raid", "Mission2", standard_end(p))


LIMIT = TELOPS["Timer"][1]["Time"]  # the fourth mission's time, in frames


def mission4():
    chasers = ["C%d" % i for i in range(1, 13)]
    not_over = [C("State", negate=True, Name=s) for s in ("Win", "Lose", "TimeUp", "Root")]
    p = {
        "Root": [spawn("Chaser", n) for n in chasers] + [spawn("Heli", n) for n in ("H1", "H2", "H3")] + [
            T("Telop", Data="Timer", Name="Timer"),
            talk("Drones are massing over the city. You have two and a half minutes."),
            T("State", C("Frame", Frame=1), Name="Fight")],
        "Fight": info("DESTROY THEM BEFORE TIME RUNS OUT") + [
            T("Achieve", C("EnemyNum", Num=11)), T("Achieve", C("EnemyNum", Num=6)), T("Achieve", C("EnemyNum", Num=2)),
            T("State", C("AllDefeat"), Name="Win")],
        "Win": [ACHIEVE],
        "TimeUp": [T("FadeBGM", Time=120)] + telop("Failed", "TIME UP") + [T("GameOver", C("Frame", Frame=180))],
    }
    standard_end(p, extra_lose=[T("State", C("TelopEnd", Name="Timer"), *not_over, Name="TimeUp")])
    return mission("M04", "Night", "MISSION 4", "Night Run", "Mission2", p, extra_telops=["Timer"],
                   evaluation=dict(FuelFull=0.4))


def mission5():
    radars = ["R1", "R2", "R3"]
    p = {
        "Root": [spawn("Radar", n) for n in radars] + [spawn("TurretS", "S%d" % i) for i in range(1, 7)]
        + [spawn("PatrolS", "G%d" % i) for i in range(1, 6)] + [
            talk("Three radar posts watch the base. If one spots you, every gun in range wakes up."),
            T("State", C("Frame", Frame=150), Name="Fight")],
        "Fight": info("DESTROY THE RADAR POSTS") + [T("Achieve", C("DefeatEnemy", Name=n)) for n in radars] + [
            T("State", *[C("DefeatEnemy", Name=n) for n in radars], Name="Win")],
        "Win": [T("Achieve", C("AllDefeat"))],
    }
    return mission("M05", "Mountain", "MISSION 5", "Mountain Base", "Mission2", standard_end(p),
                   evaluation=dict(LifeFull=0.7))


def mission6():
    bombers = ["B1", "B2", "B3"]
    p = {
        "Root": [spawn("Bomber", n) for n in bombers] + [spawn("Escort", "S%d" % i) for i in range(1, 5)] + [
            talk("Bombers are inbound for the outpost behind you, with an escort. None may get through."),
            T("State", C("Frame", Frame=1), Name="Fight")],
        "Fight": info("STOP THE BOMBERS") + [T("Achieve", C("DefeatEnemy", Name=n)) for n in bombers] + [
            T("State", *[C("DefeatEnemy", Name=n) for n in bombers], Name="Win")],
        "Win": [T("Achieve", C("AllDefeat"))],
        "Breach": [T("FadeBGM", Time=120)] + telop("Failed", "THE OUTPOST FELL") + [T("GameOver", C("Frame", Frame=180))],
    }
    guard = [C("State", negate=True, Name=s) for s in ("Win", "Lose", "Breach")]
    breaches = [T("State", C("EnemyPoint", Name=n, Point="City", Horizontal=True, Range=160), *guard, Name="Breach")
                for n in bombers]
    standard_end(p, extra_lose=breaches)
    return mission("M06", "Frontier", "MISSION 6", "Bomber Raid", "Mission1", p)


def final():
    p = {
        "Root": [spawn("Patrol", "F1"), spawn("Patrol", "F2"),
                 talk("This is it. The fortress is coming. Break its armour plate, then its core."),
                 T("State", C("Frame", Frame=1), Name="Wait")],
        "Wait": [T("Achieve", C("AllDefeat")), T("State", C("AllDefeat"), C("Frame", Frame=240), Name="Boss"),
                 T("State", C("Frame", Frame=1500), Name="Boss")],
        "Boss": [T("PlayBGM", Path=BGM("Boss"), Vol=0.9), T("Telop", Data="Warning", Name="Warning"),
                 spawn("Fortress", "Boss"), ACHIEVE] + info("DESTROY THE FORTRESS") + [
            T("State", C("Frame", Frame=1), Name="Fight")],
        "Fight": [T("State", C("DefeatEnemy", Name="Boss"), Name="Down")],
        "Down": [ACHIEVE, T("FadeBGM", Time=120), talk("It's going down! Pull away, pilot!"),
                 T("State", C("Frame", Frame=240), Name="Win")],
        "Win": [ACHIEVE],
    }
    return mission("M07", "Citadel", "FINAL MISSION", "The Citadel", "Mission3", standard_end(p, "MISSION COMPLETE"),
                   extra_telops=["Warning"])


# The mission list: code, texts, the missions that must be cleared first.
MISSION_LIST = [
    ("Tutorial", "Training Flight", "Home airfield", "Flight school",
     "Learn to fly, land, shoot and lock on over the home airfield.", []),
    ("M01", "Sky Patrol", "Border skies", "Enemy patrol craft",
     "Patrol craft have crossed the border. Meet them in the open sky and drive them back.", ["Tutorial"]),
    ("M02", "Desert Storm", "Red dunes", "Turrets and tanks",
     "Armour is dug in along the dunes. Missiles and bombs crack their plating.", ["M01"]),
    ("M03", "Harbour Raid", "Eastern harbour", "The carrier",
     "A carrier holds the harbour and launches fighters from its deck. Sink it.", ["M02"]),
    ("M04", "Night Run", "The city at night", "Drone swarm",
     "Drones are massing over the city. Destroy them all before time runs out.", ["M03"]),
    ("M05", "Mountain Base", "Northern range", "Radar posts",
     "Radar posts watch the mountain base. If they spot you, every gun in range wakes.", ["M04"]),
    ("M06", "Bomber Raid", "Frontier outpost", "Bomber group",
     "A bomber group with an escort is bound for the outpost. None may get through.", ["M05"]),
    ("M07", "The Citadel", "High above the range", "The flying fortress",
     "The enemy's flying fortress is coming. Break its armour, then destroy its core.", ["M06"]),
]


def mission_list():
    nodes = []
    for code, name, area, target, detail, conditions in MISSION_LIST:
        check(MISSION(code) in FACTS, "mission list names no mission %s" % code)
        nodes.append(N("Mission", [N("Condition", Name=c) for c in conditions], Path=MISSION(code), CodeName=code,
                       Name=name, Area=area, Target=target, Detail=detail, Last=True if code == "M07" else None))
    register("Data/List/MissionList.ndx", nodes)


def build():
    tutorial()
    mission1()
    mission2()
    mission3()
    mission4()
    mission5()
    mission6()
    final()
    mission_list()
