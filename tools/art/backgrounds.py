"""Parallax backgrounds: five themes of three layers each, every layer wrapping seamlessly in x.

Far layers (1024x768, opaque) hold the sky; middle layers (1024x512) and near
layers (1024x384) are transparent above their scenery and sit on the bottom
of the screen. Farther scenery is hazier (mixed toward the sky's horizon
colour). A water band (Water, 256x64) tiles along the sea's surface.
"""
import numpy as np
from PIL import Image

import palette as P
from noise import fractal, ridge_line, to_u8
from sprite import Texture

W = 1024
FAR_H, MID_H, NEAR_H = 768, 512, 384

# 4x4 ordered dither in -0.5..0.5 steps of 1/255: smooth gradients without banding
_BAYER = (np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]], np.float64) + 0.5) / 16.0 - 0.5


def _c(colour):
    return np.array(P.rgb(colour), np.float64) / 255.0


def _dither(rgb):
    h, w = rgb.shape[:2]
    tile = np.tile(_BAYER, (h // 4 + 1, w // 4 + 1))[:h, :w]
    return np.clip(np.floor(rgb * 255.0 + 0.5 + tile[..., None]), 0, 255).astype(np.uint8)


def _gradient(h, stops):
    """An h x W x 3 vertical gradient through (position 0..1, colour) stops."""
    ys = (np.arange(h, dtype=np.float64) + 0.5) / h
    out = np.zeros((h, 3))
    for (p0, c0), (p1, c1) in zip(stops[:-1], stops[1:]):
        m = (ys >= p0) & (ys <= p1)
        t = ((ys[m] - p0) / max(p1 - p0, 1e-9))[:, None]
        t = t * t * (3 - 2 * t)
        out[m] = _c(c0) * (1 - t) + _c(c1) * t
    return np.repeat(out[:, None, :], W, axis=1)


def _glow(rgb, cx, cy, radius, colour, strength):
    h = rgb.shape[0]
    ys, xs = np.mgrid[0:h, 0:W].astype(np.float64)
    dx = np.minimum(np.abs(xs - cx), W - np.abs(xs - cx))  # wraps in x
    r2 = (dx * dx + (ys - cy) ** 2) / (radius * radius)
    k = np.clip(1.0 - r2, 0, 1) ** 2 * strength
    return rgb * (1 - k[..., None]) + _c(colour) * k[..., None]


def _layer(h):
    return np.zeros((h, W, 3)), np.zeros((h, W))


def _over(rgb, alpha, top_rgb, top_alpha):
    """Paint top (colour, coverage) over a layer in place."""
    a = top_alpha[..., None]
    out_a = top_alpha + alpha * (1 - top_alpha)
    safe = np.maximum(out_a, 1e-6)[..., None]
    rgb[:] = (top_rgb * a + rgb * alpha[..., None] * (1 - a)) / safe
    alpha[:] = out_a


def _silhouette(h, profile, colours, haze_colour=None, haze=0.0, lit=0.0, seed=0, texture=0.0):
    """Ground below a wrapping height profile (pixels from the top), shaded top to bottom, lit on slopes facing left."""
    ys = np.arange(h, dtype=np.float64)[:, None]
    depth = ys + 0.5 - profile[None, :]
    alpha = np.clip(depth + 0.5, 0, 1)
    span = max(1.0, h - float(profile.min()))
    t = np.clip(depth / span, 0, 1)
    top, bottom = _c(colours[0]), _c(colours[1])
    rgb = top * (1 - t[..., None]) + bottom * t[..., None]
    if lit:
        # slopes rising to the right face the top-left light
        slope = np.roll(profile, 1) - np.roll(profile, -1)
        shade = np.clip(slope * lit, -0.35, 0.35)
        near_edge = np.clip(1.0 - depth / 60.0, 0, 1)
        rgb = rgb * (1 + (shade[None, :] * near_edge)[..., None])
    if texture:
        n = fractal(W, h, 16, max(1, h // 64), seed, octaves=3)
        rgb = rgb * (1 + (n[..., None] - 0.5) * texture)
    if haze_colour is not None and haze:
        rgb = rgb * (1 - haze) + _c(haze_colour) * haze
    return np.clip(rgb, 0, 1), alpha


def _clouds(h, seed, cells, cover, top_colour, bottom_colour, band=(0.0, 1.0), softness=0.12, opacity=1.0):
    """Soft clouds from thresholded noise, lighter on top; only within band (fractions of the height)."""
    n = fractal(W, h, cells, max(1, cells * h // W), seed, octaves=5, gain=0.5)
    ys = (np.arange(h, dtype=np.float64) + 0.5) / h
    lo, hi = band
    weight = np.clip(np.minimum(ys - lo, hi - ys) / ((hi - lo) * 0.3), 0, 1)[:, None]
    density = np.clip((n - (1 - cover)) / softness, 0, 1) * weight
    # light from above: where the density just above is lower, the cloud is lit
    above = np.roll(density, 3, axis=0)
    lit = np.clip((density - above) * 2.0 + 0.5, 0, 1)
    vert = np.clip((ys[:, None] - lo) / max(hi - lo, 1e-6), 0, 1)
    base = _c(top_colour) * (1 - vert[..., None]) + _c(bottom_colour) * vert[..., None]
    rgb = base * (0.85 + 0.3 * lit[..., None])
    return np.clip(rgb, 0, 1), np.clip(density * opacity, 0, 1)


def _stars(rgb, count, seed, max_y):
    rng = np.random.default_rng(seed)
    xs = rng.integers(0, W, count)
    ys = rng.integers(0, max_y, count)
    bright = rng.random(count) * 0.7 + 0.3
    for x, y, b in zip(xs, ys, bright):
        fade = 1.0 - y / float(max_y)
        rgb[y, x] = rgb[y, x] * (1 - b * fade) + b * fade
        if b > 0.9:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                yy, xx = y + dy, (x + dx) % W
                if 0 <= yy < rgb.shape[0]:
                    rgb[yy, xx] = rgb[yy, xx] * (1 - 0.35 * fade) + 0.35 * fade


def _buildings(h, seed, count, min_w, max_w, min_h, max_h, colour, windows, window_colours, lit_share,
               haze_colour=None, haze=0.0, antennas=0):
    """A skyline of boxes along the bottom, wrapping in x, with window grids and a few aerial lights."""
    rng = np.random.default_rng(seed)
    rgb, alpha = _layer(h)
    base = _c(colour)
    lights = []
    for _ in range(count):
        x0 = int(rng.integers(0, W))
        bw = int(rng.integers(min_w, max_w))
        bh = int(rng.integers(min_h, max_h))
        top = h - bh
        shade = 0.8 + 0.4 * rng.random()
        cols = [(x0 + i) % W for i in range(bw)]
        block = np.clip(base * shade, 0, 1)
        for i, x in enumerate(cols):
            edge = 1.25 if i < 2 else (0.75 if i >= bw - 2 else 1.0)  # lit left side, dark right side
            rgb[top:, x] = np.clip(block * edge, 0, 1)
            alpha[top:, x] = 1.0
        if windows:
            wx, wy, ww, wh = windows
            for yy in range(top + wy, h - wy, wy + wh):
                for i in range(3, bw - 3 - ww, wx + ww):
                    if rng.random() < lit_share:
                        c = _c(window_colours[int(rng.integers(0, len(window_colours)))])
                        k = 0.55 + 0.45 * rng.random()
                        for dx in range(ww):
                            x = (x0 + i + dx) % W
                            rgb[yy:yy + wh, x] = c * k + rgb[yy:yy + wh, x] * (1 - k)
        if antennas and rng.random() < 0.35:
            ax = (x0 + bw // 2) % W
            ah = int(rng.integers(8, antennas))
            rgb[top - ah:top, ax] = base
            alpha[top - ah:top, ax] = 1.0
            lights.append((ax, top - ah))
    if haze_colour is not None:
        rgb = rgb * (1 - haze) + _c(haze_colour) * haze
    for x, y in lights:
        for dy in range(-1, 2):
            for dx in range(-1, 2):
                k = 1.0 if dx == 0 and dy == 0 else 0.4
                yy, xx = y + dy, (x + dx) % W
                if 0 <= yy < h:
                    rgb[yy, xx] = rgb[yy, xx] * (1 - k) + _c(P.NEON_RED) * k
                    alpha[yy, xx] = max(alpha[yy, xx], k)
    return rgb, alpha


def _rgba(rgb, alpha):
    out = np.empty(alpha.shape + (4,), np.uint8)
    out[..., :3] = _dither(rgb)
    out[..., 3] = to_u8(alpha)
    # fully clear pixels carry the colour of the scenery's top, so filtering never darkens an edge
    return Image.fromarray(out, "RGBA")


def _rgb(rgb):
    return Image.fromarray(_dither(rgb), "RGB")


def _blur(values, radius):
    """A box blur (three passes, near a Gaussian) that wraps in x and clamps in y."""
    out = values
    for _ in range(3):
        pad = np.concatenate([out[:, -radius:], out, out[:, :radius]], axis=1)
        c = np.cumsum(pad, axis=1)
        c = np.concatenate([np.zeros((c.shape[0], 1)), c], axis=1)
        out = (c[:, 2 * radius + 1:] - c[:, :-2 * radius - 1]) / (2 * radius + 1)
        pad = np.concatenate([np.repeat(out[:1], radius, axis=0), out, np.repeat(out[-1:], radius, axis=0)], axis=0)
        c = np.cumsum(pad, axis=0)
        c = np.concatenate([np.zeros((1, c.shape[1])), c], axis=0)
        out = (c[2 * radius + 1:] - c[:-2 * radius - 1]) / (2 * radius + 1)
    return out


def _cumulus(h, seed, clouds, base_range, width_range, puff_range, light, shade, flat=True, rough=6.0):
    """Puffy clouds built of overlapping soft discs, lit from the top left, flat underneath; wraps in x."""
    rng = np.random.default_rng(seed)
    ys, xs = np.mgrid[0:h, 0:W].astype(np.float64)
    edge_noise = (fractal(W, h, 32, max(1, 32 * h // W), seed + 1, octaves=3) - 0.5) * rough
    density = np.zeros((h, W))
    bases = np.full((h, W), float(h))
    for _ in range(clouds):
        cx = rng.random() * W
        base = base_range[0] + rng.random() * (base_range[1] - base_range[0])
        width = width_range[0] + rng.random() * (width_range[1] - width_range[0])
        puffs = max(3, int(width / (puff_range[0] + puff_range[1]) * 2.4))
        for i in range(puffs):
            u = (i + 0.5) / puffs - 0.5
            px = cx + u * width + (rng.random() - 0.5) * width / puffs
            r = puff_range[0] + rng.random() * (puff_range[1] - puff_range[0])
            r *= 1.0 - 0.55 * abs(u) * 2  # taller in the middle
            py = base - r * (0.55 + 0.25 * rng.random())
            dx = np.abs(xs - px)
            dx = np.minimum(dx, W - dx)
            dist = np.sqrt(dx * dx + (ys - py) ** 2) + edge_noise
            disc = np.clip((r - dist) / 2.0, 0, 1)
            if flat:
                disc = disc * np.clip((base - ys) / 3.0 + 1.0, 0, 1)
            grow = disc > density
            bases = np.where(grow, base, bases)
            density = np.maximum(density, disc)
    soft = _blur(density, 5)
    lit = 1.0 - np.roll(np.roll(soft, 9, axis=0), 9, axis=1)
    lit = np.clip(lit * 1.3, 0, 1)
    under = np.clip((ys - (bases - 26)) / 26.0, 0, 1)  # darker toward the flat bottom
    k = np.clip(lit * 0.85 + 0.15 - under * 0.5, 0, 1)[..., None]
    rgb = _c(shade) * (1 - k) + _c(light) * k
    return rgb, density


def _streaks(rgb, seed, band, colour, strength):
    """Thin high cloud streaks, stretched along x."""
    h = rgb.shape[0]
    n = fractal(W, h, 3, 40, seed, octaves=4, gain=0.55)
    ys = (np.arange(h, dtype=np.float64) + 0.5) / h
    lo, hi = band
    weight = np.clip(np.minimum(ys - lo, hi - ys) / ((hi - lo) * 0.35), 0, 1)[:, None]
    k = (np.clip((n - 0.55) * 4.0, 0, 1) * weight * strength)[..., None]
    return rgb * (1 - k) + _c(colour) * k


def _faces(profile, depth_scale, shade_range):
    """Per column: how much a surface rising to the right faces the top-left light (0 dark .. 1 lit)."""
    slope = (np.roll(profile, -1) - np.roll(profile, 1)) / 2.0
    lit = (-slope + 1.0) / np.sqrt(slope * slope + 1.0) / np.sqrt(2.0)
    return np.clip(lit, 0, 1)


def _shaded_land(h, profile, lit_colour, dark_colour, deep_colour, face_depth, seed, texture=0.15,
                 haze_colour=None, haze=0.0):
    """Land under a wrapping profile: faces lit by their slope near the top, deepening below."""
    ys = np.arange(h, dtype=np.float64)[:, None]
    depth = ys + 0.5 - profile[None, :]
    alpha = np.clip(depth + 0.5, 0, 1)
    face = _faces(profile, 1, None)[None, :]
    face = _blur(np.repeat(face, 1, axis=0), 1)[0][None, :] if False else face
    near = np.clip(1.0 - depth / face_depth, 0, 1)
    k = (face * near + 0.35 * (1 - near))[..., None]
    rgb = _c(dark_colour) * (1 - k) + _c(lit_colour) * k
    span = max(1.0, h - float(profile.min()))
    t = np.clip(depth / span, 0, 1)[..., None]
    rgb = rgb * (1 - t * 0.6) + _c(deep_colour) * t * 0.6
    if texture:
        n = fractal(W, h, 24, max(1, 24 * h // W), seed, octaves=4)
        rgb = rgb * (1 + (n[..., None] - 0.5) * texture)
    if haze_colour is not None and haze:
        rgb = rgb * (1 - haze) + _c(haze_colour) * haze
    return np.clip(rgb, 0, 1), alpha


def _mix_over(rgb, top_rgb, top_alpha):
    k = top_alpha[..., None]
    return rgb * (1 - k) + top_rgb * k


def _peaks(h, seed, peaks, height_range, slope_range, lit_colour, dark_colour, snow_lit, snow_dark, snow_share,
           haze_colour, haze, plateau=0.0, rough=14.0):
    """A range of faceted peaks, taller ones behind: left faces lit, right faces in shade, snow on the tops."""
    rng = np.random.default_rng(seed)
    ys, xs = np.mgrid[0:h, 0:W].astype(np.float64)
    rgb = np.zeros((h, W, 3))
    alpha = np.zeros((h, W))
    edge_n = (fractal(W, h, 64, max(1, 64 * h // W), seed + 1, octaves=3) - 0.5)
    ridge_n = (fractal(W, h, 8, max(1, 16 * h // W), seed + 2, octaves=3) - 0.5)
    snow_n = fractal(W, h, 48, max(1, 12 * h // W), seed + 3, octaves=3)
    items = []
    for i in range(peaks):
        px = (i + rng.random() * 0.8) * W / peaks
        top = height_range[0] + rng.random() * (height_range[1] - height_range[0])
        items.append((top, px, slope_range[0] + rng.random() * (slope_range[1] - slope_range[0]),
                      slope_range[0] + rng.random() * (slope_range[1] - slope_range[0])))
    items.sort()  # smallest top value (tallest peak) first: drawn behind
    for top, px, sl, sr in items:
        dx = ((xs - px + W / 2) % W) - W / 2
        surface = top + np.where(dx < 0, -dx * sl, dx * sr)
        if plateau:
            surface = np.maximum(surface, top + plateau)
        surface = surface + edge_n * rough
        inside = np.clip(ys + 0.5 - surface, 0, 1)
        ridge = (ys - top) * ridge_n * 0.8  # the ridge line wanders as it falls
        side = np.clip((dx - ridge) / 3.0 + 0.5, 0, 1)  # 0 lit face, 1 shaded face
        fall = np.clip((ys - top) / (h - top), 0, 1)
        face = _c(lit_colour) * (1 - side[..., None]) + _c(dark_colour) * side[..., None]
        face = face * (1 - fall[..., None] * 0.35)
        depth = ys - surface
        snow_depth = (h - top) * snow_share * (0.55 + snow_n * 0.9)
        snow = np.clip((snow_depth - (ys - top)) / 4.0, 0, 1) * np.clip(depth / 2.0 + 1, 0, 1) * (snow_share > 0)
        snow = snow * np.clip((snow_n - 0.25) * 3.0 + 0.6, 0, 1)
        snow_rgb = _c(snow_lit) * (1 - side[..., None]) + _c(snow_dark) * side[..., None]
        face = face * (1 - snow[..., None]) + snow_rgb * snow[..., None]
        rgb = rgb * (1 - inside[..., None]) + face * inside[..., None]
        alpha = np.maximum(alpha, inside)
    rgb = rgb * (1 - haze) + _c(haze_colour) * haze
    return np.clip(rgb, 0, 1), alpha


# --- the five themes

def sky():
    far = _gradient(FAR_H, [(0, P.SKY_TOP), (0.4, P.SKY_HIGH), (0.75, P.SKY_MID), (1, P.SKY_HAZE)])
    far = _glow(far, 160, 90, 520, P.SKY_HAZE, 0.35)
    far = _glow(far, 160, 90, 140, P.CLOUD_LIGHT, 0.3)
    far = _streaks(far, 3, (0.05, 0.45), P.CLOUD_MID, 0.35)
    c_rgb, c_a = _cumulus(FAR_H, 4, 7, (600, 700), (120, 260), (18, 34), P.CLOUD_MID, P.SKY_MID)
    far = _mix_over(far, c_rgb * 0.7 + _c(P.SKY_HAZE) * 0.3, c_a * 0.7)
    mid = _cumulus(MID_H, 5, 6, (200, 420), (180, 330), (30, 60), P.CLOUD_LIGHT, P.CLOUD_DARK)
    mid = (mid[0] * 0.8 + _c(P.SKY_MID) * 0.2, mid[1] * 0.92)
    near_rgb, near_a = _cumulus(NEAR_H, 9, 9, (300, 420), (200, 360), (50, 90), P.CLOUD_LIGHT, P.CLOUD_DARK,
                                flat=False)
    ys = np.arange(NEAR_H, dtype=np.float64)[:, None]
    floor = np.clip((ys - 300) / 20.0, 0, 1) * np.ones((1, W))  # the cloud sea closes the bottom
    near_rgb = _mix_over(near_rgb, np.full_like(near_rgb, _c(P.CLOUD_DARK)), floor * (1 - near_a))
    near_a = np.maximum(near_a, floor)
    return far, (mid[0], mid[1]), (near_rgb, near_a)


def desert():
    far = _gradient(FAR_H, [(0, P.SKY_TOP), (0.35, P.DUSK_HIGH), (0.7, P.DUSK_MID), (1, P.DUSK_LOW)])
    far = _glow(far, 220, 400, 520, P.DUSK_LOW, 0.5)
    far = _glow(far, 220, 400, 150, P.DUSK_SUN, 0.5)
    ys, xs = np.mgrid[0:FAR_H, 0:W].astype(np.float64)
    sun = np.clip((40.0 - np.sqrt((xs - 220) ** 2 + (ys - 400) ** 2)) * 0.7, 0, 1)[..., None]
    far = far * (1 - sun) + _c("#ffe2a8") * sun
    far = _streaks(far, 13, (0.15, 0.62), P.DUSK_LOW, 0.45)
    # distant mesas: flat tops, steep lit faces, strata
    mid_rgb, mid_a = _peaks(MID_H, 21, 5, (60, 200), (2.2, 3.2), P.DUSK_LOW, P.DUSK_MID, P.DUSK_LOW, P.DUSK_MID, 0,
                            P.DUSK_MID, 0.3, plateau=70, rough=8)
    low_rgb, low_a = _peaks(MID_H, 24, 8, (300, 360), (0.5, 0.9), "#8a5a48", "#5a3c3c", P.DUSK_LOW, P.DUSK_MID, 0,
                            P.DUSK_MID, 0.2, plateau=20, rough=6)
    mid_rgb = _mix_over(mid_rgb, low_rgb, low_a)
    mid_a = np.maximum(mid_a, low_a)
    ys_m = np.arange(MID_H, dtype=np.float64)[:, None]
    strata_n = fractal(W, MID_H, 8, 64, 23, octaves=2)
    strata = ((np.floor((ys_m + strata_n * 10) / 14) % 2) == 0)
    mid_rgb = mid_rgb * np.where(strata[..., None], 0.92, 1.0)
    dunes = ridge_line(W, [2, 5, 13], [1.0, 0.45, 0.12], seed=31)
    crest = NEAR_H - 110 - (1.0 - np.abs(dunes)) * 80
    near_rgb, near_a = _shaded_land(NEAR_H, crest, P.SAND, P.SAND_MID, "#3e2d1d", 50, 32, 0.1)
    # ripples on the sand, slanting with the wind
    ys_n, xs_n = np.mgrid[0:NEAR_H, 0:W].astype(np.float64)
    rip_n = fractal(W, NEAR_H, 16, 6, 33, octaves=2)
    ripple = np.clip(1 - np.abs(((ys_n + xs_n * 0.12 + rip_n * 24) % 11) - 5.5) / 1.2, 0, 1) * 0.06
    near_rgb = near_rgb * (1 - ripple[..., None])
    return far, (mid_rgb, mid_a), (near_rgb, near_a)


def sea():
    far = _gradient(FAR_H, [(0, P.SKY_TOP), (0.45, P.SKY_HIGH), (0.85, P.SKY_MID), (1, P.SKY_HAZE)])
    far = _glow(far, 180, 120, 500, P.SKY_HAZE, 0.3)
    far = _streaks(far, 16, (0.05, 0.4), P.CLOUD_MID, 0.3)
    c_rgb, c_a = _cumulus(FAR_H, 17, 8, (380, 540), (100, 240), (16, 32), P.CLOUD_LIGHT, P.CLOUD_DARK)
    far = _mix_over(far, c_rgb * 0.6 + _c(P.SKY_HAZE) * 0.4, c_a * 0.8)
    # the middle layer: a hazy horizon with islands, then open water down to its bottom
    horizon = 300
    mid_rgb = _gradient(MID_H, [(0, P.SEA_MID), (horizon / MID_H, P.SEA_MID), (1, P.SEA_DEEP)])
    ys, xs = np.mgrid[0:MID_H, 0:W].astype(np.float64)
    below = np.clip((ys - horizon) / (MID_H - horizon), 0, 1)
    n = fractal(W, MID_H, 48, 96, 19, octaves=2)
    glint = np.clip((n - 0.66) * 5, 0, 1) * (ys > horizon + 2) * (1 - below) * 0.5
    mid_rgb = _mix_over(mid_rgb, np.full_like(mid_rgb, _c(P.SEA_HI)), glint)
    mid_rgb = _mix_over(mid_rgb, np.full_like(mid_rgb, _c(P.SKY_HAZE)), np.clip(1 - (ys - horizon) / 30, 0, 1)
                        * (ys >= horizon) * 0.5)
    mid_a = (ys >= horizon).astype(np.float64)
    isl_rgb, isl_a = _peaks(MID_H, 41, 4, (160, 250), (0.45, 0.9), P.MOUNT_FAR, P.MOUNT_MID, P.MOUNT_FAR,
                            P.MOUNT_MID, 0, P.SKY_MID, 0.45, plateau=12, rough=10)
    isl_a = isl_a * (ys < horizon + 1)
    mid_rgb = _mix_over(mid_rgb, isl_rgb, isl_a)
    mid_a = np.maximum(mid_a, isl_a)
    # the near layer: swells with foam crests
    near_rgb = _gradient(NEAR_H, [(0, P.SEA), (1, P.SEA_DEEP)])
    ys_n, xs_n = np.mgrid[0:NEAR_H, 0:W].astype(np.float64)
    surface = 190 + 6 * ridge_line(W, [8, 16], [1.0, 0.5], seed=45)[None, :]
    near_a = np.clip(ys_n + 0.5 - surface, 0, 1)
    phase = ys_n - surface
    wave_n = fractal(W, NEAR_H, 24, 8, 46, octaves=3)
    crest = np.clip(1 - np.abs(((phase + wave_n * 30) % 38) - 3) / 3.0, 0, 1) * np.clip(wave_n * 2 - 0.6, 0, 1)
    near_rgb = _mix_over(near_rgb, np.full_like(near_rgb, _c(P.FOAM)), crest * 0.5 * (phase > 0))
    top_foam = np.clip(1 - np.abs(phase - 1.5) / 2.0, 0, 1)
    near_rgb = _mix_over(near_rgb, np.full_like(near_rgb, _c(P.FOAM)), top_foam * 0.8)
    lit = np.clip(1 - phase / 60, 0, 1) * 0.25
    near_rgb = _mix_over(near_rgb, np.full_like(near_rgb, _c(P.SEA_HI)), lit * (phase > 2))
    return far, (mid_rgb, mid_a), (near_rgb, near_a)


def city():
    far = _gradient(FAR_H, [(0, P.NIGHT_TOP), (0.55, P.NIGHT_MID), (1, P.NIGHT_LOW)])
    _stars(far, 420, 51, int(FAR_H * 0.7))
    far = _glow(far, 220, 140, 90, "#c8d4e2", 0.3)
    ys, xs = np.mgrid[0:FAR_H, 0:W].astype(np.float64)
    moon = np.clip((30.0 - np.sqrt((xs - 220) ** 2 + (ys - 140) ** 2)) * 0.8, 0, 1)
    crescent = np.clip((30.0 - np.sqrt((xs - 234) ** 2 + (ys - 132) ** 2)) * 0.8, 0, 1)
    moon = np.clip(moon - crescent, 0, 1)[..., None]
    far = far * (1 - moon) + _c("#f2f0e0") * moon
    far = _glow(far, 512, FAR_H + 250, 760, "#3a4660", 0.55)
    mid = _buildings(MID_H, 52, 90, 20, 70, 80, 300, P.CITY_FAR, (3, 6, 2, 2), [P.WINDOW_WARM, P.WINDOW_COOL],
                     0.18, P.NIGHT_LOW, 0.25, antennas=40)
    near = _buildings(NEAR_H, 53, 34, 50, 130, 100, 330, P.CITY_NEAR, (4, 8, 4, 4),
                      [P.WINDOW_WARM, P.WINDOW_WARM, P.WINDOW_COOL], 0.3, antennas=60)
    return far, mid, near


def base():
    far = _gradient(FAR_H, [(0, P.SKY_TOP), (0.45, P.SKY_HIGH), (0.85, P.SKY_MID), (1, P.SKY_LOW)])
    far = _glow(far, 200, 120, 480, P.SKY_HAZE, 0.3)
    far = _streaks(far, 61, (0.05, 0.5), P.CLOUD_MID, 0.3)
    # the range: faceted peaks, snow on their tops
    back_rgb, back_a = _peaks(MID_H, 62, 7, (40, 160), (0.8, 1.4), P.MOUNT_FAR, P.MOUNT_MID, P.SNOW, P.SNOW_SHADE,
                              0.28, P.SKY_MID, 0.5)
    front_rgb, front_a = _peaks(MID_H, 63, 9, (200, 300), (0.6, 1.0), P.MOUNT_MID, P.MOUNT_NEAR, P.SNOW_SHADE,
                                P.MOUNT_FAR, 0.15, P.SKY_MID, 0.35)
    mid_rgb = _mix_over(back_rgb, front_rgb, front_a)
    mid_a = np.maximum(back_a, front_a)
    hills = ridge_line(W, [2, 5, 17], [1.0, 0.4, 0.1], seed=65)
    prof_near = NEAR_H - 120 - hills * 45
    near_rgb, near_a = _shaded_land(NEAR_H, prof_near, P.MOUNT_MID, P.MOUNT_NEAR, "#141a21", 100, 66, 0.15)
    # the base on the hills: low hangars with round roofs, a tower, masts with red lights, lit windows
    rng = np.random.default_rng(67)
    ys_n, xs_n = np.mgrid[0:NEAR_H, 0:W].astype(np.float64)
    for k in range(6):
        x0 = int(k * W / 6 + rng.integers(0, 50))
        bw = int(rng.integers(56, 96))
        ground = float(prof_near[(x0 + bw // 2) % W]) + 6
        bh = float(rng.integers(18, 30))
        dx = (xs_n - x0) % W
        inside_x = dx < bw
        roof = ground - bh - 8 * np.sqrt(np.clip(1 - ((dx - bw / 2) / (bw / 2)) ** 2, 0, 1))
        body = inside_x & (ys_n >= roof) & (ys_n <= ground + 3)
        lit = np.clip(1 - dx / bw * 1.6, 0, 1) * 0.45
        colour = _c(P.METAL_DARK) * (0.8 + lit[..., None])
        near_rgb = np.where(body[..., None], colour, near_rgb)
        near_a = np.where(body, 1.0, near_a)
        door = inside_x & (dx > bw * 0.3) & (dx < bw * 0.7) & (ys_n > ground - bh * 0.6) & (ys_n < ground)
        near_rgb = np.where(door[..., None], _c(P.METAL_DEEP), near_rgb)
        lamp = inside_x & (np.abs(ys_n - (ground - bh * 0.6 - 3)) < 1.5) & ((dx.astype(np.int64) % 8) < 3) & \
            (dx > bw * 0.3) & (dx < bw * 0.7)
        near_rgb = np.where(lamp[..., None], _c(P.WINDOW_WARM), near_rgb)
        mx = (x0 + bw + int(rng.integers(6, 20))) % W
        mtop = int(ground - bh - 50 - rng.integers(0, 30))
        near_rgb[mtop:int(ground), mx] = _c(P.METAL_MID)
        near_a[mtop:int(ground), mx] = 1.0
        near_rgb[mtop - 1:mtop + 2, max(mx - 1, 0):mx + 2] = _c(P.NEON_RED)
        near_a[mtop - 1:mtop + 2, max(mx - 1, 0):mx + 2] = 1.0
    return far, (mid_rgb, mid_a), (near_rgb, near_a)


THEMES = [
    ("Sky", sky, "open sky above a sea of clouds"),
    ("Sand", desert, "desert at dusk: mesas and dunes"),
    ("Sea", sea, "sea with islands and rock stacks"),
    ("City", city, "night city skyline"),
    ("Base", base, "mountain base under snowy peaks"),
]


def water():
    """The water surface band: a lit, foamy top edge fading into translucent deep water (256x64)."""
    w, h = 256, 64
    ys = np.arange(h, dtype=np.float64)[:, None]
    crest = 6 + 2.5 * ridge_line(w, [4, 8], [1.0, 0.4], seed=71)[None, :] / 1.4
    depth = ys + 0.5 - crest
    alpha = np.clip(depth + 0.5, 0, 1) * (0.55 + 0.35 * np.clip(depth / 40, 0, 1))
    t = np.clip(depth / h, 0, 1)[..., None]
    rgb = _c(P.SEA_HI) * (1 - t) + _c(P.SEA_DEEP) * t
    foam = np.clip(1 - np.abs(depth - 1.5) / 2.5, 0, 1)
    n = fractal(w, h, 16, 4, 72, octaves=3)
    streaks = np.clip((n - 0.62) * 5, 0, 1) * np.clip(1 - depth / 24, 0, 1) * (depth > 3)
    k = np.clip(foam + streaks * 0.6, 0, 1)[..., None]
    rgb = rgb * (1 - k) + _c(P.FOAM) * k
    alpha = np.maximum(alpha, np.clip(foam, 0, 1) * 0.95 * (depth > -1))
    out = np.empty((h, w, 4), np.uint8)
    out[..., :3] = to_u8(np.clip(rgb, 0, 1))
    out[..., 3] = to_u8(np.clip(alpha, 0, 1))
    return Image.fromarray(out, "RGBA")


def textures():
    out = []
    for name, fn, desc in THEMES:
        far, mid, near = fn()
        out.append(Texture("Bg%s1" % name, _rgb(np.clip(far, 0, 1)), desc + ": far sky (1024x768, opaque)", True))
        out.append(Texture("Bg%s2" % name, _rgba(np.clip(mid[0], 0, 1), mid[1]),
                           desc + ": middle layer (1024x512, bottom-aligned)", True))
        out.append(Texture("Bg%s3" % name, _rgba(np.clip(near[0], 0, 1), near[1]),
                           desc + ": near layer (1024x384, bottom-aligned)", True))
    out.append(Texture("Water", water(), "water surface band (256x64): foam at the top, tiles in x", True))
    return out
