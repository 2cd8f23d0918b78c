#!/usr/bin/python3
"""Draw the window icon and the game cursor.

  Data/Icon.png    64x64: the craft emblem (a warm metallic craft on a dark blue-grey
                   badge with a cyan ring), light from the top left
  Data/Cursor.png  32x32: a cyan crosshair with a dark outline; its hot spot is the
                   centre pixel (16, 16), where the game puts it

Shapes are drawn 8 times larger and scaled down, so edges are smooth.
Run from anywhere: /usr/bin/python3 tools/gen_icons.py [--check]
"""
import math
import os
import sys

try:
    from PIL import Image, ImageDraw
except ImportError:  # a python without PIL first on PATH: try the system one
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("gen_icons.py needs python3-pil")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
import palette  # noqa: E402

# The few colours these two pictures use, as RGB tuples from the game's palette.
OUTLINE = palette.rgb(palette.NIGHT_TOP)
ACCENT = palette.rgb(palette.UI_ACCENT)
ACCENT_DARK = palette.rgb(palette.UI_ACCENT_DARK)
SKY_LIGHT = palette.rgb(palette.SKY_LOW)
SKY_DEEP = palette.rgb(palette.SKY_TOP)
CRAFT_LIGHT = palette.rgb(palette.PLAYER_LIGHT)
CRAFT = palette.rgb(palette.PLAYER_MID)
CRAFT_DARK = palette.rgb(palette.PLAYER_DARK)

OUT_DIR = os.path.join(ROOT, "Data")
SCALE = 8


def rgba(rgb, alpha=255):
    return rgb + (alpha,)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def scaled(points, size):
    """Points in 0..1 of the image to supersampled pixels."""
    return [(x * size * SCALE, y * size * SCALE) for x, y in points]


def gradient_fill(size, shape, top_left, bottom_right):
    """A layer with shape (a list of points, 0..1) filled by a diagonal gradient."""
    big = size * SCALE
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).polygon(scaled(shape, size), fill=255)
    ramp = Image.new("RGBA", (big, big))
    pixels = ramp.load()
    for y in range(big):
        for x in range(big):
            pixels[x, y] = rgba(mix(top_left, bottom_right, (x + y) / (2.0 * big)))
    layer = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    layer.paste(ramp, (0, 0), mask)
    return layer


def icon():
    size = 64
    big = size * SCALE
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    # The badge: outline, cyan ring, dark sky disc lit from the top left.
    draw.ellipse((1 * SCALE, 1 * SCALE, 63 * SCALE, 63 * SCALE), fill=rgba(OUTLINE))
    draw.ellipse((3 * SCALE, 3 * SCALE, 61 * SCALE, 61 * SCALE), fill=rgba(ACCENT))
    draw.ellipse((6 * SCALE, 6 * SCALE, 58 * SCALE, 58 * SCALE), fill=rgba(OUTLINE))
    disc = Image.new("L", (big, big), 0)
    ImageDraw.Draw(disc).ellipse((7 * SCALE, 7 * SCALE, 57 * SCALE, 57 * SCALE), fill=255)
    sky = gradient_fill(size, [(0, 0), (1, 0), (1, 1), (0, 1)], SKY_LIGHT, SKY_DEEP)
    image.paste(sky, (0, 0), disc)
    # The craft, nose up and to the right: a swept delta with a canopy and an engine glow.
    cx, cy = 0.5, 0.52
    angle = math.radians(40)
    shrink = 0.86

    def turn(points):
        out = []
        for x, y in points:
            dx, dy = (x - 0.5) * shrink, (y - 0.5) * shrink
            out.append((cx + dx * math.cos(angle) - dy * math.sin(angle),
                        cy + dx * math.sin(angle) + dy * math.cos(angle)))
        return out

    body = turn([(0.5, 0.16), (0.6, 0.5), (0.78, 0.72), (0.6, 0.7), (0.5, 0.8), (0.4, 0.7), (0.22, 0.72),
                 (0.4, 0.5)])
    outline = gradient_fill(size, body, OUTLINE, OUTLINE)
    grown = outline.resize((big, big))
    for dx, dy in [(-SCALE, 0), (SCALE, 0), (0, -SCALE), (0, SCALE)]:
        image.alpha_composite(grown, (max(dx, 0), max(dy, 0)), (max(-dx, 0), max(-dy, 0)))
    image.alpha_composite(gradient_fill(size, body, CRAFT_LIGHT, CRAFT_DARK))
    spine = turn([(0.5, 0.2), (0.53, 0.5), (0.5, 0.76), (0.47, 0.5)])
    image.alpha_composite(gradient_fill(size, spine, CRAFT_LIGHT, CRAFT))
    canopy = turn([(0.5, 0.3), (0.535, 0.42), (0.5, 0.47), (0.465, 0.42)])
    image.alpha_composite(gradient_fill(size, canopy, ACCENT, ACCENT_DARK))
    glow = turn([(0.46, 0.79), (0.54, 0.79), (0.5, 0.88)])
    image.alpha_composite(gradient_fill(size, glow, ACCENT, ACCENT))
    return image.resize((size, size), Image.LANCZOS)


def cursor():
    size = 32
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    pixels = image.load()
    c = 16  # the hot spot

    def put(x, y, colour):
        if 0 <= x < size and 0 <= y < size:
            pixels[x, y] = colour

    ring = []
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            if 8.5 <= d < 10.5:
                ring.append((x, y))
    ticks = []
    for i in range(3, 15):
        if i in (9, 10):  # the ring crosses here
            continue
        ticks += [(c - i, c), (c + i, c), (c, c - i), (c, c + i)]
    ticks += [(c, c)]
    lit = set(ring + ticks)
    # A dark edge around every lit pixel, so the crosshair reads on any background.
    for x, y in lit:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (x + dx, y + dy) not in lit:
                    put(x + dx, y + dy, rgba(OUTLINE, 200))
    for x, y in ring:
        put(x, y, rgba(ACCENT if x + y < 2 * c else ACCENT_DARK))
    for x, y in ticks:
        put(x, y, rgba(ACCENT))
    put(c, c, rgba(CRAFT_LIGHT))
    return image


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, image in (("Icon.png", icon()), ("Cursor.png", cursor())):
        path = os.path.join(OUT_DIR, name)
        if check:
            try:
                old = Image.open(path).convert("RGBA")
                if old.size != image.size or old.tobytes() != image.tobytes():
                    stale.append(path)
            except OSError:
                stale.append(path)
        else:
            image.save(path, optimize=True)
    if stale:
        sys.exit("stale icon files (run tools/gen_icons.py): " + ", ".join(stale))
    if not check:
        print("wrote Icon.png and Cursor.png to %s" % OUT_DIR)


if __name__ == "__main__":
    main()
