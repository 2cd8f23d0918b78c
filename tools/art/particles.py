"""Particle pictures for the effects: soft dots, glows, rings, streaks, sparks, flashes, smoke, fire, debris.

The shapes meant for the additive blend are white with the shape in alpha, so
an effect tints them with its colour; smoke and debris carry their own colour
for the alpha blend. Strips of equal frames (Smoke, Fire, Debris, Blast) lie
side by side for "Page" pieces.
"""
import numpy as np
from PIL import Image

import palette as P
from noise import fractal, to_u8
from sprite import Sprite
from svg import Drawing, outline, render


def _grid(w, h):
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float64)
    return (xs + 0.5 - w / 2.0) / (w / 2.0), (ys + 0.5 - h / 2.0) / (h / 2.0)


def _white(alpha):
    h, w = alpha.shape
    rgba = np.empty((h, w, 4), np.uint8)
    rgba[..., :3] = 255
    rgba[..., 3] = to_u8(np.clip(alpha, 0.0, 1.0))
    return Image.fromarray(rgba, "RGBA")


def _coloured(rgb, alpha):
    h, w = alpha.shape
    rgba = np.empty((h, w, 4), np.uint8)
    for i in range(3):
        rgba[..., i] = to_u8(np.clip(rgb[i], 0.0, 1.0))
    rgba[..., 3] = to_u8(np.clip(alpha, 0.0, 1.0))
    return Image.fromarray(rgba, "RGBA")


def _falloff(r2, power):
    t = np.clip(1.0 - r2, 0.0, 1.0)
    return t ** power


def soft(size):
    x, y = _grid(size, size)
    return _white(_falloff(x * x + y * y, 2))


def glow(size):
    x, y = _grid(size, size)
    r = np.sqrt(x * x + y * y)
    t = np.clip(1.0 - r, 0.0, 1.0)
    return _white(t * t * t * 0.7 + _falloff(x * x + y * y, 8) * 0.3)


def ring(size):
    x, y = _grid(size, size)
    r = np.sqrt(x * x + y * y)
    band = np.clip(1.0 - np.abs(r - 0.8) / 0.16, 0.0, 1.0)
    inner = np.clip(1.0 - np.abs(r - 0.8) / 0.45, 0.0, 1.0) * (r < 0.8)
    return _white(band * band * (3 - 2 * band) + inner * inner * 0.25)


def streak(w, h, sharp):
    x, y = _grid(w, h)
    along = np.clip(1.0 - x * x, 0.0, 1.0)
    across = np.clip(1.0 - y * y, 0.0, 1.0) ** sharp
    head = np.clip(1.0 - ((x + 0.5) ** 2 * 4 + y * y), 0.0, 1.0) ** 2
    return _white(along * across + head * 0.5)


def star(size):
    x, y = _grid(size, size)
    ax, ay = np.abs(x), np.abs(y)
    arms = np.clip(1.0 - ax, 0, 1) ** 3 * np.clip(1.0 - ay * 14, 0, 1) + \
        np.clip(1.0 - ay, 0, 1) ** 3 * np.clip(1.0 - ax * 14, 0, 1)
    return _white(np.clip(arms + _falloff(x * x + y * y, 6) + _falloff((x * x + y * y) * 16, 2), 0, 1))


def flash(w, h):
    """A muzzle flash: a bright cone opening to the left from the muzzle at the right edge."""
    x, y = _grid(w, h)
    u = (1.0 - x) / 2.0  # 0 at the right edge, 1 at the left
    width = 0.15 + 0.85 * np.sqrt(np.clip(u, 0, 1)) * np.clip(1.2 - u, 0, 1)
    across = np.clip(1.0 - (y / np.maximum(width, 0.05)) ** 2, 0, 1)
    along = np.clip(1.0 - u, 0, 1) ** 1.5
    base = _falloff(((x - 0.75) * 2.0) ** 2 + (y * 1.2) ** 2, 2)
    return _white(np.clip(across * along + base, 0, 1))


def _blob(size, seed, rough):
    x, y = _grid(size, size)
    n = fractal(size, size, 4, 4, seed, octaves=4, wrap_y=True)
    r = np.sqrt(x * x + y * y) * 1.25 + (n - 0.5) * rough
    window = np.clip((1.0 - np.maximum(np.abs(x), np.abs(y))) * 10.0, 0.0, 1.0)
    return np.clip(1.0 - r, 0.0, 1.0) * window, n


def smoke_strip(size, frames):
    images = []
    for i in range(frames):
        edge, n = _blob(size, 40 + i, 0.7)
        alpha = np.clip(edge * 2.2, 0, 1) ** 1.5 * (0.55 + 0.45 * n)
        x, y = _grid(size, size)
        # light from the top left, shade to the bottom right
        shade = np.clip(0.82 - (x + y) * 0.16 + (n - 0.5) * 0.3, 0.35, 1.0)
        grey = [shade * 0.93, shade * 0.95, shade]
        images.append(_coloured(grey, alpha))
    return _strip(images)


