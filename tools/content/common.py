"""What every content module shares: the output registry, file paths by kind, and checks."""

OUT = {}  # path -> list of top-level nodes
FACTS = {}  # path -> what later modules and checks need to know of the file (bones, animes, ...)


def register(path, nodes, **facts):
    if path in OUT:
        raise ValueError("%s written twice" % path)
    OUT[path] = nodes
    FACTS[path] = facts
    return path


def EFFECT(name):
    return "Data/Effect/%s.ndx" % name


def SPRITE(name):
    return "Data/Sprite/World/%s.ndx" % name


def ATTACK(name):
    return "Data/Attack/%s.ndx" % name


def WEAPON(name):
    return "Data/Weapon/%s.ndx" % name


def EQUIP(name):
    return "Data/Equip/%s.ndx" % name


def UNIT(name):
    return "Data/Unit/%s.ndx" % name


def ENEMY(name):
    return "Data/Enemy/%s.ndx" % name


def MAP(name):
    return "Data/Map/%s.ndx" % name


def MISSION(name):
    return "Data/Mission/%s.ndx" % name


def SE(name):
    return "Data/Se/%s.wav" % name


def BGM(name):
    return "Data/Sound/%s.ogg" % name


FONT16 = "Data/Font/Font16.ndx"
FONT24 = "Data/Font/Font24.ndx"
HUD_MENU = "Data/Menu/Hud.ndx"  # the HUD menu, written with the other menus

# Draw priorities of the world, back to front.
PHASE_BG_FAR = -300
PHASE_BG_MID = -200
PHASE_BG_NEAR = -100
PHASE_GROUND = 0
PHASE_OBJECT = 20
PHASE_ENEMY = 100
PHASE_PLAYER = 110
PHASE_SHOT = 150
PHASE_WATER = 170
PHASE_FX = 200
PHASE_MARKER = 300
PHASE_LIGHT = 900
PHASE_TELOP = 1000


def check(condition, message):
    if not condition:
        raise ValueError(message)
