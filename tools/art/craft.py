"""The player's craft (whole and as its four damage parts), its afterburner strip and its pod.

The craft faces left (nose at x 0) on a 64x32 canvas whose middle (32, 16) is
the unit's origin; each part is cut from the same canvas so its offset places
it back where it was drawn.
"""
import palette as P
from sprite import Sprite
from svg import Drawing, crop_to_content, outline, render

W, H = 64, 32
ORIGIN = (32.0, 16.0)


def _engine(d):
    # tail fin, drawn first so the nacelle overlaps its root
    d.poly([(43, 13), (50, 3.5), (58.5, 2.2), (56.5, 6), (54, 13)],
           d.lit(P.PLAYER_LIGHT, P.PLAYER_MID, P.PLAYER_DARK, P.PLAYER_DEEP), P.PLAYER_LINE, 0.9)
    d.line([(50.5, 5), (56.5, 3.9)], P.PLAYER_HI, 0.8, 0.8)
    # nacelle
    d.path("M43 12.8 L55.5 12.4 Q59.5 13.2 60 15.5 L60 21 Q59.5 23.2 55.5 23.6 L43 23.6 Z",
           d.lit(P.STEEL_HI, P.STEEL_LIGHT, P.STEEL_MID, P.STEEL_DARK, "top"), P.STEEL_LINE, 0.9)
    d.line([(45, 13.8), (57, 13.6)], P.STEEL_HI, 0.8, 0.9)
    for x in (47.5, 51.5):
        d.line([(x, 13.8), (x, 22.8)], P.STEEL_DARK, 0.6, 0.8)
    # nozzle ring with its hot inside
    d.rect(59, 14.2, 3.8, 8.6, d.lit(P.STEEL_LIGHT, P.STEEL_MID, P.STEEL_DARK, P.STEEL_LINE, "top"), P.STEEL_LINE,
           0.8, rx=1)
    d.ellipse(62.4, 18.5, 1.0, 3.2, d.linear([(0, P.THRUST_CORE), (0.5, P.THRUST_HOT), (1, P.THRUST_WARM)],
                                             0, 0, 0, 1))


def _body(d):
    # lower stabiliser (the near wing, swept back)
    d.poly([(23, 21), (38, 21), (49, 29.6), (44, 30), (31, 24.5)],
           d.lit(P.PLAYER_MID, P.PLAYER_DARK, P.PLAYER_DEEP, P.PLAYER_LINE), P.PLAYER_LINE, 0.9)
    d.line([(35, 23), (45, 29)], P.PLAYER_LIGHT, 0.7, 0.7)
    # fuselage: spine falling gently to the tail
    d.path("M16 13 Q28 11.4 40 11.8 L46 12.6 L46 23 L37 23.8 Q25 24 16 22.8 Z",
           d.lit(P.PLAYER_HI, P.PLAYER_LIGHT, P.PLAYER_MID, P.PLAYER_DARK, "top"), P.PLAYER_LINE, 1.0)
    d.path("M18 13.5 Q28 12.1 39 12.5 L44.5 13.2", None, P.PLAYER_HI, 1.1, 0.9)
    d.path("M17 22 Q26 23.3 36 23 L45 22.4", None, P.PLAYER_DEEP, 1.1, 0.8)
    d.path("M17 17.2 Q30 16.2 45.5 16.6 L45.5 17.8 Q30 17.4 17 18.4 Z", P.GLASS_MID, None, opacity=0.9)
    # panel lines, intake, a cyan running light
    d.line([(29, 11.3), (29, 24.3)], P.PLAYER_DARK, 0.6, 0.9)
    d.line([(38.5, 11.3), (38.5, 24.2)], P.PLAYER_DARK, 0.6, 0.9)
    d.path("M30.5 19 L37 19 L37 21.8 L31.8 21.8 Z", d.linear([(0, P.STEEL_DARK), (1, P.STEEL_LINE)], 0, 0, 0, 1),
           P.PLAYER_DEEP, 0.6)
    d.rect(40.5, 14.2, 4, 1.3, P.GLASS_LIGHT, None, rx=0.65)


def _front(d):
    # nose cone
    d.path("M0.5 18.6 Q6 14.8 17 12.9 L17 22.9 Q7 22.6 0.5 18.6 Z",
           d.lit(P.PLAYER_HI, P.PLAYER_LIGHT, P.PLAYER_MID, P.PLAYER_DARK, "top"), P.PLAYER_LINE, 1.0)
    d.path("M2.5 17.8 Q8 15.2 16 13.7", None, P.PLAYER_HI, 1.0, 0.9)
    d.line([(11.5, 13.6), (11.5, 22.8)], P.PLAYER_DARK, 0.6, 0.8)
    # chin cannon
    d.rect(4.5, 21.2, 11.5, 2.3, d.lit(P.STEEL_HI, P.STEEL_LIGHT, P.STEEL_MID, P.STEEL_DARK, "top"), P.STEEL_LINE,
           0.7, rx=0.8)
    d.rect(2.8, 21.45, 2, 1.8, P.STEEL_LINE)


