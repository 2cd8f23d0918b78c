"""Interface art: nine-slice panels, cursor and focus highlights, HUD and radar pieces, and the title logo.

Panels are dark translucent blue-grey with a cyan accent; each nine-slice
sprite carries its border widths (left, top, right, bottom) so a "Form" piece
can be cut from its rectangle.
"""
import palette as P
from sprite import Sprite, Texture
from svg import Drawing, outline, render


def _panel(size, corner, fill_opacity, edge, accent, glow=False):
    d = Drawing(size, size)
    inset = 1.5
    s = size - 2 * inset
    d.rect(inset, inset, s, s, d.linear([(0, P.UI_PANEL_LIGHT, fill_opacity), (0.5, P.UI_PANEL, fill_opacity),
                                         (1, P.UI_PANEL, fill_opacity)], 0, 0, 0, 1), None, rx=corner * 0.35)
    if glow:
        d.rect(inset, inset, s, s, None, accent, 3.0, rx=corner * 0.35, opacity=0.35)
    d.rect(inset, inset, s, s, None, edge, 1.0, rx=corner * 0.35)
    d.rect(inset + 2.5, inset + 2.5, s - 5, s - 5, None, P.UI_PANEL_EDGE, 0.8, rx=corner * 0.25, opacity=0.8)
    # accent brackets on the corners
    c = corner * 0.8
    a = inset + 0.5
    b = size - inset - 0.5
    for path in ("M%s %s L%s %s L%s %s" % (a, a + c, a, a, a + c, a),
                 "M%s %s L%s %s L%s %s" % (b - c, a, b, a, b, a + c),
                 "M%s %s L%s %s L%s %s" % (a, b - c, a, b, a + c, b),
                 "M%s %s L%s %s L%s %s" % (b - c, b, b, b, b, b - c)):
        d.path(path, None, accent, 2.0)
    return render(d)


def _bar(width, height, colour, opacity):
    """A horizontal highlight row: strongest at the left, fading to the right; nine-slice."""
    d = Drawing(width, height)
    d.rect(0.5, 0.5, width - 1, height - 1, d.linear([(0, colour, opacity), (0.6, colour, opacity * 0.45),
                                                       (1, colour, opacity * 0.15)], 0, 0, 1, 0), rx=2)
    d.rect(0.5, 0.5, 3, height - 1, P.UI_ACCENT, rx=1)
    d.line([(4, 1), (width - 2, 1)], "#ffffff", 0.8, 0.25)
    return render(d)


def _frame(size):
    d = Drawing(size, size)
    d.rect(1, 1, size - 2, size - 2, None, P.UI_ACCENT_MID, 1.2, rx=2)
    d.rect(3, 3, size - 6, size - 6, None, P.UI_PANEL_EDGE, 0.8, rx=1)
    return render(d)


def _focus(size):
    d = Drawing(size, size)
    blur = d.blur(2.0)
    d.rect(4, 4, size - 8, size - 8, None, P.UI_ACCENT, 3.0, rx=4, extra='filter="%s"' % blur)
    d.rect(4, 4, size - 8, size - 8, None, "#dffcff", 1.2, rx=4)
    return render(d)


def _cursor():
    d = Drawing(24, 24)
    d.poly([(2, 2), (20, 9), (11, 11), (9, 20)], d.linear([(0, "#ffffff"), (0.5, P.UI_ACCENT), (1, P.UI_ACCENT_MID)]),
           P.UI_ACCENT_DARK, 1.2)
    return outline(render(d), (5, 12, 18))


def _arrow(left):
    d = Drawing(16, 16)
    pts = [(12, 2), (4, 8), (12, 14)] if left else [(4, 2), (12, 8), (4, 14)]
    d.poly(pts, d.linear([(0, "#ffffff"), (1, P.UI_ACCENT_MID)], 0, 0, 0, 1), P.UI_ACCENT_DARK, 1.0)
    return render(d)


def _pip(on):
    d = Drawing(12, 12)
    if on:
        d.rect(1.5, 1.5, 9, 9, d.linear([(0, "#ffffff"), (0.4, P.UI_ACCENT), (1, P.UI_ACCENT_MID)]),
               P.UI_ACCENT_DARK, 1.0, rx=2)
    else:
        d.rect(1.5, 1.5, 9, 9, P.UI_PANEL, P.UI_PANEL_EDGE, 1.0, rx=2)
    return render(d)


def _gauge():
    d = Drawing(32, 16)
    d.rect(1, 1, 30, 14, P.UI_PANEL, P.UI_ACCENT_MID, 1.2, rx=3, opacity=0.95)
    return render(d)


