"""Shots: bullets, pellets, shells, missiles, beam segments and bombs (8-24 px).

Glowing shots have a white core and a soft coloured rim so they read with
either blend; solid ones (missiles, bombs) face left like the rest of the art.
Player shots are warm yellow and cyan, enemy shots red-orange and pink.
"""
import palette as P
from sprite import Sprite
from svg import Drawing, outline, render


def _glow_capsule(w, h, core, mid, edge):
    d = Drawing(w, h)
    cy = h / 2.0
    d.rect(0, 0, w, h, d.linear([(0, edge, 0), (0.3, edge, 0.7), (0.5, mid, 0.9), (0.7, edge, 0.7), (1, edge, 0)],
                                0, 0, 0, 1), rx=h / 2.0)
    d.rect(1.5, cy - h * 0.25, w - 3, h * 0.5, d.linear([(0, core), (0.55, core), (0.85, mid), (1, mid, 0.5)],
                                                       0, 0, 1, 0), rx=h * 0.25)
    return render(d)


def _glow_ball(size, core, mid, edge):
    d = Drawing(size, size)
    c = size / 2.0
    d.circle(c, c, c - 0.3, d.radial([(0, edge, 0.9), (0.55, edge, 0.55), (1, edge, 0)]))
    d.circle(c, c, c * 0.62, d.radial([(0, core), (0.5, core), (0.8, mid), (1, edge)], 0.42, 0.42, 0.55))
    return render(d)


def _missile(body_hi, body, body_dark, tip, line):
    d = Drawing(22, 8)
    d.poly([(13, 2), (18.5, 0.2), (21.5, 0.2), (20.5, 2.5)], body, line, 0.6)
    d.poly([(13, 6), (18.5, 7.8), (21.5, 7.8), (20.5, 5.5)], body_dark, line, 0.6)
    d.path("M1 4 Q2.5 1.8 6 1.8 L19.5 1.8 L19.5 6.2 L6 6.2 Q2.5 6.2 1 4 Z",
           d.linear([(0, body_hi), (0.45, body), (1, body_dark)], 0, 0, 0, 1), line, 0.7)
    d.path("M1 4 Q2.5 1.8 6 1.8 L7 1.8 L7 6.2 L6 6.2 Q2.5 6.2 1 4 Z",
           d.linear([(0, P.ENEMY_HI), (0.5, tip), (1, P.ENEMY_DARK)], 0, 0, 0, 1), line, 0.6)
    d.line([(7.5, 2.7), (18.5, 2.7)], "#ffffff", 0.6, 0.6)
    return outline(render(d), P.rgb(line))


def _beam(h, core, mid, edge, head=False):
    w = 24
    d = Drawing(w, h)
    cy = h / 2.0
    band = d.linear([(0, edge, 0), (0.22, edge, 0.55), (0.4, mid, 0.95), (0.5, core), (0.6, mid, 0.95),
                     (0.78, edge, 0.55), (1, edge, 0)], 0, 0, 0, 1)
    if head:
        d.rect(12, 0, 12, h, band)
        d.circle(12, cy, cy - 0.5, d.radial([(0, core), (0.3, core, 0.95), (0.55, mid, 0.8), (1, edge, 0)]))
    else:
        d.rect(0, 0, w, h, band)
    return render(d)


def _bomb():
    d = Drawing(16, 10)
    d.poly([(10, 5), (14.5, 0.8), (15.5, 0.8), (15, 5)], P.GUN_DARK, P.GUN_LINE, 0.6)
    d.poly([(10, 5), (14.5, 9.2), (15.5, 9.2), (15, 5)], P.GUN_DARK, P.GUN_LINE, 0.6)
    d.ellipse(7, 5, 6, 3.6, d.lit(P.GUN_HI, P.GUN_LIGHT, P.GUN_MID, P.GUN_DARK, "top"), P.GUN_LINE, 0.8)
    d.rect(8.5, 1.6, 1.4, 6.8, P.HAZARD, None, opacity=0.9)
    d.path("M3 3.8 Q5 2 8 2", None, "#ffffff", 0.7, 0.7)
    return outline(render(d), P.rgb(P.GUN_LINE))


def _needle():
    d = Drawing(24, 6)
    d.poly([(0.5, 3), (6, 0.8), (23.5, 2), (23.5, 4), (6, 5.2)],
           d.linear([(0, P.BEAM_EDGE, 0), (0.3, P.BEAM, 0.8), (1, P.BEAM_EDGE, 0)], 0, 0, 1, 0))
    d.poly([(1, 3), (6, 2), (20, 2.6), (20, 3.4), (6, 4)], P.BEAM_CORE)
    return render(d)


def sprites():
    return [
        Sprite("BulletP", _glow_capsule(16, 6, P.SHOT_PLAYER_CORE, P.SHOT_PLAYER, P.SHOT_PLAYER_EDGE),
               "player bullet (16x6, along x)"),
        Sprite("BulletE", _glow_ball(10, P.SHOT_ENEMY_CORE, P.SHOT_ENEMY, P.SHOT_ENEMY_EDGE), "enemy bullet (10x10)"),
        Sprite("ShellE", _glow_ball(16, "#fff4fa", P.CORE, P.CORE_DARK), "enemy heavy shell (16x16)"),
        Sprite("CannonP", _glow_ball(14, P.SHOT_PLAYER_CORE, P.SHOT_PLAYER, P.SHOT_PLAYER_EDGE),
               "player cannon shell (14x14)"),
        Sprite("Pellet", _glow_ball(8, "#f4ffe8", P.PELLET, P.PELLET_EDGE), "spread pellet (8x8)"),
        Sprite("Missile", _missile(P.STEEL_HI, P.STEEL_LIGHT, P.STEEL_DARK, P.PLAYER_LIGHT, P.STEEL_LINE),
               "player missile (22x8, nose left); trail from its tail at x 21", points={"Tail": (21.0, 4.0)}),
        Sprite("MissileE", _missile(P.ENEMY_HI, P.ENEMY_LIGHT, P.ENEMY_DARK, P.EYE, P.ENEMY_LINE),
               "enemy missile (22x8, nose left)", points={"Tail": (21.0, 4.0)}),
        Sprite("Beam", _beam(12, P.BEAM_CORE, P.BEAM, P.BEAM_EDGE), "player beam segment (24x12), tiles along x"),
        Sprite("BeamHead", _beam(16, P.BEAM_CORE, P.BEAM, P.BEAM_EDGE, head=True),
               "player beam start flare (24x16); the beam continues from x 12", pivot=(12.0, 8.0)),
        Sprite("BeamE", _beam(12, "#fff0f6", P.SHOT_ENEMY, P.SHOT_ENEMY_EDGE), "enemy beam segment (24x12)"),
        Sprite("Needle", _needle(), "rail slug (24x6, head left)"),
        Sprite("Bomb", _bomb(), "bomb (16x10, nose left)"),
    ]
