"""Ground tiles (rock, metal, sand: top, fill and two slopes, 64x64) and map objects (crates, tanks, towers).

Tiles wrap in x and y: a row of "Top" tiles over rows of "Fill" tiles joins
without seams, and a slope meets a top tile at its high side. Rock is embossed
noise lit from the top left; metal is riveted plate with a hazard-striped lip.
"""
import numpy as np
from PIL import Image

import palette as P
from noise import fractal, ridge_line, to_u8
from sprite import Sprite
from svg import Drawing, outline, render

T = 64


def _ramp(values, colours):
    """Colours (list of "#rrggbb") spread evenly over 0..1, interpolated at values; returns float channels."""
    stops = np.array([P.rgb(c) for c in colours], np.float64) / 255.0
    pos = np.clip(values, 0.0, 1.0) * (len(colours) - 1)
    i = np.minimum(np.floor(pos).astype(np.int64), len(colours) - 2)
    t = (pos - i)[..., None]
    return stops[i] * (1.0 - t) + stops[i + 1] * t


def _emboss(height):
    """Light from the top left on a height field that wraps: positive where a slope faces the light."""
    up_left = np.roll(np.roll(height, 1, axis=0), 1, axis=1)
    down_right = np.roll(np.roll(height, -1, axis=0), -1, axis=1)
    return up_left - down_right


def _image(rgb, alpha):
    out = np.empty(alpha.shape + (4,), np.uint8)
    out[..., :3] = to_u8(rgb)
    out[..., 3] = to_u8(alpha)
    return Image.fromarray(out, "RGBA")


def _rock_field(seed, colours):
    n = fractal(T, T, 2, 2, seed, octaves=5, gain=0.55, wrap_y=True)
    light = _emboss(n) * 6.0
    base = _ramp(np.clip(n * 1.1 - 0.05 + light * 0.45, 0, 1), colours)
    # sparse dark cracks where the noise crosses a level
    fine = fractal(T, T, 8, 8, seed + 7, octaves=2, wrap_y=True)
    crack = np.clip(1.0 - np.abs(fine - 0.5) * 30.0, 0, 1)[..., None]
    return base * (1.0 - crack * 0.45)


def _surface_mask(top_of_column, depth):
    """Per pixel: 1 inside the ground (below the surface line), and how far below it."""
    ys = np.arange(T, dtype=np.float64)[:, None]
    below = ys + 0.5 - top_of_column[None, :]
    inside = np.clip(below + 0.5, 0.0, 1.0)
    return inside, below / depth


def _ground_tile(field, top_colours, top_of_column, lip, band):
    """A tile of field under a lit surface band that follows top_of_column (None: no surface, all fill)."""
    if top_of_column is None:
        return _image(field, np.ones((T, T)))
    # the band's thickness wanders along x (and wraps with the tile)
    wobble = 1.0 + 0.35 * ridge_line(T, [2, 4], [1.0, 0.5], seed=5)
    inside, depth = _surface_mask(top_of_column, band * wobble[None, :])
    rgb = field.copy()
    in_band = np.clip((1.0 - depth) * 3.0, 0, 1)[..., None] * (depth >= 0)[..., None]
    band_rgb = _ramp(np.clip(depth, 0, 1), top_colours)
    rgb = rgb * (1.0 - in_band) + band_rgb * in_band
    # a bright lip on the very edge and a soft shadow under the band
    ys = np.arange(T, dtype=np.float64)[:, None]
    edge = np.clip(1.0 - np.abs(ys + 0.5 - top_of_column[None, :] - 1.0) / lip, 0, 1)[..., None]
    rgb = rgb * (1.0 - edge * 0.5) + np.array(P.rgb(top_colours[0]))[None, None, :] / 255.0 * edge * 0.5
    shadow = np.clip(1.0 - np.abs(depth - 1.15) * 4.0, 0, 1)[..., None]
    rgb = rgb * (1.0 - shadow * 0.3)
    return _image(rgb, inside)


def _slope(up):
    xs = np.arange(T, dtype=np.float64) + 0.5
    return (T - xs) if up else xs