def _gauge_fill(colour_hi, colour, colour_dark):
    d = Drawing(16, 10)
    d.rect(0, 0, 16, 10, d.linear([(0, colour_hi), (0.45, colour), (1, colour_dark)], 0, 0, 0, 1))
    d.line([(0, 1), (16, 1)], "#ffffff", 0.8, 0.5)
    return render(d)


def _radar():
    size = 160
    d = Drawing(size, size)
    c = size / 2.0
    d.circle(c, c, c - 2, d.radial([(0, P.UI_ACCENT_DARK, 0.55), (0.85, P.UI_PANEL, 0.8), (1, P.UI_PANEL, 0.9)]),
             P.UI_ACCENT_MID, 1.5)
    for r in (0.33, 0.66):
        d.circle(c, c, (c - 2) * r, None, P.UI_ACCENT_MID, 0.8, opacity=0.6)
    d.line([(c, 6), (c, size - 6)], P.UI_ACCENT_MID, 0.7, 0.5)
    d.line([(6, c), (size - 6, c)], P.UI_ACCENT_MID, 0.7, 0.5)
    return render(d)


def _sweep():
    """The radar's sweeping ray: a wedge fading from its leading edge (pointing up from the pivot)."""
    d = Drawing(80, 80)
    d.path("M40 80 L40 2 A78 78 0 0 1 78 12 Z", d.linear([(0, P.UI_ACCENT, 0.05), (1, P.UI_ACCENT, 0.5)], 1, 0, 0, 0))
    d.line([(40, 80), (40, 2)], P.UI_ACCENT, 1.5, 0.9)
    return render(d)


def _blip(colour):
    d = Drawing(12, 12)
    d.circle(6, 6, 5.5, d.radial([(0, "#ffffff"), (0.35, colour), (1, colour, 0)]))
    return render(d)


def _reticle(colour, size=48):
    d = Drawing(size, size)
    m = 3
    c = size * 0.28
    for path in ("M%s %s L%s %s L%s %s" % (m, m + c, m, m, m + c, m),
                 "M%s %s L%s %s L%s %s" % (size - m - c, m, size - m, m, size - m, m + c),
                 "M%s %s L%s %s L%s %s" % (m, size - m - c, m, size - m, m + c, size - m),
                 "M%s %s L%s %s L%s %s" % (size - m - c, size - m, size - m, size - m, size - m, size - m - c)):
        d.path(path, None, colour, 2.2)
    d.circle(size / 2.0, size / 2.0, 2, colour)
    return outline(render(d), (5, 10, 16))


def _ring_strip():
    """A thin band across its height for ring bones: bright in the middle, clear at both edges."""
    d = Drawing(32, 8)
    d.rect(0, 0, 32, 8, d.linear([(0, "#ffffff", 0), (0.35, "#ffffff", 0.8), (0.5, "#ffffff", 1),
                                  (0.65, "#ffffff", 0.8), (1, "#ffffff", 0)], 0, 0, 0, 1))
    return render(d)


def _marker(colour, dark, mark):
    d = Drawing(24, 24)
    d.poly([(12, 2), (22.5, 21), (1.5, 21)], d.linear([(0, "#ffffff"), (0.3, colour), (1, dark)], 0, 0, 0, 1),
           dark, 1.2)
    d.text(12, 19, mark, 13, P.UI_PANEL)
    return outline(render(d), (8, 8, 12))


def _arrow_marker():
    """An off-screen pointer: an arrow head pointing right, for the edge of the screen."""
    d = Drawing(20, 20)
    d.poly([(3, 3), (18, 10), (3, 17), (7, 10)], d.linear([(0, "#ffffff"), (1, P.UI_ACCENT_MID)]), P.UI_ACCENT_DARK,
           1.0)
    return render(d)


