"""Enemy craft, ground units and the boss, in red-orange with gunmetal, all facing left.

Each kind is one sprite (or a body and its separate moving parts: barrels,
rotors). Barrels point left like the rest of the art; their pivot is the axle
they turn on and their "Muzzle" point the end that fires. The boss is a set of
parts with offsets from its origin (the hull's middle).
"""
from PIL import Image

import palette as P
from sprite import Sprite
from svg import Drawing, outline, render

LINE = P.rgb(P.ENEMY_LINE)


def red(d, angle="top"):
    return d.lit(P.ENEMY_HI, P.ENEMY_LIGHT, P.ENEMY_MID, P.ENEMY_DARK, angle)


def red_dark(d, angle="top"):
    return d.lit(P.ENEMY_LIGHT, P.ENEMY_MID, P.ENEMY_DARK, P.ENEMY_DEEP, angle)


def gun(d, angle="top"):
    return d.lit(P.GUN_HI, P.GUN_LIGHT, P.GUN_MID, P.GUN_DARK, angle)


def eye(d, cx=0.4, cy=0.4):
    return d.radial([(0, P.EYE_HI), (0.45, P.EYE), (1, P.EYE_DARK)], cx, cy, 0.65)


def glow(d, colour=P.THRUST_HOT):
    return d.radial([(0, "#ffffff", 1), (0.35, colour, 0.9), (1, colour, 0)])


def finish(d):
    return outline(render(d), LINE)


def patrol():
    d = Drawing(56, 28)
    d.poly([(33, 9), (41, 1.5), (48, 1.5), (46, 10)], red_dark(d, "tl"), P.ENEMY_LINE, 0.9)
    d.poly([(17, 18), (35, 18), (46, 26.5), (39, 27)], red_dark(d, "tl"), P.ENEMY_LINE, 0.9)
    d.rect(44, 10.5, 9.5, 9, gun(d), P.GUN_LINE, 0.8, rx=2)
    d.ellipse(54, 15, 1.4, 3, glow(d))
    d.path("M1.5 15.5 L13 9.5 Q24 7 34 7.5 L45 9 Q50 10.5 50.5 14 L50.5 17 Q49 20 44 21 L14 21.5 Z", red(d),
           P.ENEMY_LINE, 1.0)
    d.path("M4 14.6 L13.5 10.3 Q24 8 34 8.4 L44 9.8", None, P.ENEMY_HI, 1.0, 0.9)
    d.line([(27, 8), (27, 21)], P.ENEMY_DARK, 0.6, 0.9)
    d.line([(38, 8.2), (38, 21)], P.ENEMY_DARK, 0.6, 0.9)
    d.path("M8 14 L19 10.6 L24 10.6 L24 13 L10 15.2 Z", eye(d), P.ENEMY_LINE, 0.6)
    d.rect(29, 16, 7, 2.4, gun(d), P.GUN_LINE, 0.5, rx=1)
    return Sprite("Patrol", finish(d), "patrol craft (56x28)", points={"Muzzle": (2.0, 15.5)})


def chaser():
    d = Drawing(48, 40)
    d.poly([(20, 11), (33, 1.5), (43, 2.5), (35, 13)], red_dark(d, "tl"), P.ENEMY_LINE, 0.9)
    d.poly([(20, 29), (33, 38.5), (43, 37.5), (35, 27)], red_dark(d, "tl"), P.ENEMY_LINE, 0.9)
    d.rect(37, 15.5, 8.5, 9, gun(d), P.GUN_LINE, 0.8, rx=2)
    d.ellipse(46, 20, 1.5, 3.2, glow(d))
    d.poly([(2, 15.5), (14, 13), (15, 17.5)], gun(d), P.GUN_LINE, 0.8)
    d.poly([(2, 24.5), (14, 27), (15, 22.5)], gun(d), P.GUN_LINE, 0.8)
    d.ellipse(25, 20, 15, 11.5, red(d, "tl"), P.ENEMY_LINE, 1.0)
    d.path("M14 14 Q20 9.2 30 9.6", None, P.ENEMY_HI, 1.2, 0.9)
    d.path("M28 10 Q33 20 28 30", None, P.ENEMY_DARK, 0.7, 0.9)
    d.circle(18, 20, 5.5, P.ENEMY_DEEP, P.ENEMY_LINE, 0.8)
    d.circle(17.5, 20, 4.2, eye(d), None)
    d.circle(16.2, 18.6, 1.2, "#ffffff", None, opacity=0.9)
    return Sprite("Chaser", finish(d), "chaser drone (48x40)", points={"Muzzle": (3.0, 20.0)})


