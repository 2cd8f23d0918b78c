"""Packing sprites into one atlas texture and writing the listing of their rectangles.

Shelf packing, tallest first, with a 2-pixel gap around each sprite. The gap
repeats the sprite's edge pixels (so filtering at a tile's edge never reaches
a neighbour), and fully clear pixels take the colour of their nearest visible
neighbour (so scaled sprites keep no dark fringe).
"""
import json

import numpy as np
from PIL import Image

PAD = 2


def bleed(image, steps=4):
    """Clear pixels take the average colour of visible neighbours, spreading steps pixels out."""
    a = np.asarray(image, np.int64).copy()
    alpha = a[..., 3]
    known = alpha > 0
    rgb = a[..., :3]
    for _ in range(steps):
        total = np.zeros_like(rgb)
        count = np.zeros(alpha.shape, np.int64)
        for dy, dx in ((-1, 0), (1, 0), (0, -1), (0, 1), (-1, -1), (-1, 1), (1, -1), (1, 1)):
            shifted_known = np.zeros_like(known)
            shifted_rgb = np.zeros_like(rgb)
            ys = slice(max(dy, 0), alpha.shape[0] + min(dy, 0))
            yd = slice(max(-dy, 0), alpha.shape[0] + min(-dy, 0))
            xs = slice(max(dx, 0), alpha.shape[1] + min(dx, 0))
            xd = slice(max(-dx, 0), alpha.shape[1] + min(-dx, 0))
            shifted_known[yd, xd] = known[ys, xs]
            shifted_rgb[yd, xd] = rgb[ys, xs]
            total += shifted_rgb * shifted_known[..., None]
            count += shifted_known
        fill = (~known) & (count > 0)
        rgb[fill] = total[fill] // count[fill][:, None]
        known = known | fill
    a[..., :3] = rgb
    return Image.fromarray(a.astype(np.uint8), "RGBA")


def _extruded(image):
    """The image with PAD pixels of its own edge repeated around it."""
    w, h = image.size
    out = Image.new("RGBA", (w + 2 * PAD, h + 2 * PAD))
    out.paste(image, (PAD, PAD))
    for i in range(PAD):
        out.paste(image.crop((0, 0, w, 1)), (PAD, i))
        out.paste(image.crop((0, h - 1, w, h)), (PAD, PAD + h + i))
    left = out.crop((PAD, 0, PAD + 1, h + 2 * PAD))
    right = out.crop((PAD + w - 1, 0, PAD + w, h + 2 * PAD))
    for i in range(PAD):
        out.paste(left, (i, 0))
        out.paste(right, (PAD + w + i, 0))
    return out


def pack(sprites, width):
    """Places every sprite; returns the atlas image and {name: (x0, y0, x1, y1)}."""
    names = [s.name for s in sprites]
    folded = [n.lower() for n in names]
    for n in set(folded):
        if folded.count(n) > 1:
            raise ValueError("two sprites named %r in one atlas" % n)
    order = sorted(sprites, key=lambda s: (-s.image.height, -s.image.width, s.name))
    x = y = shelf = 0
    places = {}
    for s in order:
        w, h = s.image.width + 2 * PAD, s.image.height + 2 * PAD
        if w > width:
            raise ValueError("sprite %s (%d px) is wider than its atlas" % (s.name, s.image.width))
        if x + w > width:
            x, y, shelf = 0, y + shelf, 0
        places[s.name] = (x, y)
        x += w
        shelf = max(shelf, h)
    height = y + shelf
    height = (height + 3) // 4 * 4
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    rects = {}
    for s in order:
        px, py = places[s.name]
        atlas.paste(_extruded(bleed(s.image)), (px, py))
        rects[s.name] = (px + PAD, py + PAD, px + PAD + s.image.width, py + PAD + s.image.height)
    return atlas, rects


def _num(v):
    return int(v) if float(v).is_integer() else round(float(v), 2)


def listing(texture_path, atlas, sprites, rects):
    """The JSON text describing every sprite of an atlas, in the order the scripts made them."""
    entries = []
    for s in sprites:
        x0, y0, x1, y1 = rects[s.name]
        entry = {"name": s.name, "rect": [x0, y0, x1, y1], "size": [x1 - x0, y1 - y0], "desc": s.desc,
                 "pivot": [_num(v) for v in s.pivot]}
        if s.offset is not None:
            entry["offset"] = [_num(v) for v in s.offset]
        if s.points:
            entry["points"] = {k: [_num(v) for v in p] for k, p in sorted(s.points.items())}
        if s.frames > 1:
            fw = (x1 - x0) // s.frames
            entry["frames"] = s.frames
            entry["frame"] = [x0, y0, x0 + fw, y1]
            entry["stride"] = [fw, 0]
        slices = getattr(s, "slices", None)
        if slices:
            entry["slices"] = list(slices)
        entries.append(entry)
    lines = ['{"texture": %s, "size": [%d, %d], "sprites": [' % (json.dumps(texture_path), atlas.width, atlas.height)]
    for i, entry in enumerate(entries):
        lines.append(" " + json.dumps(entry, ensure_ascii=False) + ("," if i + 1 < len(entries) else ""))
    lines.append("]}")
    return "\n".join(lines) + "\n"
