"""The contact sheet: every atlas on a checkered backdrop, each theme's layers stacked, and a mock game screen.

Only for looking at the art (gen_art.py --sheet FILE); nothing here is committed.
"""
import numpy as np
from PIL import Image, ImageDraw

import atlas

import palette as P


def _checker(w, h, a=(38, 46, 58), b=(52, 62, 76), cell=8):
    img = Image.new("RGBA", (w, h), a + (255,))
    d = ImageDraw.Draw(img)
    for y in range(0, h, cell):
        for x in range((y // cell % 2) * cell, w, cell * 2):
            d.rectangle((x, y, x + cell - 1, y + cell - 1), fill=b + (255,))
    return img


def nine_slice(image, borders, w, h):
    l, t, r, b = borders
    iw, ih = image.size
    out = Image.new("RGBA", (w, h))
    xs = [(0, l, 0, l), (l, iw - r, l, w - r), (iw - r, iw, w - r, w)]
    ys = [(0, t, 0, t), (t, ih - b, t, h - b), (ih - b, ih, h - b, h)]
    for sx0, sx1, dx0, dx1 in xs:
        for sy0, sy1, dy0, dy1 in ys:
            part = image.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.BILINEAR)
            out.paste(part, (dx0, dy0))
    return out


def _blit(canvas, image, x, y):
    layer = Image.new("RGBA", canvas.size)
    layer.paste(image, (int(round(x)), int(round(y))))
    canvas.alpha_composite(layer)


def _add(canvas, image, x, y, colour):
    """Additive draw of a white particle tinted with colour, centred at x, y."""
    base = np.asarray(canvas).astype(np.int64)
    alpha = np.asarray(image)[..., 3].astype(np.int64)
    c = np.array(P.rgb(colour), np.int64)
    x0, y0 = int(x - image.width / 2), int(y - image.height / 2)
    h, w = alpha.shape
    cx0, cy0 = max(0, x0), max(0, y0)
    cx1, cy1 = min(canvas.width, x0 + w), min(canvas.height, y0 + h)
    if cx0 >= cx1 or cy0 >= cy1:
        return
    a = alpha[cy0 - y0:cy1 - y0, cx0 - x0:cx1 - x0]
    base[cy0:cy1, cx0:cx1, :3] = np.minimum(255, base[cy0:cy1, cx0:cx1, :3] + a[..., None] * c // 255)
    canvas.paste(Image.fromarray(base.astype(np.uint8), "RGBA"))


def _layers(tex, theme, w=1024, h=768, shift=0):
    view = Image.new("RGBA", (w, h))
    for i, layer in enumerate("123"):
        image = tex["Bg%s%s" % (theme, layer)].convert("RGBA")
        x = -((shift * (i + 1)) % image.width)
        while x < w:
            _blit(view, image, x, h - image.height)
            x += image.width
    return view


def mock_screen(sprites, tex):
    """A made-up moment of play, to judge whether the pieces belong together."""
    s = sprites
    view = _layers(tex, "Base", shift=200)
    # ground: a rock shelf with a ramp and a metal deck
    ground_y = 640
    for x in range(0, 1024, 64):
        if 384 <= x < 448:
            _blit(view, s["RockUp"], x, ground_y - 64)
        elif 448 <= x < 640:
            _blit(view, s["MetalTop"], x, ground_y - 64)
            for y in range(ground_y, 768, 64):
                _blit(view, s["MetalFil"], x, y)
            continue
        elif 640 <= x < 704:
            _blit(view, s["RockDown"], x, ground_y - 64)
        else:
            _blit(view, s["RockTop"], x, ground_y)
            for y in range(ground_y + 64, 768, 64):
                _blit(view, s["RockFill"], x, y)
            continue
        for y in range(ground_y, 768, 64):
            _blit(view, s["RockFill"], x, y)
    _blit(view, s["Crate"], 100, ground_y - 32)
    _blit(view, s["Crate"], 132, ground_y - 32)
    _blit(view, s["FuelTank"], 200, ground_y - 40)
    _blit(view, s["Tower"], 300, ground_y - 96)
    _blit(view, s["Bunker"], 500, ground_y - 64 - 40)
    _blit(view, s["TurGun"], 760 - 35 + 32 - 32, ground_y - 36 + 17 - 5 - 2)
    _blit(view, s["Turret"], 760 - 32, ground_y - 36)
    _blit(view, s["Tank"], 860, ground_y - 36)
    _blit(view, s["TankGun"], 860 + 27 - 31, ground_y - 36 + 12.5 - 4)
    # the player and what it fights
    px, py = 620, 330
    _blit(view, s["Flame"].crop((0, 0, 24, 12)), px + 31 - 1, py + 2.5 - 6)
    _blit(view, s["Craft"], px - 32, py - 16)
    _blit(view, s["Pod"], px + 6, py - 34)
    for i in range(5):
        _blit(view, s["BulletP"], px - 70 - i * 40, py + 6 - 3)
    _add(view, s["Flash"], px - 46, py + 6, P.SHOT_PLAYER)
    _blit(view, s["Missile"], px - 120, py + 30)
    _blit(view, s["Patrol"], 200, 280)
    _blit(view, s["Patrol"], 150, 360)
    _blit(view, s["Chaser"], 330, 190)
    _blit(view, s["Bomber"], 760, 140)
    _blit(view, s["Heli"], 60, 150)
    _blit(view, s["Rotor"], 50, 150)
    for x, y in ((280, 300), (300, 320), (310, 250)):
        _blit(view, s["BulletE"], x, y)
    _blit(view, s["ShellE"], 420, 400)
    blast = s["Blast"]
    _blit(view, blast.crop((128, 0, 192, 64)), 360, 300)
    _add(view, s["Glow"], 392, 332, P.THRUST_WARM)
    _add(view, s["Ring"], 392, 332, P.THRUST_HOT)
    _blit(view, s["Smoke"].crop((0, 0, 64, 64)), 820, 560)
    _blit(view, s["Target"], 330 - 0, 186)
    # HUD: weapon panel at the bottom left, radar at the top right
    panel = nine_slice(s["Panel"], (16, 16, 16, 16), 300, 120)
    _blit(view, panel, 12, 636)
    for i, name in enumerate(("IcVulcan", "IcHoming", "IcSpread")):
        _blit(view, s["Select" if i == 0 else "Row"].resize((180, 28)), 24, 648 + i * 34)
        _blit(view, s[name], 30, 646 + i * 34)
    gauge = nine_slice(s["Gauge"], (5, 5, 5, 5), 120, 18)
    _blit(view, gauge, 180, 742 - 20)
    for x in range(183, 183 + 80, 16):
        _blit(view, s["BarFuel"], x, 742 - 16)
    _blit(view, s["Radar"], 1024 - 172, 12)
    _blit(view, s["Sweep"], 1024 - 172 + 40, 12 + 0)
    for x, y in ((900, 60), (930, 110), (880, 120)):
        _blit(view, s["BlipE"], x, y)
    _blit(view, s["BlipF"], 1024 - 92 - 6, 92 - 6)
    _blit(view, s["MarkWarn"], 220, 250)
    return view


def mock_menu(sprites, tex):
    s = sprites
    view = _layers(tex, "City", shift=0)
    shade = Image.new("RGBA", view.size, P.rgba(P.UI_PANEL, 120))
    view.alpha_composite(shade)
    _blit(view, tex["Logo"], 112, 40)
    panel = nine_slice(s["Panel"], (16, 16, 16, 16), 420, 360)
    _blit(view, panel, 60, 300)
    for i, name in enumerate(("IcVulcan", "IcCannon", "IcSpread", "IcLaser", "IcRail", "IcMissil", "IcHoming")):
        row = s["Select" if i == 2 else "Row"].resize((380, 36))
        _blit(view, row, 80, 320 + i * 44)
        _blit(view, s[name], 90, 322 + i * 44)
    _blit(view, s["Focus"].resize((390, 46)), 75, 315 + 2 * 44)
    right = nine_slice(s["PanelHi"], (16, 16, 16, 16), 460, 360)
    _blit(view, right, 510, 300)
    _blit(view, s["WpSpread"].resize((320, 240)), 540, 330)
    for i, name in enumerate(("Metal", "Mech", "Chem", "Elec")):
        _blit(view, s[name], 560 + i * 90, 590)
        for p in range(5):
            _blit(view, s["PipOn" if p < 3 - i % 2 else "PipOff"], 556 + i * 90 + p * 12, 642)
    _blit(view, s["MedalL"], 900, 200)
    _blit(view, s["Cursor"], 300, 420)
    return view


def write(groups, textures, path):
    tex = {t.name: t.image for t in textures}
    sprites = {}
    for _, _, items in groups:
        for s in items:
            sprites[s.name] = s.image
    blocks = [mock_screen(sprites, tex).convert("RGB"), mock_menu(sprites, tex).convert("RGB")]
    # atlases
    row = []
    for name, width, items in groups:
        image, _ = atlas.pack(items, width)
        back = _checker(image.width, image.height)
        back.alpha_composite(image)
        labelled = Image.new("RGB", (back.width, back.height + 16), (20, 26, 34))
        labelled.paste(back.convert("RGB"), (0, 16))
        ImageDraw.Draw(labelled).text((4, 2), name, fill=(220, 240, 250))
        row.append(labelled)
    themes = []
    for theme in ("Sky", "Sand", "Sea", "City", "Base"):
        themes.append(_layers(tex, theme, shift=300).convert("RGB").resize((512, 384), Image.LANCZOS))
    width = 2048
    y = 0
    placements = []
    for b in blocks:
        placements.append((b, 0 if not placements else 1024, 0))
    y = 768
    x = 0
    shelf = 0
    for img in row + themes:
        if x + img.width > width:
            x, y, shelf = 0, y + shelf + 8, 0
        placements.append((img, x, y))
        x += img.width + 8
        shelf = max(shelf, img.height)
    sheet = Image.new("RGB", (width, y + shelf), (14, 18, 24))
    for img, px, py in placements:
        sheet.paste(img, (px, py))
    sheet.save(path)