def turret():
    d = Drawing(64, 36)
    d.poly([(2, 35), (8, 25.5), (56, 25.5), (62, 35)], gun(d), P.GUN_LINE, 1.0)
    d.line([(9, 27), (55, 27)], P.GUN_HI, 0.8, 0.8)
    for x in (14, 24, 40, 50):
        d.circle(x, 31, 1.3, P.GUN_DARK, P.GUN_LINE, 0.5)
    d.path("M12 25.5 A20 17 0 0 1 52 25.5 Z", red(d, "tl"), P.ENEMY_LINE, 1.0)
    d.path("M16 20 A17 14 0 0 1 38 10", None, P.ENEMY_HI, 1.2, 0.85)
    d.line([(13, 22), (51, 22)], P.ENEMY_DARK, 0.7, 0.9)
    d.circle(32, 17, 5.5, gun(d), P.GUN_LINE, 0.8)
    d.circle(22, 15, 1.8, eye(d), P.ENEMY_LINE, 0.5)
    base = Sprite("Turret", finish(d), "ground turret base (64x36), stands on its bottom edge; barrel axle at Gun",
                  pivot=(32.0, 35.0), points={"Gun": (32.0, 17.0)})
    g = Drawing(40, 10)
    g.rect(4, 3, 30, 4, gun(g), P.GUN_LINE, 0.8, rx=0.8)
    g.line([(6, 3.9), (32, 3.9)], P.GUN_HI, 0.7, 0.8)
    g.rect(0.8, 2, 7, 6, gun(g), P.GUN_LINE, 0.8, rx=1)
    g.rect(30, 0.8, 9, 8.4, red(g), P.ENEMY_LINE, 0.8, rx=2)
    barrel = Sprite("TurGun", finish(g), "turret barrel (40x10), pointing left; pivot = its axle",
                    pivot=(35.0, 5.0), points={"Muzzle": (0.5, 5.0)})
    return [base, barrel]


def bomber():
    d = Drawing(96, 44)
    d.poly([(68, 11), (79, 1.5), (90, 1.5), (88, 12)], red_dark(d, "tl"), P.ENEMY_LINE, 1.0)
    for cx in (40, 66):
        d.ellipse(cx, 35.5, 12.5, 5, gun(d), P.GUN_LINE, 0.9)
        d.line([(cx - 9, 33.2), (cx + 8, 33.2)], P.GUN_HI, 0.8, 0.8)
        d.ellipse(cx + 12.5, 35.5, 1.3, 3, glow(d))
    d.path("M3 22 Q10 12 30 10 L78 10 Q90 11 93 18 L93 26 Q88 31 76 32 L26 32 Q9 31 3 22 Z", red(d), P.ENEMY_LINE,
           1.1)
    d.path("M6 20 Q12 13 30 11.2 L78 11.2 Q88 12 91 17", None, P.ENEMY_HI, 1.2, 0.85)
    d.path("M8 26 Q16 30.5 27 30.8 L76 30.8 Q86 30 91 26", None, P.ENEMY_DEEP, 1.2, 0.7)
    for x in (34, 52, 70, 84):
        d.line([(x, 10.5), (x, 31.5)], P.ENEMY_DARK, 0.6, 0.9)
    d.path("M11 16 Q17 11.2 29 11 L31 16.5 Z", eye(d, 0.3, 0.3), P.ENEMY_LINE, 0.7)
    d.line([(20, 11.4), (21, 16.3)], P.ENEMY_DARK, 0.7, 0.9)
    d.rect(44, 25, 20, 6, P.GUN_LINE, P.ENEMY_LINE, 0.7, rx=1)
    for x in range(45, 63, 4):
        d.poly([(x, 25.5), (x + 2, 25.5), (x + 1, 30.5), (x - 1, 30.5)], P.HAZARD, None, opacity=0.8)
    d.poly([(30, 20), (58, 20), (72, 26), (44, 26)], red_dark(d, "tl"), P.ENEMY_LINE, 0.8)
    return Sprite("Bomber", finish(d), "heavy bomber (96x44); bombs leave from Bomb",
                  points={"Bomb": (54.0, 31.0), "Muzzle": (3.0, 22.0)})