def _metal_field(seed):
    n = fractal(T, T, 2, 2, seed, octaves=3, wrap_y=True)
    rgb = _ramp(0.35 + n * 0.3, [P.METAL_DARK, P.METAL_MID, P.METAL_LIGHT])
    ys, xs = np.mgrid[0:T, 0:T]
    # plate seams every 32 px: dark groove, a lit edge below and right of it
    for pos in (0, 32):
        groove_x = (xs == pos)
        lit_x = (xs == pos + 1)
        groove_y = (ys == pos)
        lit_y = (ys == pos + 1)
        rgb[groove_x | groove_y] = np.array(P.rgb(P.METAL_DEEP)) / 255.0
        rgb[(lit_x | lit_y) & ~(groove_x | groove_y)] *= 1.25
    # rivets near each plate corner, lit from the top left
    for cx in (5, 27, 37, 59):
        for cy in (5, 27, 37, 59):
            d2 = (xs - cx) ** 2 + (ys - cy) ** 2
            rgb[d2 <= 2] = np.array(P.rgb(P.METAL_HI)) / 255.0
            rgb[(d2 > 2) & (d2 <= 4) & (xs >= cx) & (ys >= cy)] = np.array(P.rgb(P.METAL_DEEP)) / 255.0
    return np.clip(rgb, 0, 1)