def _cockpit(d):
    d.path("M14 13.3 Q18.5 8 26 7.6 Q32 7.9 35 12 Z",
           d.linear([(0, P.GLASS_HI), (0.35, P.GLASS_LIGHT), (0.75, P.GLASS_MID), (1, P.GLASS_DARK)], 0.2, 0, 0.6, 1),
           P.STEEL_LINE, 0.9)
    d.path("M17.5 11.4 Q20.5 9.2 25 8.9", None, "#ffffff", 1.0, 0.85)
    d.line([(26.5, 8), (27.5, 12.3)], P.STEEL_DARK, 0.8, 0.9)


PARTS = [
    ("Engine", _engine, "rear nacelle, tail fin and nozzle (damage part Engine)"),
    ("Body", _body, "fuselage and swept stabiliser (damage part Body)"),
    ("Front", _front, "nose cone and chin cannon (damage part Front)"),
    ("Cockpit", _cockpit, "canopy (damage part Cockpit)"),
]

POINTS = {
    # in the whole craft's pixels; mounts fire along the nose direction (left)
    "Main": (2.8, 22.3),
    "Side": (36.0, 26.0),
    "Pod": (44.0, 6.0),
    "Thrust": (63.0, 18.5),
}


def draw_whole(d):
    """The craft's shapes into a drawing of its size (used by the photos too)."""
    for _, fn, _ in PARTS:
        fn(d)


def _canvas(draw_parts):
    d = Drawing(W, H)
    for fn in draw_parts:
        fn(d)
    return outline(render(d), P.rgb(P.PLAYER_LINE))


def _flame_frames():
    """Four afterburner frames side by side, 24x12 each, pointing right (behind the craft)."""
    fw, fh = 24, 12
    lengths = [21, 17, 23, 19]
    widths = [4.6, 4.0, 5.0, 4.3]
    d = Drawing(fw * len(lengths), fh)
    for i, (length, half) in enumerate(zip(lengths, widths)):
        x0 = i * fw + 1
        cy = fh / 2
        outer = d.linear([(0, P.THRUST_HOT, 0.95), (0.45, P.THRUST_WARM, 0.8), (1, P.THRUST_COOL, 0)], 0, 0, 1, 0)
        d.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            x0, cy - half, x0 + length * 0.45, cy - half * 0.9, x0 + length, cy,
            x0 + length * 0.45, cy + half * 0.9, x0, cy + half), outer)
        inner = d.linear([(0, P.THRUST_CORE, 1), (0.6, P.THRUST_HOT, 0.7), (1, P.THRUST_HOT, 0)], 0, 0, 1, 0)
        d.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            x0, cy - half * 0.5, x0 + length * 0.3, cy - half * 0.45, x0 + length * 0.6, cy,
            x0 + length * 0.3, cy + half * 0.45, x0, cy + half * 0.5), inner)
    return render(d), fw


def _pod():
    d = Drawing(20, 14)
    d.path("M1.5 7 Q3 2 9 1.8 L15 2.2 Q18.5 3 18.5 7 Q18.5 11 15 11.8 L9 12.2 Q3 12 1.5 7 Z",
           d.lit(P.PLAYER_HI, P.PLAYER_LIGHT, P.PLAYER_MID, P.PLAYER_DARK, "top"), P.PLAYER_LINE, 1.0)
    d.line([(4, 4.5), (14, 3.4)], P.PLAYER_HI, 0.9, 0.9)
    d.rect(12, 3, 2, 8.5, P.PLAYER_DARK, None, rx=0.5, opacity=0.8)
    d.circle(6, 7, 2.3, d.radial([(0, "#ffffff"), (0.4, P.GLASS_LIGHT), (1, P.GLASS_DARK)], 0.4, 0.4, 0.6),
             P.STEEL_LINE, 0.7)
    d.rect(16.5, 5, 2.5, 4, P.STEEL_MID, P.STEEL_LINE, 0.6, rx=0.8)
    return outline(render(d), P.rgb(P.PLAYER_LINE))


def sprites():
    out = []
    whole = _canvas([fn for _, fn, _ in PARTS])
    out.append(Sprite("Craft", whole, "player craft, whole (64x32, nose left; origin at its middle)",
                      pivot=ORIGIN, points=dict(POINTS)))
    for name, fn, desc in PARTS:
        image, (x0, y0) = crop_to_content(_canvas([fn]))
        pivot = (ORIGIN[0] - x0, ORIGIN[1] - y0)
        out.append(Sprite(name, image, desc + "; pivot = the craft's origin, so every part sits at offset 0,0",
                          pivot=pivot, offset=(0.0, 0.0)))
    flames, fw = _flame_frames()
    out.append(Sprite("Flame", flames, "afterburner, 4 frames of 24x12, additive; pivot at the nozzle end",
                      pivot=(1.0, 6.0), frames=4))
    out.append(Sprite("Pod", _pod(), "weapon pod that rides the Pod mount (20x14, facing left)",
                      points={"Muzzle": (1.5, 7.0)}))
    return out