def carrier():
    d = Drawing(96, 56)
    d.rect(66, 2.5, 26, 9, gun(d), P.GUN_LINE, 0.9, rx=3)
    d.ellipse(92.5, 7, 1.4, 3, glow(d))
    d.line([(30, 8), (26, 1)], P.GUN_LIGHT, 1.0)
    d.circle(26, 1.5, 1.2, P.EYE, None)
    d.path("M4 27 Q6 10 24 8 L80 8 Q92 10 93 24 L93 38 Q90 46 78 47 L20 47 Q6 45 4 35 Z", red(d), P.ENEMY_LINE,
           1.1)
    d.path("M7 24 Q9 11.5 24 9.4 L80 9.4 Q89 10.5 91 20", None, P.ENEMY_HI, 1.3, 0.85)
    d.rect(8, 30, 84, 6, gun(d), P.GUN_LINE, 0.8)
    d.line([(9, 31), (91, 31)], P.GUN_HI, 0.7, 0.7)
    for x in range(16, 90, 9):
        d.rect(x, 17, 5, 3.4, eye(d), P.ENEMY_LINE, 0.5, rx=1)
    d.path("M34 47 L36 40 L64 40 L66 47 Z", P.GUN_LINE, P.ENEMY_LINE, 0.8)
    d.rect(38, 41.5, 24, 4, d.linear([(0, P.THRUST_HOT, 0.9), (1, P.THRUST_COOL, 0.5)], 0, 0, 0, 1))
    d.path("M6 36 Q10 45 20 46.4 L33 46.4", None, P.ENEMY_DEEP, 1.2, 0.7)
    d.ellipse(48, 52, 20, 3.4, gun(d), P.GUN_LINE, 0.8)
    return Sprite("Carrier", finish(d), "carrier (96x56); launches small craft from Hatch",
                  points={"Hatch": (50.0, 47.0)})


def heli():
    d = Drawing(80, 40)
    d.rect(28, 6, 4, 6, gun(d), P.GUN_LINE, 0.7)
    for x in (18, 36):
        d.line([(x, 32), (x - 2, 36.5)], P.GUN_DARK, 1.4)
    d.line([(10, 36.8), (44, 36.8)], P.GUN_LIGHT, 1.8)
    d.path("M4 22 Q6 12 20 11 L40 11 Q48 12 50 18 L76 19.5 L76 23 L50 26 Q44 32 26 32 L14 32 Q5 30 4 22 Z", red(d),
           P.ENEMY_LINE, 1.0)
    d.path("M6 19 Q9 12.6 20 12 L40 12", None, P.ENEMY_HI, 1.1, 0.9)
    d.poly([(68, 19.5), (73, 8), (78, 8), (77, 23)], red_dark(d, "tl"), P.ENEMY_LINE, 0.9)
    d.path("M7 20 Q9 14 18 13 L22 13 L22 21 Z", eye(d, 0.3, 0.3), P.ENEMY_LINE, 0.7)
    d.line([(34, 11.5), (34, 31)], P.ENEMY_DARK, 0.6, 0.9)
    d.rect(10, 27, 14, 3.6, gun(d), P.GUN_LINE, 0.7, rx=1)
    body = Sprite("Heli", finish(d), "gunship helicopter body (80x40); rotor on Rotor, tail rotor on TailRot",
                  points={"Rotor": (30.0, 6.0), "TailRot": (74.0, 14.0), "Muzzle": (10.0, 28.8)})
    r = Drawing(80, 6)
    r.ellipse(40, 3, 39, 2.2, r.linear([(0, P.GUN_MID, 0), (0.2, P.GUN_LIGHT, 0.55), (0.5, P.GUN_HI, 0.7),
                                        (0.8, P.GUN_LIGHT, 0.55), (1, P.GUN_MID, 0)], 0, 0, 1, 0))
    r.rect(36, 1.5, 8, 3, P.GUN_DARK, P.GUN_LINE, 0.6, rx=1)
    rotor = Sprite("Rotor", render(r), "main rotor in motion (80x6, translucent); squash its x scale to spin it")
    t = Drawing(14, 14)
    t.circle(7, 7, 6.4, t.radial([(0, P.GUN_HI, 0.6), (0.7, P.GUN_LIGHT, 0.35), (1, P.GUN_MID, 0)]))
    t.circle(7, 7, 1.6, P.GUN_DARK, P.GUN_LINE, 0.5)
    tail = Sprite("TailRot", render(t), "tail rotor disc (14x14, translucent)")
    return [body, rotor, tail]