def _metal_tile(field, top_of_column):
    if top_of_column is None:
        return _image(field, np.ones((T, T)))
    inside, depth = _surface_mask(top_of_column, 1.0)
    ys, xs = np.mgrid[0:T, 0:T].astype(np.float64)
    below = depth  # pixels below the surface line
    rgb = field.copy()
    rail = (below >= 0) & (below < 4)
    rgb[rail] = _ramp(below[rail] / 4.0, [P.METAL_HI, P.METAL_LIGHT, P.METAL_MID])
    stripe = (below >= 4) & (below < 11)
    diag = ((xs + ys) // 8) % 2 == 0
    rgb[stripe & diag] = np.array(P.rgb(P.HAZARD)) / 255.0
    rgb[stripe & ~diag] = np.array(P.rgb(P.METAL_DEEP)) / 255.0
    edge = (below >= 11) & (below < 12.5)
    rgb[edge] = np.array(P.rgb(P.METAL_DEEP)) / 255.0
    return _image(rgb, inside)


def tiles():
    out = []
    rock = _rock_field(11, [P.ROCK_DEEP, P.ROCK_DARK, P.ROCK_MID, P.ROCK_LIGHT, P.ROCK_HI])
    rock_top = [P.MOSS_HI, P.MOSS, P.MOSS, P.ROCK_DARK]
    sand = _rock_field(23, [P.SAND_DARK, P.SAND_MID, P.SAND, P.SAND, P.SAND_HI])
    sand_top = [P.SAND_HI, P.SAND_HI, P.SAND, P.SAND_MID]
    metal = _metal_field(31)
    flat = np.full(T, 0.0)
    for prefix, field, top, desc in (("Rock", rock, rock_top, "rock"), ("Sand", sand, sand_top, "sand")):
        out.append(Sprite(prefix + "Top", _ground_tile(field, top, flat, 1.5, 12.0), desc + " surface tile (64x64)"))
        out.append(Sprite(prefix + "Fill", _ground_tile(field, top, None, 1.5, 12.0), desc + " fill tile (64x64)"))
        out.append(Sprite(prefix + "Up", _ground_tile(field, top, _slope(True), 1.5, 12.0),
                          desc + " slope rising to the right (64x64, 45 degrees)"))
        out.append(Sprite(prefix + "Down", _ground_tile(field, top, _slope(False), 1.5, 12.0),
                          desc + " slope falling to the right (64x64, 45 degrees)"))
    out.append(Sprite("MetalTop", _metal_tile(metal, flat), "metal deck surface tile (64x64)"))
    out.append(Sprite("MetalFil", _metal_tile(metal, None), "metal fill tile (64x64)"))
    out.append(Sprite("MetalUp", _metal_tile(metal, _slope(True)), "metal ramp rising to the right (64x64)"))
    out.append(Sprite("MetalDn", _metal_tile(metal, _slope(False)), "metal ramp falling to the right (64x64)"))
    return out


# --- map objects

def _wood(d):
    return d.lit(P.CRATE_HI, P.CRATE, P.CRATE, P.CRATE_DARK)


def _crate(broken=False):
    d = Drawing(32, 32)
    if broken:
        d.poly([(1, 31), (3, 16), (9, 20), (14, 12), (20, 19), (26, 14), (31, 22), (31, 31)], _wood(d),
               P.CRATE_DARK, 1.2)
        d.line([(4, 24), (28, 27)], P.CRATE_DARK, 1.2)
        d.poly([(10, 31), (16, 24), (22, 31)], P.ROCK_DEEP, None, opacity=0.8)
    else:
        d.rect(1, 1, 30, 30, _wood(d), P.CRATE_DARK, 1.4, rx=1.5)
        d.rect(4.5, 4.5, 23, 23, None, P.CRATE_DARK, 1.2)
        d.line([(5, 27), (27, 5)], P.CRATE_DARK, 2.2)
        d.line([(6, 26.5), (26.5, 6)], P.CRATE_HI, 0.7, 0.7)
        d.line([(2.5, 2.5), (29, 2.5)], P.CRATE_HI, 1.0, 0.8)
        for x, y in ((3, 3), (29, 3), (3, 29), (29, 29)):
            d.circle(x, y, 1.1, P.METAL_LIGHT, P.METAL_DEEP, 0.5)
    return outline(render(d), P.rgb(P.ROCK_DEEP))


def _fuel_tank(broken=False):
    d = Drawing(48, 40)
    d.rect(6, 33, 36, 6, P.METAL_DARK, P.METAL_DEEP, 1.0)
    if broken:
        d.path("M3 34 L5 18 L12 22 L16 10 L24 16 L31 8 L36 18 L45 16 L45 34 Z",
               d.lit(P.FUEL, P.FUEL_DARK, P.FUEL_DARK, P.ROCK_DEEP), P.FUEL_DARK, 1.2)
        d.path("M12 34 Q24 24 36 34 Z", P.ROCK_DEEP, None, opacity=0.9)
    else:
        d.rect(3, 6, 42, 28, d.lit(P.FUEL_HI, P.FUEL, P.FUEL, P.FUEL_DARK, "top"), P.FUEL_DARK, 1.2, rx=12)
        d.path("M9 9 Q24 6.4 39 9", None, "#ffd0c0", 1.4, 0.7)
        d.rect(15, 13, 18, 9, P.HAZARD, P.FUEL_DARK, 0.8, rx=1)
        d.text(24, 20.5, "FUEL", 7, P.FUEL_DARK)
        d.rect(20, 2, 8, 5, P.METAL_LIGHT, P.METAL_DEEP, 0.8)
    return outline(render(d), P.rgb(P.ROCK_DEEP))


def _tower(broken=False):
    d = Drawing(32, 96)
    height = 40 if broken else 90
    top = 96 - height
    legs = [(4, 95), (12, top + 8)], [(28, 95), (20, top + 8)]
    for leg in legs:
        d.line(leg, P.METAL_DARK, 2.4)
        d.line(leg, P.METAL_LIGHT, 0.9, 0.6)
    y = 95
    while y - 12 > top + 8:
        f0 = (95 - y) / (95.0 - top - 8)
        f1 = (95 - y + 12) / (95.0 - top - 8)
        xl0, xr0 = 4 + 8 * f0, 28 - 8 * f0
        xl1, xr1 = 4 + 8 * f1, 28 - 8 * f1
        d.line([(xl0, y), (xr1, y - 12)], P.METAL_MID, 1.1)
        d.line([(xr0, y), (xl1, y - 12)], P.METAL_MID, 1.1)
        d.line([(xl1, y - 12), (xr1, y - 12)], P.METAL_DARK, 1.3)
        y -= 12
    if broken:
        d.poly([(9, top + 10), (16, top + 2), (23, top + 12)], P.METAL_DARK, P.METAL_DEEP, 1.0)
    else:
        d.rect(7, top, 18, 10, d.lit(P.METAL_HI, P.METAL_LIGHT, P.METAL_MID, P.METAL_DARK, "top"), P.METAL_DEEP, 1.0,
               rx=1.5)
        d.rect(9, top + 3, 14, 3.5, P.WINDOW_WARM, None, rx=0.8)
        d.line([(16, top), (16, top - 4)], P.METAL_LIGHT, 1.0)
        d.circle(16, top - 4.5, 1.6, P.NEON_RED, None)
    return outline(render(d), P.rgb(P.METAL_DEEP))


def _bunker(broken=False):
    d = Drawing(80, 40)
    if broken:
        d.path("M2 39 L6 22 L18 26 L26 14 L40 22 L52 12 L62 24 L74 20 L78 39 Z",
               d.lit(P.METAL_LIGHT, P.METAL_MID, P.METAL_DARK, P.METAL_DEEP), P.METAL_DEEP, 1.2)
        d.path("M20 39 Q40 26 60 39 Z", P.ROCK_DEEP, None, opacity=0.9)
    else:
        d.path("M2 39 L8 12 Q40 2 72 12 L78 39 Z",
               d.lit(P.METAL_HI, P.METAL_LIGHT, P.METAL_MID, P.METAL_DARK, "top"), P.METAL_DEEP, 1.2)
        d.path("M10 13 Q40 4.5 70 13", None, P.METAL_HI, 1.3, 0.8)
        d.rect(24, 18, 32, 6, P.METAL_DEEP, None, rx=1.5)
        d.rect(26, 19.5, 28, 2.5, P.WINDOW_WARM, None, opacity=0.8)
        for x in range(6, 76, 10):
            d.poly([(x, 33), (x + 5, 33), (x + 2, 39), (x - 3, 39)], P.HAZARD, None, opacity=0.85)
    return outline(render(d), P.rgb(P.METAL_DEEP))


def _barrel():
    d = Drawing(16, 20)
    d.rect(1.5, 1.5, 13, 17, d.lit(P.FUEL_HI, P.FUEL, P.FUEL_DARK, P.FUEL_DARK, "tl"), P.FUEL_DARK, 1.0, rx=2)
    for y in (6, 13):
        d.line([(2, y), (14, y)], P.FUEL_DARK, 1.0)
    d.line([(4, 3), (4, 17)], "#ffd0c0", 0.9, 0.6)
    return outline(render(d), P.rgb(P.ROCK_DEEP))


def _radar():
    d = Drawing(48, 48)
    d.rect(20, 26, 8, 20, P.METAL_MID, P.METAL_DEEP, 1.0)
    d.rect(12, 42, 24, 5, P.METAL_DARK, P.METAL_DEEP, 1.0)
    d.path("M6 10 Q24 34 44 18 Q30 20 6 10 Z", d.lit(P.METAL_HI, P.METAL_LIGHT, P.METAL_MID, P.METAL_DARK),
           P.METAL_DEEP, 1.2)
    d.line([(24, 22), (30, 8)], P.METAL_LIGHT, 1.2)
    d.circle(30, 7.5, 2, P.UI_ACCENT, P.METAL_DEEP, 0.6)
    return outline(render(d), P.rgb(P.METAL_DEEP))


def objects():
    return [
        Sprite("Crate", _crate(), "supply crate (32x32), stands on its bottom edge", pivot=(16.0, 32.0)),
        Sprite("CrateX", _crate(True), "crate, destroyed (32x32)", pivot=(16.0, 32.0)),
        Sprite("FuelTank", _fuel_tank(), "fuel tank (48x40)", pivot=(24.0, 40.0)),
        Sprite("FuelTkX", _fuel_tank(True), "fuel tank, destroyed (48x40)", pivot=(24.0, 40.0)),
        Sprite("Tower", _tower(), "radio tower (32x96)", pivot=(16.0, 96.0)),
        Sprite("TowerX", _tower(True), "radio tower, destroyed (32x96)", pivot=(16.0, 96.0)),
        Sprite("Bunker", _bunker(), "bunker (80x40)", pivot=(40.0, 40.0)),
        Sprite("BunkerX", _bunker(True), "bunker, destroyed (80x40)", pivot=(40.0, 40.0)),
        Sprite("Barrel", _barrel(), "oil barrel (16x20)", pivot=(8.0, 20.0)),
        Sprite("Dish", _radar(), "radar dish (48x48)", pivot=(24.0, 48.0)),
    ]
