"""Icons: weapons (64x32, shown in loadout rows), equipment and technologies (48x48), medals, and the placeholders.

The technology icons carry the names the code asks for (Metal, Mech, Chem,
Elec); "Blank" is an empty piece and "Hide" / "HideW" stand for locked items.

Math is used only for fixed layouts (gear teeth, star points), rounded into the SVG text.
"""
import math

from PIL import Image

import palette as P
from sprite import Sprite
from svg import Drawing, outline, render

DARK = (8, 12, 18)


def _steel(d):
    return d.lit(P.STEEL_HI, P.STEEL_LIGHT, P.STEEL_MID, P.STEEL_DARK, "top")


def _brass(d):
    return d.lit(P.PLAYER_HI, P.PLAYER_LIGHT, P.PLAYER_MID, P.PLAYER_DARK, "top")


def _hot(d):
    return d.radial([(0, "#ffffff"), (0.4, P.SHOT_PLAYER), (1, P.SHOT_PLAYER_EDGE, 0.2)])


def _done(d):
    return outline(render(d), DARK)


# --- weapons, 64x32, muzzle at the left like the craft

def vulcan():
    d = Drawing(64, 32)
    for i, y in enumerate((11, 16, 21)):
        d.rect(26, y - 2, 30, 4, _steel(d), P.STEEL_LINE, 0.8, rx=1)
    d.rect(50, 7, 12, 18, _brass(d), P.PLAYER_LINE, 1.0, rx=2)
    d.rect(24, 8, 4, 16, P.STEEL_DARK, P.STEEL_LINE, 0.8, rx=1)
    for x in (4, 13):
        d.rect(x, 14, 8, 4, _hot(d), rx=2)
    return _done(d)


def cannon():
    d = Drawing(64, 32)
    d.rect(22, 11, 32, 10, _steel(d), P.STEEL_LINE, 1.0, rx=2)
    d.rect(18, 9, 7, 14, _steel(d), P.STEEL_LINE, 1.0, rx=2)
    d.rect(50, 6, 12, 20, _brass(d), P.PLAYER_LINE, 1.0, rx=3)
    d.circle(8, 16, 6, _hot(d))
    return _done(d)


def spread():
    d = Drawing(64, 32)
    d.path("M40 10 L60 12 L60 20 L40 22 Z", _brass(d), P.PLAYER_LINE, 1.0)
    d.path("M30 12 L40 10 L40 22 L30 20 Z", _steel(d), P.STEEL_LINE, 1.0)
    for x, y in ((18, 16), (8, 16), (19, 8), (9, 3), (19, 24), (9, 29)):
        d.circle(x, y, 3, d.radial([(0, "#ffffff"), (0.45, P.PELLET), (1, P.PELLET_EDGE, 0.3)]))
    return _done(d)


def laser():
    d = Drawing(64, 32)
    d.rect(2, 13, 44, 6, d.linear([(0, P.BEAM_EDGE, 0.2), (0.5, P.BEAM), (1, P.BEAM_CORE)], 0, 0, 1, 0), rx=3)
    d.rect(2, 15, 44, 2, "#ffffff", rx=1)
    d.path("M44 8 L60 10 L60 22 L44 24 Z", _steel(d), P.STEEL_LINE, 1.0)
    d.circle(46, 16, 4, d.radial([(0, "#ffffff"), (0.5, P.BEAM), (1, P.BEAM_EDGE)]), P.STEEL_LINE, 0.8)
    return _done(d)


def railgun():
    d = Drawing(64, 32)
    d.rect(20, 9, 40, 3, _steel(d), P.STEEL_LINE, 0.8)
    d.rect(20, 20, 40, 3, _steel(d), P.STEEL_LINE, 0.8)
    d.rect(48, 7, 12, 18, _brass(d), P.PLAYER_LINE, 1.0, rx=2)
    for x in (8, 16, 24):
        d.ellipse(x, 16, 2, 6, None, P.BEAM, 1.2, 0.8)
    d.poly([(2, 16), (8, 14), (44, 15), (44, 17), (8, 18)], "#ffffff")
    return _done(d)