def tank():
    d = Drawing(64, 36)
    d.rect(3, 24, 58, 10.5, gun(d), P.GUN_LINE, 1.0, rx=5)
    for x in (10, 20, 30, 40, 50):
        d.circle(x + 2, 29.3, 3.6, d.radial([(0, P.GUN_HI), (1, P.GUN_DARK)], 0.35, 0.35, 0.7), P.GUN_LINE, 0.7)
    d.poly([(5, 24.5), (12, 16), (54, 16), (60, 24.5)], red(d), P.ENEMY_LINE, 1.0)
    d.line([(13, 17.2), (53, 17.2)], P.ENEMY_HI, 1.0, 0.9)
    d.path("M20 16 L24 9 Q34 7 44 9 L48 16 Z", red(d, "tl"), P.ENEMY_LINE, 1.0)
    d.line([(25, 10), (43, 9.6)], P.ENEMY_HI, 1.0, 0.85)
    d.circle(40, 12.5, 1.6, eye(d), P.ENEMY_LINE, 0.5)
    body = Sprite("Tank", finish(d), "tank hull (64x36), stands on its bottom edge; barrel axle at Gun",
                  pivot=(32.0, 35.0), points={"Gun": (27.0, 12.5)})
    g = Drawing(36, 8)
    g.rect(2, 2.4, 30, 3.2, gun(g), P.GUN_LINE, 0.8, rx=0.8)
    g.rect(0.8, 1.4, 5, 5.2, gun(g), P.GUN_LINE, 0.8, rx=1)
    g.rect(28, 1, 7, 6, gun(g), P.GUN_LINE, 0.7, rx=1.5)
    barrel = Sprite("TankGun", finish(g), "tank barrel (36x8), pointing left; pivot = its axle",
                    pivot=(31.0, 4.0), points={"Muzzle": (0.5, 4.0)})
    return [body, barrel]


# --- the boss: a flying fortress in parts

BOSS_SIZE = (300, 180)
BOSS_ORIGIN = (150.0, 90.0)


