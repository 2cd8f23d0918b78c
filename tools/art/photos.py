"""Photos: small illustrated scenes (160x120) for the mission list and the weapon pages.

Each is put together from the finished backgrounds and sprites, then given
the look of a recon picture: a slight cool tint, a vignette and a thin frame.
Mission photos are "Ph..." pieces, weapon photos "Wp..." pieces.
"""
import numpy as np
from PIL import Image

import palette as P
from noise import to_u8
from sprite import Sprite

PW, PH = 160, 120


def _blit(canvas, image, x, y):
    """Composites image onto canvas at (x, y); parts outside the canvas are cut off."""
    layer = Image.new("RGBA", canvas.size)
    layer.paste(image, (int(x), int(y)))
    canvas.alpha_composite(layer)


def _scene(textures, theme, shift=0):
    """The theme's three layers, shrunk to the photo and stacked as on screen, bottoms aligned."""
    out = Image.new("RGBA", (PW, PH))
    scale = PW / 1024.0 * 1.6  # a closer view than the whole screen
    for i, layer in enumerate(("1", "2", "3")):
        tex = textures["Bg%s%s" % (theme, layer)].convert("RGBA")
        w, h = int(round(tex.width * scale)), int(round(tex.height * scale))
        small = tex.resize((w, h), Image.LANCZOS)
        x = -((shift * (i + 1)) % w)
        while x < PW:
            _blit(out, small, x, PH - h)
            x += w
    return out


def _put(canvas, image, x, y, scale=1.0, flip=False):
    if scale != 1.0:
        image = image.resize((max(1, int(round(image.width * scale))), max(1, int(round(image.height * scale)))),
                             Image.LANCZOS)
    if flip:
        image = image.transpose(Image.FLIP_LEFT_RIGHT)
    _blit(canvas, image, round(x - image.width / 2), round(y - image.height / 2))


def _add_glow(canvas, image, x, y, colour, scale=1.0):
    """Paints a white particle additively in a colour."""
    if scale != 1.0:
        image = image.resize((int(image.width * scale), int(image.height * scale)), Image.LANCZOS)
    base = np.asarray(canvas, np.float64) / 255.0
    a = np.asarray(image, np.float64)[..., 3] / 255.0
    c = np.array(P.rgb(colour), np.float64) / 255.0
    x0, y0 = int(round(x - image.width / 2)), int(round(y - image.height / 2))
    out = base.copy()
    for yy in range(image.height):
        ty = y0 + yy
        if 0 <= ty < PH:
            xs = np.arange(image.width) + x0
            ok = (xs >= 0) & (xs < PW)
            out[ty, xs[ok], :3] = np.clip(out[ty, xs[ok], :3] + a[yy, ok][:, None] * c, 0, 1)
    return Image.fromarray(to_u8(out), "RGBA")


def _finish(canvas):
    rgb = np.asarray(canvas.convert("RGB"), np.float64) / 255.0
    grey = rgb.mean(axis=2, keepdims=True)
    rgb = rgb * 0.8 + grey * 0.2
    rgb = rgb * np.array([0.94, 1.0, 1.04])
    ys, xs = np.mgrid[0:PH, 0:PW].astype(np.float64)
    u, v = (xs + 0.5) / PW * 2 - 1, (ys + 0.5) / PH * 2 - 1
    vignette = 1.0 - 0.35 * np.clip(u * u * 0.6 + v * v * 0.6, 0, 1)
    rgb = rgb * vignette[..., None]
    rgb[(ys % 3) == 0] *= 0.96  # faint scan lines
    frame = _c_arr(P.UI_ACCENT_DARK)
    rgb[0, :] = rgb[-1, :] = frame
    rgb[:, 0] = rgb[:, -1] = frame
    return Image.fromarray(to_u8(np.clip(rgb, 0, 1)), "RGB").convert("RGBA")


def _c_arr(colour):
    return np.array(P.rgb(colour), np.float64) / 255.0