def _missile_shape(d, x, y, length, colour):
    d.poly([(x + length - 6, y), (x + length - 1, y - 4), (x + length + 1, y - 4), (x + length, y)], P.STEEL_DARK,
           P.STEEL_LINE, 0.6)
    d.poly([(x + length - 6, y), (x + length - 1, y + 4), (x + length + 1, y + 4), (x + length, y)], P.STEEL_DARK,
           P.STEEL_LINE, 0.6)
    d.path("M%s %s Q%s %s %s %s L%s %s L%s %s L%s %s Q%s %s %s %s Z" % (
        x, y, x + 1.5, y - 2.6, x + 5, y - 2.6, x + length, y - 2.6, x + length, y + 2.6, x + 5, y + 2.6,
        x + 1.5, y + 2.6, x, y), colour, P.STEEL_LINE, 0.8)
    d.path("M%s %s Q%s %s %s %s L%s %s L%s %s Q%s %s %s %s Z" % (
        x, y, x + 1.5, y - 2.6, x + 5, y - 2.6, x + 6, y - 2.6, x + 6, y + 2.6, x + 1.5, y + 2.6, x, y),
        P.ENEMY_LIGHT, P.STEEL_LINE, 0.6)


def missile():
    d = Drawing(64, 32)
    d.path("M54 16 Q60 16 63 14", None, P.CLOUD_LIGHT, 3, 0.5)
    _missile_shape(d, 6, 16, 46, _steel(d))
    return _done(d)


def homing():
    d = Drawing(64, 32)
    d.path("M60 28 Q40 28 30 18", None, P.UI_ACCENT, 1.6, 0.9, extra='stroke-dasharray="3 3"')
    _missile_shape(d, 16, 14, 26, _steel(d))
    for path in ("M2 4 L2 2 L6 2", "M10 2 L14 2 L14 4", "M2 10 L2 12 L6 12", "M10 12 L14 12 L14 10"):
        d.path(path, None, P.UI_DANGER, 1.6)
    return _done(d)


def rocket():
    d = Drawing(64, 32)
    d.rect(34, 5, 26, 22, _brass(d), P.PLAYER_LINE, 1.0, rx=3)
    for y in (10, 16, 22):
        d.circle(36, y, 2.6, P.STEEL_LINE)
        _missile_shape(d, 6 + (y % 4) * 2, y, 24, _steel(d))
    return _done(d)


def bomb():
    d = Drawing(64, 32)
    d.path("M20 4 L20 12", None, P.UI_ACCENT, 1.2, 0.6, extra='stroke-dasharray="2 2"')
    d.path("M44 4 L44 12", None, P.UI_ACCENT, 1.2, 0.6, extra='stroke-dasharray="2 2"')
    for cx in (20, 44):
        d.poly([(cx - 5, 26), (cx - 7, 30), (cx + 7, 30), (cx + 5, 26)], P.STEEL_DARK, P.STEEL_LINE, 0.7)
        d.ellipse(cx, 20, 7, 9, d.lit(P.GUN_HI, P.GUN_LIGHT, P.GUN_MID, P.GUN_DARK), P.GUN_LINE, 1.0)
        d.rect(cx - 7, 19, 14, 2, P.HAZARD)
    return _done(d)


def napalm():
    d = Drawing(64, 32)
    d.path("M4 26 Q10 6 22 14 Q26 4 34 12 Q40 6 44 18 Q50 24 46 28 Z",
           d.linear([(0, "#fff2c0"), (0.4, P.THRUST_HOT), (0.8, P.THRUST_WARM), (1, P.THRUST_COOL)], 0, 0, 0, 1),
           P.THRUST_COOL, 1.0)
    d.rect(42, 16, 18, 12, d.lit(P.FUEL_HI, P.FUEL, P.FUEL, P.FUEL_DARK, "top"), P.FUEL_DARK, 1.0, rx=3)
    d.rect(46, 19, 10, 5, P.HAZARD, None, rx=1)
    return _done(d)