def _boss_hull():
    d = Drawing(244, 112)
    d.path("M196 24 L214 2 L232 2 L228 34 Z", red_dark(d, "tl"), P.ENEMY_LINE, 1.2)
    d.line([(216, 4.5), (229, 4.5)], P.ENEMY_HI, 1.0, 0.8)
    d.path("M150 98 L176 98 L190 111 L170 111 Z", red_dark(d, "tl"), P.ENEMY_LINE, 1.1)
    d.path("M118 24 L124 6 L162 4 L172 22 Z", red_dark(d, "tl"), P.ENEMY_LINE, 1.2)
    for x in range(130, 166, 8):
        d.rect(x, 10, 5, 3.5, eye(d), P.ENEMY_LINE, 0.5, rx=1)
    d.line([(150, 4), (150, 0.5)], P.GUN_LIGHT, 1.2)
    d.path("M6 62 Q14 36 48 28 L120 20 L190 22 Q226 26 234 48 L236 78 Q228 96 196 100 L60 100 Q18 94 6 62 Z",
           red(d), P.ENEMY_LINE, 1.4)
    d.path("M10 58 Q20 38 48 30.4 L120 22.4 L190 24.4 Q220 28 230 46", None, P.ENEMY_HI, 1.6, 0.85)
    d.path("M12 72 Q24 92 60 97.6 L196 97.6 Q224 94 233 78", None, P.ENEMY_DEEP, 1.8, 0.7)
    d.path("M20 66 L232 66 L234 80 L24 80 Z", gun(d), P.GUN_LINE, 1.0)
    d.line([(22, 67.5), (232, 67.5)], P.GUN_HI, 0.9, 0.8)
    for x in range(36, 230, 14):
        d.circle(x, 73.5, 1.6, P.GUN_DARK, P.GUN_LINE, 0.6)
    for x in (70, 120, 170, 210):
        d.line([(x, 24), (x, 66)], P.ENEMY_DARK, 0.8, 0.9)
        d.line([(x, 80), (x, 99)], P.ENEMY_DARK, 0.8, 0.9)
    for x in range(134, 206, 9):
        d.rect(x, 40, 5, 3.4, eye(d), P.ENEMY_LINE, 0.5, rx=1)
    d.path("M40 50 L66 46 L66 58 L36 60 Z", red_dark(d, "tl"), P.ENEMY_LINE, 0.9)
    d.line([(42, 51.5), (64, 48)], P.ENEMY_HI, 0.9, 0.8)
    d.circle(100, 52, 19, P.GUN_LINE, P.ENEMY_LINE, 1.0)
    d.circle(100, 52, 16.5, gun(d, "tl"), P.GUN_LINE, 0.8)
    d.circle(100, 52, 12, P.ENEMY_DEEP, None)
    return finish(d), (122.0, 56.0)


def _boss_core():
    d = Drawing(28, 28)
    d.circle(14, 14, 13.5, d.radial([(0, P.CORE_HI), (0.3, P.CORE), (0.85, P.CORE_DARK), (1, P.CORE_DARK, 0.6)],
                                    0.42, 0.42, 0.6))
    d.circle(10.5, 10, 3, "#ffffff", None, opacity=0.8)
    return render(d), (14.0, 14.0)


def _boss_armor():
    d = Drawing(40, 76)
    d.path("M38 2 Q10 8 3 38 Q10 68 38 74 L30 60 Q20 38 30 16 Z", red_dark(d, "tl"), P.ENEMY_LINE, 1.2)
    d.path("M34 5 Q12 12 6 36", None, P.ENEMY_HI, 1.4, 0.85)
    for y in (20, 38, 56):
        d.circle(14 if y == 38 else 17, y, 1.8, P.GUN_LIGHT, P.GUN_LINE, 0.6)
    return finish(d), (34.0, 38.0)


def _boss_turret():
    d = Drawing(36, 22)
    d.path("M2 21 L6 9 Q18 1 30 9 L34 21 Z", red(d, "tl"), P.ENEMY_LINE, 1.0)
    d.path("M7 10 Q17 3.5 27 8", None, P.ENEMY_HI, 1.0, 0.85)
    d.circle(18, 12, 4, gun(d), P.GUN_LINE, 0.8)
    return finish(d), (18.0, 21.0)


def _boss_gun():
    d = Drawing(44, 10)
    d.rect(3, 2.5, 34, 5, gun(d), P.GUN_LINE, 0.8, rx=1)
    d.line([(5, 3.6), (35, 3.6)], P.GUN_HI, 0.7, 0.8)
    d.rect(0.8, 1.5, 6, 7, gun(d), P.GUN_LINE, 0.8, rx=1)
    d.rect(34, 0.8, 9, 8.4, red_dark(d), P.ENEMY_LINE, 0.8, rx=2)
    return finish(d), (38.0, 5.0)