def _missions(s, t):
    out = []
    # open sky: the craft meeting a patrol pair
    c = _scene(t, "Sky", 100)
    _put(c, s["Flame"].crop((0, 0, 24, 12)), 117, 64)
    _put(c, s["Craft"], 90, 62)
    _put(c, s["Patrol"], 38, 40, flip=True)
    _put(c, s["Patrol"], 24, 78, 0.8, flip=True)
    c = _add_glow(c, s["BulletP"], 60, 65, P.SHOT_PLAYER)
    out.append(("PhSky", c, "open sky, patrol craft"))
    # desert: tanks on the dunes
    c = _scene(t, "Sand", 300)
    _put(c, s["TankGun"], 52, 92)
    _put(c, s["Tank"], 64, 100)
    _put(c, s["Tank"], 120, 104, 0.8)
    _put(c, s["Craft"], 110, 40)
    out.append(("PhDesert", c, "desert, tanks on the dunes"))
    # sea: a carrier with helicopters
    c = _scene(t, "Sea", 500)
    _put(c, s["Carrier"], 70, 70)
    _put(c, s["Heli"], 128, 34, 0.7)
    _put(c, s["Rotor"], 128 - 6, 34 - 10, 0.7)
    out.append(("PhSea", c, "sea, carrier and gunships"))
    # night city: chasers between the towers
    c = _scene(t, "City", 200)
    _put(c, s["Chaser"], 50, 50)
    _put(c, s["Chaser"], 80, 80, 0.8)
    _put(c, s["Craft"], 128, 60, 0.9)
    c = _add_glow(c, s["Glow"], 50, 50, P.EYE_DARK, 0.8)
    out.append(("PhCity", c, "night city, chasers"))
    # mountain base: turrets guarding the bunkers
    c = _scene(t, "Base", 50)
    _put(c, s["Bunker"], 60, 102)
    _put(c, s["TurGun"], 118, 86)
    _put(c, s["Turret"], 126, 100)
    _put(c, s["Tower"], 24, 78, 0.8)
    out.append(("PhBase", c, "mountain base, turrets and bunkers"))
    # bombers crossing the clouds
    c = _scene(t, "Sky", 700)
    _put(c, s["Bomber"], 64, 46)
    _put(c, s["Bomber"], 118, 84, 0.75)
    _put(c, s["Bomb"], 66, 74)
    out.append(("PhBomber", c, "bomber formation"))
    # the fortress over the sea
    c = _scene(t, "Sea", 800)
    _put(c, s["BsWhole"], 84, 56, 0.52)
    c = _add_glow(c, s["Glow"], 72, 54, P.CORE, 0.6)
    out.append(("PhBoss", c, "the flying fortress"))
    # training: the craft over the metal deck, crates to shoot
    c = _scene(t, "Base", 400)
    deck = Image.new("RGBA", (PW, 30))
    for x in range(0, PW, 32):
        deck.alpha_composite(s["MetalTop"].resize((32, 32), Image.LANCZOS).crop((0, 0, 32, 30)), (x, 0))
    c.alpha_composite(deck, (0, PH - 30))
    _put(c, s["Crate"], 30, PH - 30 - 12, 0.8)
    _put(c, s["Crate"], 52, PH - 30 - 12, 0.8)
    _put(c, s["Barrel"], 70, PH - 30 - 8, 0.8)
    _put(c, s["Craft"], 112, 56)
    out.append(("PhTrain", c, "training ground"))
    return [Sprite(name, _finish(image), "mission photo (160x120): " + desc) for name, image, desc in out]


def _range(t):
    """The weapon pages' backdrop: the base at dusk, shaded dark."""
    c = _scene(t, "Base", 250)
    shade = Image.new("RGBA", c.size, P.rgba(P.UI_PANEL, 110))
    c.alpha_composite(shade)
    return c


def _weapons(s, t):
    out = []
    cx, cy = 118, 62

    def craft(c):
        _put(c, s["Flame"].crop((0, 0, 24, 12)), cx + 27, cy + 2)
        _put(c, s["Craft"], cx, cy)
        return c

    def shots(c, name, points, colour=None, rot=None):
        for x, y in points:
            image = s[name] if rot is None else s[name].rotate(rot, expand=True, resample=Image.BICUBIC)
            if colour:
                c = _add_glow(c, image, x, y, colour)
            else:
                _put(c, image, x, y)
        return c

    row = cy + 6
    c = craft(_range(t))
    c = shots(c, "BulletP", [(x, row) for x in (20, 44, 68)] + [(x, row - 4) for x in (32, 56)])
    out.append(("WpVulcan", c, "vulcan"))
    c = craft(_range(t))
    c = shots(c, "CannonP", [(40, row)])
    c = _add_glow(c, s["Flash"], 80, row, P.SHOT_PLAYER)
    out.append(("WpCannon", c, "cannon"))
    c = craft(_range(t))
    c = shots(c, "Pellet", [(60, row), (40, row), (62, row - 12), (42, row - 24), (62, row + 12), (42, row + 24)])
    out.append(("WpSpread", c, "spread gun"))
    c = craft(_range(t))
    for x in range(0, 84, 24):
        _put(c, s["Beam"], x + 12, row)
    _put(c, s["BeamHead"], 88, row)
    out.append(("WpLaser", c, "laser"))
    c = craft(_range(t))
    c = shots(c, "Needle", [(30, row)])
    for x in (50, 64, 78):
        c = _add_glow(c, s["Ring"], x, row, P.BEAM, 0.3)
    out.append(("WpRail", c, "rail gun"))
    c = craft(_range(t))
    _put(c, s["Missile"], 40, cy + 18)
    c = _add_glow(c, s["Smoke"].crop((0, 0, 64, 64)), 70, cy + 18, P.CLOUD_DARK, 0.3)
    out.append(("WpMissil", c, "missile"))
    c = craft(_range(t))
    _put(c, s["Target"], 26, 30)
    _put(c, s["Missile"].rotate(-25, expand=True, resample=Image.BICUBIC), 54, 44)
    out.append(("WpHoming", c, "homing missile"))
    c = craft(_range(t))
    for i, y in enumerate((cy + 12, cy + 20, cy + 28)):
        _put(c, s["Missile"], 36 + i * 10, y)
    out.append(("WpRocket", c, "rocket pod"))
    c = craft(_range(t))
    _put(c, s["Bomb"], 112, 92)
    _put(c, s["Bomb"], 100, 110)
    out.append(("WpBomb", c, "bombs"))
    c = craft(_range(t))
    for x in (30, 52, 74):
        c = _add_glow(c, s["Fire"].crop((0, 0, 64, 64)), x, 104, P.THRUST_WARM, 0.5)
    _put(c, s["Bomb"], 96, 90)
    out.append(("WpNapalm", c, "napalm"))
    c = craft(_range(t))
    c = _add_glow(c, s["Star"], 36, 40, P.THRUST_HOT, 0.9)
    c = _add_glow(c, s["Star"], 56, 26, P.THRUST_HOT, 0.6)
    out.append(("WpFlak", c, "flak"))
    return [Sprite(name, _finish(image), "weapon photo (160x120): " + desc) for name, image, desc in out]


def sprites(sprite_images, textures):
    return _missions(sprite_images, textures) + _weapons(sprite_images, textures)