def sprites():
    out = []
    slices = {
        "Panel": (_panel(48, 16, 0.82, P.UI_ACCENT_MID, P.UI_ACCENT), 16),
        "PanelHi": (_panel(48, 16, 0.88, P.UI_ACCENT, "#dffcff", glow=True), 16),
        "Button": (_panel(32, 10, 0.78, P.UI_PANEL_EDGE, P.UI_ACCENT_MID), 10),
        "ButtonHi": (_panel(32, 10, 0.85, P.UI_ACCENT, "#dffcff", glow=True), 10),
        "Frame": (_frame(24), 8),
        "Focus": (_focus(32), 12),
    }
    for name, (image, border) in slices.items():
        s = Sprite(name, image, "nine-slice frame (%dx%d), borders %d px" % (image.width, image.height, border))
        s.slices = (border, border, border, border)
        out.append(s)
    for name, colour, opacity in (("Select", P.UI_ACCENT, 0.45), ("Row", P.UI_PANEL_LIGHT, 0.8)):
        image = _bar(64, 24, colour, opacity)
        s = Sprite(name, image, "row highlight (64x24), nine-slice, borders 8,6,8,6")
        s.slices = (8, 6, 8, 6)
        out.append(s)
    out += [
        Sprite("Cursor", _cursor(), "pointer (24x24), tip at its top left", pivot=(2.0, 2.0)),
        Sprite("ArrowL", _arrow(True), "left arrow (16x16)"),
        Sprite("ArrowR", _arrow(False), "right arrow (16x16)"),
        Sprite("PipOff", _pip(False), "level pip, empty (12x12)"),
        Sprite("PipOn", _pip(True), "level pip, filled (12x12)"),
        Sprite("Gauge", _gauge(), "gauge frame (32x16), nine-slice borders 5"),
        Sprite("BarFuel", _gauge_fill(P.THRUST_CORE, P.THRUST_HOT, P.THRUST_WARM), "gauge fill, fuel (16x10)"),
        Sprite("BarLife", _gauge_fill("#e0fff8", P.UI_ACCENT, P.UI_ACCENT_MID), "gauge fill, life (16x10)"),
        Sprite("BarLow", _gauge_fill("#ffe0d8", P.UI_DANGER, P.ENEMY_DARK), "gauge fill, warning (16x10)"),
        Sprite("Radar", _radar(), "radar disc (160x160)"),
        Sprite("Sweep", _sweep(), "radar ray (80x80), pointing up from its pivot", pivot=(40.0, 80.0)),
        Sprite("BlipE", _blip(P.UI_DANGER), "radar blip, enemy (12x12)"),
        Sprite("BlipF", _blip(P.UI_ACCENT), "radar blip, the player (12x12)"),
        Sprite("BlipO", _blip(P.UI_WARN), "radar blip, objective (12x12)"),
        Sprite("Target", _reticle(P.UI_ACCENT), "lock-on target box (48x48)"),
        Sprite("Locked", _reticle(P.UI_DANGER), "locked target box (48x48)"),
        Sprite("RingTex", _ring_strip(), "band for ring bones (32x8, white)"),
        Sprite("MarkWarn", _marker(P.UI_WARN, P.MEDAL_DARK, "!"), "enemy marker, warning (24x24)"),
        Sprite("MarkDang", _marker(P.UI_DANGER, P.ENEMY_DARK, "!"), "enemy marker, danger (24x24)"),
        Sprite("Pointer", _arrow_marker(), "off-screen pointer (20x20), pointing right"),
    ]
    gauge = [s for s in out if s.name == "Gauge"][0]
    gauge.slices = (5, 5, 5, 5)
    return out


def logo():
    """The title logo: VESKARO in warm metal, slanted, with a cyan sweep beneath (800x200)."""
    w, h = 800, 200
    d = Drawing(w, h)
    blur = d.blur(6)
    metal = d.linear([(0, P.PLAYER_HI), (0.42, P.PLAYER_LIGHT), (0.5, P.PLAYER_MID), (0.78, P.PLAYER_DARK),
                      (1, P.PLAYER_LIGHT)], 0, 0, 0, 1)
    skew = 'transform="translate(30 0) skewX(-12)"'
    sweep = "M70 166 Q400 132 760 156 L752 166 Q400 146 80 176 Z"
    d.path(sweep, P.UI_ACCENT, None, opacity=0.9, extra='filter="%s"' % blur)
    d.path("M70 166 Q400 132 760 156 L754 162 Q400 142 76 172 Z", "#dffcff", None, opacity=0.95)
    text = "VESKARO"
    x, y, size = w / 2, 138, 112
    d.text(x, y, text, size, P.PLAYER_LINE, extra='%s stroke="%s" stroke-width="10" stroke-linejoin="round" '
           'letter-spacing="4"' % (skew, P.PLAYER_LINE))
    d.text(x, y, text, size, metal, extra='%s letter-spacing="4"' % skew)
    d.text(x, y, text, size, "none", extra='%s stroke="%s" stroke-width="1.5" letter-spacing="4" '
           'opacity="0.7"' % (skew, P.PLAYER_HI))
    return Texture("Logo", render(d), "title logo (800x200)")