def _boss_cannon():
    d = Drawing(100, 24)
    d.rect(4, 6, 76, 12, gun(d), P.GUN_LINE, 1.0, rx=2)
    d.line([(6, 8), (78, 8)], P.GUN_HI, 1.0, 0.8)
    for x in (20, 40, 60):
        d.rect(x, 5, 4, 14, P.GUN_DARK, P.GUN_LINE, 0.6)
    d.rect(0.8, 3.5, 10, 17, gun(d), P.GUN_LINE, 1.0, rx=2)
    d.ellipse(3, 12, 1.4, 5, P.CORE, None, opacity=0.9)
    d.path("M78 1 L99 4 L99 20 L78 23 Z", red(d), P.ENEMY_LINE, 1.0)
    return finish(d), (90.0, 12.0)


def _boss_engine():
    d = Drawing(48, 40)
    d.path("M2 6 L34 2 Q44 4 45 12 L45 28 Q44 36 34 38 L2 34 Z", gun(d), P.GUN_LINE, 1.0)
    d.line([(4, 7.5), (34, 3.6)], P.GUN_HI, 0.9, 0.8)
    for y in (11, 20, 29):
        d.rect(38, y - 3.2, 9, 6.4, red_dark(d), P.ENEMY_LINE, 0.7, rx=2)
        d.ellipse(46.6, y, 1.2, 2.6, glow(d))
    return finish(d), (4.0, 20.0)


# name, drawing, desc, offset of the pivot from the boss origin
BOSS_PARTS = [
    ("BsEngine", _boss_engine, "rear engine block (flames leave its three nozzles at x 47)", (112.0, -8.0)),
    ("BsCannon", _boss_cannon, "main cannon under the hull, pointing left; pivot = its axle", (-20.0, 50.0)),
    ("BsHull", _boss_hull, "hull with its bridge; the core socket is at offset -22,-4", (0.0, 0.0)),
    ("BsCore", _boss_core, "glowing core, the weak point, in the hull's socket", (-22.0, -4.0)),
    ("BsArmor", _boss_armor, "front armour plate shielding the nose", (-104.0, 10.0)),
    ("BsTurret", _boss_turret, "deck turret base (two of them: offsets -60,-28 and 60,-30); pivot = its foot",
     (-60.0, -28.0)),
    ("BsGun", _boss_gun, "deck turret barrel, pointing left; pivot = its axle (offsets -60,-37 and 60,-39)",
     (-60.0, -37.0)),
]
BOSS_EXTRA = [("BsTurret", (60.0, -30.0)), ("BsGun", (60.0, -39.0))]


def boss_parts():
    return [(name, fn(), desc, offset) for name, fn, desc, offset in BOSS_PARTS]


def boss_whole(parts=None):
    """The boss assembled from its parts (for the photos and the contact sheet)."""
    parts = parts or boss_parts()
    canvas = Image.new("RGBA", BOSS_SIZE, (0, 0, 0, 0))
    images = {name: (image, pivot) for name, (image, pivot), _, _ in parts}
    placed = [(name, offset) for name, _, _, offset in parts] + BOSS_EXTRA
    order = ["BsEngine", "BsCannon", "BsHull", "BsCore", "BsArmor", "BsTurret", "BsGun"]
    placed.sort(key=lambda item: order.index(item[0]))
    for name, (ox, oy) in placed:
        image, (px, py) = images[name]
        canvas.alpha_composite(image, (int(round(BOSS_ORIGIN[0] + ox - px)), int(round(BOSS_ORIGIN[1] + oy - py))))
    return canvas


def sprites():
    out = [patrol(), chaser()] + turret() + [bomber(), carrier()] + heli() + tank()
    return out


def boss_sprites():
    parts = boss_parts()
    out = []
    for name, (image, pivot), desc, offset in parts:
        out.append(Sprite(name, image, desc, pivot=pivot, offset=offset))
    whole = boss_whole(parts)
    out.append(Sprite("BsWhole", whole, "the boss assembled (300x180; origin at 150,90) for pictures",
                      pivot=BOSS_ORIGIN))
    return out