def flak():
    d = Drawing(64, 32)
    d.rect(44, 11, 16, 10, _brass(d), P.PLAYER_LINE, 1.0, rx=2)
    d.rect(30, 13, 16, 6, _steel(d), P.STEEL_LINE, 0.8, rx=1)
    cx, cy = 14, 16
    d.poly([(cx, cy - 13), (cx + 3, cy - 3), (cx + 13, cy), (cx + 3, cy + 3), (cx, cy + 13), (cx - 3, cy + 3),
            (cx - 13, cy), (cx - 3, cy - 3)], d.radial([(0, "#ffffff"), (0.4, P.THRUST_HOT), (1, P.THRUST_WARM)]),
           P.THRUST_COOL, 0.8)
    return _done(d)


WEAPONS = [
    ("IcVulcan", vulcan, "vulcan (rapid bullets)"),
    ("IcCannon", cannon, "cannon (heavy shell)"),
    ("IcSpread", spread, "spread gun (fan of pellets)"),
    ("IcLaser", laser, "laser (beam)"),
    ("IcRail", railgun, "rail gun (piercing slug)"),
    ("IcMissil", missile, "missile"),
    ("IcHoming", homing, "homing missile (locks on)"),
    ("IcRocket", rocket, "rocket pod (salvo)"),
    ("IcBomb", bomb, "bombs (fall)"),
    ("IcNapalm", napalm, "napalm (burns the ground)"),
    ("IcFlak", flak, "flak (bursting shells)"),
]


# --- equipment, 48x48

def armor():
    d = Drawing(48, 48)
    d.path("M24 4 L42 10 Q42 32 24 44 Q6 32 6 10 Z", _steel(d), P.STEEL_LINE, 1.4)
    d.path("M24 9 L37 13.5 Q37 30 24 39 Z", P.STEEL_DARK, None, opacity=0.5)
    d.path("M10 12 L24 7", None, "#ffffff", 1.4, 0.8)
    return _done(d)


def fuel():
    d = Drawing(48, 48)
    d.path("M10 14 L18 6 L38 6 L38 42 L10 42 Z", d.lit(P.FUEL_HI, P.FUEL, P.FUEL, P.FUEL_DARK), P.FUEL_DARK, 1.4)
    d.rect(26, 2, 8, 6, _steel(d), P.STEEL_LINE, 1.0, rx=1)
    d.path("M24 18 Q31 28 31 32 Q31 39 24 39 Q17 39 17 32 Q17 28 24 18 Z", P.HAZARD, P.FUEL_DARK, 1.2)
    d.line([(13, 15), (19, 9)], "#ffd0c0", 1.2, 0.8)
    return _done(d)


def boost():
    d = Drawing(48, 48)
    d.rect(22, 14, 22, 20, _steel(d), P.STEEL_LINE, 1.2, rx=3)
    d.path("M22 16 L4 24 L22 32 Z", d.linear([(0, "#ffffff"), (0.3, P.THRUST_HOT), (1, P.THRUST_WARM, 0.3)], 1, 0, 0, 0))
    d.rect(38, 10, 6, 28, _brass(d), P.PLAYER_LINE, 1.0, rx=2)
    return _done(d)


def radar_icon():
    d = Drawing(48, 48)
    d.circle(24, 24, 20, d.radial([(0, P.UI_ACCENT_DARK), (1, P.UI_PANEL)]), P.UI_ACCENT, 1.6)
    d.circle(24, 24, 12, None, P.UI_ACCENT_MID, 1.0)
    d.path("M24 24 L24 4 A20 20 0 0 1 41 14 Z", P.UI_ACCENT, None, opacity=0.45)
    d.circle(32, 16, 2.5, P.UI_DANGER)
    d.circle(16, 30, 2, P.UI_WARN)
    return _done(d)