def fire_strip(size, frames):
    images = []
    for i in range(frames):
        edge, n = _blob(size, 70 + i, 0.9)
        alpha = np.clip(edge * 2.6, 0, 1) ** 1.2 * (0.35 + 0.65 * n)
        images.append(_white(alpha))
    return _strip(images)


def blast_strip(size, frames):
    """A coloured explosion: white-hot core, orange flame, red edge, a grey smoky end."""
    images = []
    x, y = _grid(size, size)
    hot = np.array(P.rgb(P.THRUST_CORE)) / 255.0
    warm = np.array(P.rgb(P.THRUST_WARM)) / 255.0
    cool = np.array(P.rgb(P.THRUST_COOL)) / 255.0
    soot = np.array(P.rgb(P.CLOUD_DARK)) / 255.0
    window = np.clip((1.0 - np.maximum(np.abs(x), np.abs(y))) * 10.0, 0.0, 1.0)
    for i in range(frames):
        t = i / (frames - 1.0)
        n = fractal(size, size, 4, 4, 100 + i, octaves=4, wrap_y=True)
        radius = 0.3 + 0.55 * np.sqrt(t)
        r = np.sqrt(x * x + y * y) + (n - 0.5) * (0.25 + 0.35 * t)
        inside = np.clip((radius - r) / 0.18, 0, 1) * window
        heat = np.clip((1.0 - r / radius) * (1.7 - 1.5 * t) + (n - 0.5) * 0.4, 0, 1)
        rgb = []
        for c in range(3):
            lo = cool[c] + (soot[c] - cool[c]) * min(1.0, t * 1.3)
            mid = lo + (warm[c] - lo) * np.clip(heat * 2.0, 0, 1)
            rgb.append(mid + (hot[c] - mid) * np.clip(heat * 2.0 - 1.0, 0, 1))
        alpha = inside * (1.0 - t * t * 0.75) * (0.75 + 0.25 * n)
        images.append(_coloured(rgb, alpha))
    return _strip(images)


def debris_strip():
    size = 12
    images = []
    shapes = [
        [(1, 4), (7, 1), (11, 5), (8, 10), (3, 9)],
        [(2, 2), (10, 3), (9, 9), (1, 7)],
        [(1, 6), (5, 1), (11, 3), (10, 8), (4, 11)],
        [(3, 1), (9, 2), (11, 9), (2, 10)],
    ]
    for i, shape in enumerate(shapes):
        d = Drawing(size, size)
        fill = d.lit(P.GUN_HI, P.GUN_LIGHT, P.GUN_MID, P.GUN_DARK) if i % 2 == 0 else \
            d.lit(P.ENEMY_LIGHT, P.ENEMY_MID, P.ENEMY_DARK, P.ENEMY_DEEP)
        d.poly(shape, fill, P.GUN_LINE, 0.8)
        images.append(render(d))
    return _strip(images)


def bubble(size):
    x, y = _grid(size, size)
    r = np.sqrt(x * x + y * y)
    rim = np.clip(1.0 - np.abs(r - 0.78) / 0.2, 0, 1)
    spot = _falloff(((x + 0.3) ** 2 + (y + 0.3) ** 2) * 12, 2)
    return _white(np.clip(rim * 0.8 + spot + (r < 0.8) * 0.12, 0, 1))


def _strip(images):
    w, h = images[0].size
    out = Image.new("RGBA", (w * len(images), h), (255, 255, 255, 0))
    for i, image in enumerate(images):
        out.paste(image, (i * w, 0))
    return out


def sprites():
    return [
        Sprite("Soft", soft(32), "soft round dot (32x32, white, additive)"),
        Sprite("Glow", glow(64), "wide glow (64x64, white, additive)"),
        Sprite("Ring", ring(64), "shock ring (64x64, white, additive)"),
        Sprite("Streak", streak(32, 8, 2), "soft streak (32x8, white, head at the left)"),
        Sprite("Spark", streak(16, 4, 4), "sharp spark (16x4, white)"),
        Sprite("Star", star(48), "four-point flash (48x48, white)"),
        Sprite("Flash", flash(32, 16), "muzzle flash (32x16, white), opening left from the muzzle at its right edge",
               pivot=(31.0, 8.0)),
        Sprite("Bubble", bubble(8), "water bubble (8x8, white)"),
        Sprite("Smoke", smoke_strip(64, 4), "smoke puffs, 4 frames of 64x64, grey, alpha blend", frames=4),
        Sprite("Fire", fire_strip(64, 4), "fire blobs, 4 frames of 64x64, white, additive", frames=4),
        Sprite("Blast", blast_strip(64, 8), "explosion, 8 frames of 64x64 in its own colours", frames=8),
        Sprite("Debris", debris_strip(), "metal chunks, 4 frames of 12x12, alpha blend", frames=4),
    ]