def repair():
    d = Drawing(48, 48)
    d.path("M30 6 Q40 4 43 13 L36 16 L33 13 L31 18 L34 21 L41 18 Q40 28 30 27 L14 43 Q8 45 5 42 Q3 38 6 35 L22 19 "
           "Q20 9 30 6 Z", _steel(d), P.STEEL_LINE, 1.3)
    d.circle(9.5, 38.5, 2, P.STEEL_DARK)
    return _done(d)


def cooler():
    d = Drawing(48, 48)
    for i in range(5):
        d.rect(8 + i * 7, 8, 4, 32, d.lit("#e8fbff", P.GLASS_LIGHT, P.GLASS_MID, P.GLASS_DARK, "top"), P.GLASS_DARK,
               0.8, rx=1)
    d.rect(5, 36, 38, 7, _steel(d), P.STEEL_LINE, 1.0, rx=1.5)
    return _done(d)


def ammo():
    d = Drawing(48, 48)
    d.rect(6, 22, 36, 20, d.lit(P.MOSS_HI, P.MOSS, P.MOSS, "#3a4628"), "#2a3320", 1.2, rx=2)
    for x in (12, 20, 28, 36):
        d.rect(x - 3, 8, 6, 16, _brass(d), P.PLAYER_LINE, 0.8, rx=1)
        d.path("M%s 10 Q%s 3 %s 10" % (x - 3, x, x + 3), d.lit(P.STEEL_HI, P.STEEL_LIGHT, P.STEEL_MID,
                                                                 P.STEEL_DARK), P.STEEL_LINE, 0.8)
    d.rect(14, 28, 20, 6, P.HAZARD, None, rx=1, opacity=0.9)
    return _done(d)


def lock_icon():
    d = Drawing(48, 48)
    for path in ("M5 15 L5 5 L15 5", "M33 5 L43 5 L43 15", "M5 33 L5 43 L15 43", "M33 43 L43 43 L43 33"):
        d.path(path, None, P.UI_DANGER, 3)
    d.circle(24, 24, 9, None, P.UI_ACCENT, 2)
    d.circle(24, 24, 3, P.UI_ACCENT)
    return _done(d)


EQUIPMENT = [
    ("IcArmor", armor, "armour plating"),
    ("IcFuel", fuel, "extra fuel tank"),
    ("IcBoost", boost, "booster engine"),
    ("IcRadar", radar_icon, "long-range radar"),
    ("IcRepair", repair, "repair kit"),
    ("IcCool", cooler, "heat sink"),
    ("IcAmmo", ammo, "ammunition rack"),
    ("IcLock", lock_icon, "lock-on module"),
]


# --- technologies, 48x48

def metal():
    d = Drawing(48, 48)
    d.path("M6 34 L14 22 L42 22 L34 34 Z", d.lit(P.STEEL_HI, P.STEEL_LIGHT, P.STEEL_MID, P.STEEL_DARK), P.STEEL_LINE,
           1.2)
    d.path("M10 24 L18 12 L40 12 L32 24 Z", d.lit("#ffffff", P.STEEL_HI, P.STEEL_LIGHT, P.STEEL_MID), P.STEEL_LINE,
           1.2)
    d.path("M6 34 L34 34 L34 40 L6 40 Z", P.STEEL_DARK, P.STEEL_LINE, 1.2)
    d.path("M34 34 L42 22 L42 28 L34 40 Z", P.STEEL_MID, P.STEEL_LINE, 1.2)
    return _done(d)


def mech():
    d = Drawing(48, 48)
    teeth = []
    for i in range(16):
        a = i * math.pi / 8
        r = 20 if i % 2 == 0 else 15
        teeth.append((24 + r * math.cos(a - 0.12), 24 + r * math.sin(a - 0.12)))
        teeth.append((24 + r * math.cos(a + 0.12), 24 + r * math.sin(a + 0.12)))
    d.poly([(round(x, 2), round(y, 2)) for x, y in teeth], _brass(d), P.PLAYER_LINE, 1.2)
    d.circle(24, 24, 6, P.PLAYER_DEEP, P.PLAYER_LINE, 1.0)
    d.circle(24, 24, 11, None, P.PLAYER_DARK, 1.0, 0.8)
    return _done(d)


def chem():
    d = Drawing(48, 48)
    d.path("M19 4 L29 4 L29 18 L41 38 Q43 44 37 44 L11 44 Q5 44 7 38 L19 18 Z", "#d8f4ff", P.STEEL_LINE, 1.2,
           opacity=0.9)
    d.path("M13 30 L35 30 L40 39 Q41 42 37 42 L11 42 Q7 42 8 39 Z",
           d.linear([(0, "#d8ffb0"), (0.5, P.PELLET), (1, P.PELLET_EDGE)], 0, 0, 0, 1))
    d.circle(20, 36, 2, "#ffffff", None, opacity=0.8)
    d.circle(28, 33, 1.4, "#ffffff", None, opacity=0.8)
    d.rect(17, 2, 14, 4, _steel(d), P.STEEL_LINE, 1.0, rx=1)
    return _done(d)


def elec():
    d = Drawing(48, 48)
    d.poly([(28, 2), (10, 27), (22, 27), (17, 46), (38, 18), (26, 18), (32, 2)],
           d.linear([(0, "#ffffff"), (0.35, "#fff27a"), (1, P.MEDAL)], 0, 0, 0.4, 1), P.MEDAL_DARK, 1.4)
    return outline(render(d), DARK)


TECHNOLOGIES = [
    ("Metal", metal, "technology Metal"),
    ("Mech", mech, "technology Mech"),
    ("Chem", chem, "technology Chem"),
    ("Elec", elec, "technology Elec"),
]


def medal(size, hi, mid, dark, ribbon):
    d = Drawing(size, size)
    s = size / 32.0
    d.poly([(10 * s, 1 * s), (16 * s, 12 * s), (22 * s, 1 * s), (26 * s, 1 * s), (19 * s, 16 * s), (13 * s, 16 * s),
            (6 * s, 1 * s)], ribbon, P.UI_PANEL, 0.8 * s)
    d.circle(16 * s, 21 * s, 9.5 * s, d.radial([(0, hi), (0.5, mid), (1, dark)], 0.38, 0.35, 0.7), dark, 1.0 * s)
    star = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = (6.2 if i % 2 == 0 else 2.6) * s
        star.append((round(16 * s + r * math.cos(a), 2), round(21 * s + r * math.sin(a), 2)))
    d.poly(star, hi, dark, 0.6 * s)
    return outline(render(d), DARK)


def hide(width, height):
    d = Drawing(width, height)
    d.rect(2, 2, width - 4, height - 4, P.UI_PANEL, P.UI_PANEL_EDGE, 1.4, rx=4)
    d.text(width / 2, height / 2 + height * 0.22, "?", height * 0.62, P.UI_PANEL_EDGE)
    return render(d)


def sprites():
    out = []
    for group in (WEAPONS, EQUIPMENT, TECHNOLOGIES):
        for name, fn, desc in group:
            image = fn()
            out.append(Sprite(name, image, "icon: %s (%dx%d)" % (desc, image.width, image.height)))
    out.append(Sprite("Medal", medal(32, P.MEDAL_HI, P.MEDAL, P.MEDAL_DARK, P.UI_ACCENT_MID), "medal (32x32)"))
    out.append(Sprite("MedalS", medal(32, P.SILVER_HI, P.SILVER, P.SILVER_DARK, P.UI_ACCENT_DARK),
                      "silver medal (32x32)"))
    out.append(Sprite("MedalL", medal(64, P.MEDAL_HI, P.MEDAL, P.MEDAL_DARK, P.UI_ACCENT_MID), "medal, large (64x64)"))
    out.append(Sprite("Hide", hide(48, 48), "locked item (48x48)"))
    out.append(Sprite("HideW", hide(64, 32), "locked weapon (64x32)"))
    out.append(Sprite("Blank", Image.new("RGBA", (8, 8), (255, 255, 255, 0)), "empty piece (8x8, clear)"))
    return out
