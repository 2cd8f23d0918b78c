"""Map files: terrain built from 64-pixel tiles along a height profile, with slopes between levels,
water, falling and standing objects, parallax backgrounds, lights, and named points.

A profile gives, for each 64-pixel column, the surface level at the column's right edge (in
tiles above the base line). Equal levels make a flat top tile, a level one higher a slope up,
one lower a slope down; everything under the surface is filled down to the field's bottom.
"""
import math

from common import FACTS, MAP, PHASE_LIGHT, SPRITE, check, register
from ndx import N
from sprites import OBJECTS

TILE = 64
THEME_TILES = {
    "Rock": ("RockTop", "RockFill", "RockUp", "RockDown", "Rock"),
    "Sand": ("SandTop", "SandFill", "SandUp", "SandDown", "Sand"),
    "Metal": ("MetalTop", "MetalFil", "MetalUp", "MetalDn", "Deck"),
}
# Object kinds: sprite, material, life, defense, falls (cast radius, gravity, decel, ground angle)
OBJECT_KINDS = {
    "Crate": ("Crate", "Wood", 24, 0, (15, 0.45, 0.92, 0.8)),
    "Barrel": ("Barrel", "Wood", 12, 0, (9, 0.45, 0.92, 0.8)),
    "FuelTank": ("FuelTank", "Steel", 45, 0, (20, 0.4, 0.9, 0.6)),
    "Tower": ("Tower", "Steel", 80, 1, None),
    "Bunker": ("Bunker", "Steel", 160, 2, None),
    "Dish": ("Dish", "Steel", 50, 0, None),
}
BG_SCROLL = {"Far": (48, 0), "Mid": (160, 60), "Near": (320, 120)}


class MapFile:
    def __init__(self, name, field, start, start_dir="Right", water=None, light=None):
        self.name = name
        self.field = field
        self.water = water
        self.light = light
        self.grounds = []
        self.ground_names = set()
        self.objects = {}
        self.bgs = []
        self.points = {}
        self.areas = []
        self.sprites = []
        self.point("Start", start, start_dir)
        self.surface = {}  # column x -> surface y, for placing things on the ground
        self.flats = set()  # columns with a flat top

    def _sprite(self, name):
        path = SPRITE(name)
        check(path in FACTS, "%s: no sprite %s" % (self.name, name))
        if path not in self.sprites:
            self.sprites.append(path)
        return name

    def ground(self, sprite, pos, num, stride=(TILE, TILE), interfere=None, solve=None, name=None):
        name = name or "G%d" % len(self.grounds)
        check(name not in self.ground_names, "%s: ground %s twice" % (self.name, name))
        self.ground_names.add(name)
        self.grounds.append(N(name, Sprite=self._sprite(sprite), Interfere=interfere, Solve=solve, Pos=pos,
                              Stride=stride, Num=num))
        return name

    def terrain(self, theme, x0, base_y, levels, start_level=0):
        """Columns from x0 along `levels`; returns the surface height at any column."""
        top, fill, up, down, material = THEME_TILES[theme]
        bottom = self.field[3] + TILE
        left = start_level
        runs = []  # (tile, x, y) per column
        for i, right in enumerate(levels):
            x = x0 + i * TILE
            if right == left + 1:
                tile, y = up, base_y - TILE * right
                self.surface[x] = base_y - TILE * (left + right) / 2.0
            elif right == left - 1:
                tile, y = down, base_y - TILE * left
                self.surface[x] = base_y - TILE * (left + right) / 2.0
            else:
                tile, y = top, base_y - TILE * right
                self.surface[x] = y
                self.flats.add(x)
            runs.append((tile, x, y))
            left = right
        # Surface tiles: consecutive columns of one tile and height make one ground.
        i = 0
        while i < len(runs):
            tile, x, y = runs[i]
            j = i
            while j + 1 < len(runs) and runs[j + 1][0] == tile and runs[j + 1][2] == y and tile == top:
                j += 1
            self.ground(tile, (x, y), (j - i + 1, 1), interfere=material)
            i = j + 1
        # Fill under every column, down past the field's bottom.
        i = 0
        while i < len(runs):
            _, x, y = runs[i]
            j = i
            while j + 1 < len(runs) and runs[j + 1][2] == y:
                j += 1
            rows = int(math.ceil((bottom - (y + TILE)) / float(TILE)))
            if rows > 0:
                self.ground(fill, (x, y + TILE), (j - i + 1, rows), interfere=material)
            i = j + 1

    def column(self, x):
        return int((x - min(self.surface)) // TILE) * TILE + min(self.surface)

    def ground_y(self, x):
        """The surface under x (the column holding it)."""
        return self.surface[self.column(x)]

    def flat_x(self, x):
        """The middle of the flat column nearest to x (objects cannot stand on the slopes)."""
        col = self.column(x)
        for step in range(0, 40):
            for c in (col + step * TILE, col - step * TILE):
                if c in self.flats:
                    return c + TILE / 2.0
        raise ValueError("%s: no flat ground near %d" % (self.name, x))

    def water_band(self, x0, x1, top):
        n = int(math.ceil((x1 - x0) / 256.0))
        self.ground("Water", (x0, top), (n, 1), stride=(256, 0), solve=False, name="Water")

    def lamps(self, x0, step, count, y):
        self.ground("Lamp", (x0, y), (count, 1), stride=(step, 0), solve=False, name="Lamps")

    def obj(self, kind, placements):
        sprite, material, life, defense, falls = OBJECT_KINDS[kind]
        check(sprite in OBJECTS, "no object sprite %s" % sprite)
        attrs = dict(Sprite=self._sprite(sprite), WaitAnime="Wait", CrashAnime="Crash", Interfere=material, Life=life,
                     Defense=defense or None)
        if falls:
            radius, gravity, decel, angle = falls
            attrs.update(CastRadius=radius, Gravity=gravity, Decel=decel, GroundAngle=angle)
        node = self.objects.get(kind)
        if node is None:
            node = self.objects[kind] = N(kind, **attrs)
        for p in placements:
            x, y = p
            node.add(N("P", Pos=(x, y)))

    def on_ground(self, kind, xs, drop=0):
        """Objects standing on the surface (or dropped from `drop` above it: they fall)."""
        self.obj(kind, [(self.flat_x(x), self.ground_y(self.flat_x(x)) - drop) for x in xs])

    def backdrop(self, theme):
        for layer, scroll in BG_SCROLL.items():
            self.bgs.append(N(layer, Sprite=self._sprite("Bg%s%s" % (theme, layer)), ScrollSize=scroll))

    def point(self, name, pos, direction=None):
        check(name not in self.points, "%s: point %s twice" % (self.name, name))
        self.points[name] = N(name, Pos=pos, Dir=direction)
        return name

    def ground_point(self, name, x, direction=None, lift=0):
        """A point on flat ground near x (ground units slide off slopes)."""
        x = self.flat_x(x)
        return self.point(name, (x, self.ground_y(x) - lift), direction)

    def save(self):
        param = dict(FieldRect=self.field, PlayerPoint="Start")
        if self.water:
            param.update(WaterTop=self.water[0], WaterBottom=self.water[1])
        nodes = [N("Param", **param)]
        if self.light:
            nodes.append(N("Light", Phase=PHASE_LIGHT, ClearColor=self.light, SpriteColor=(255, 255, 255, 255),
                           Blend="MUL"))
        nodes.append(N("Ground", self.grounds))
        if self.objects:
            nodes.append(N("Object", list(self.objects.values())))
        nodes.append(N("BG", self.bgs))
        nodes.append(N("Point", list(self.points.values())))
        nodes.append(N("Sprite", [N("S", Path=p) for p in self.sprites]))
        register(MAP(self.name), nodes, points=set(self.points), field=self.field)
        return MAP(self.name)


def flat(n, level=0):
    return [level] * n


def hill(up, top, down, level=0):
    """Rise by `up` levels one per column, stay `top` columns, come back down."""
    out = []
    for i in range(up):
        out.append(level + i + 1)
    out += [level + up] * top
    for i in range(down):
        out.append(level + up - i - 1)
    return out


def training():
    m = MapFile("Training", (0, 0, 5120, 1536), (420, 1000))
    m.terrain("Rock", 0, 1344, flat(34) + hill(1, 6, 1) + flat(40))
    m.backdrop("Sky")
    # The landing pad: a metal deck on the low rise in the middle of the ground.
    m.ground("MetalTop", (2304, 1280), (4, 1), interfere="Deck", name="Pad")
    m.point("Wp1", (1500, 880))
    m.point("Pad", (2432, 1280))
    m.point("D1", (3450, 980), "Left")
    m.point("D2", (3650, 820), "Left")
    m.point("D3", (3850, 1040), "Left")
    m.point("L1", (4350, 520), "Left")
    m.point("L2", (4650, 660), "Left")
    m.on_ground("Crate", [1900, 1960, 3100])
    m.on_ground("Barrel", [3160, 3200])
    return m.save()


def skyway():
    m = MapFile("Skyway", (0, 0, 6400, 1600), (500, 900))
    m.terrain("Rock", 0, 1472, flat(20) + hill(2, 4, 2) + flat(22) + hill(1, 3, 1) + flat(25) + hill(2, 5, 2) + flat(20))
    m.backdrop("Sky")
    for i, (x, y) in enumerate([(2300, 800), (2500, 1000), (2700, 650), (3900, 900), (4100, 700), (4300, 1100),
                                (5300, 800), (5500, 600), (5700, 1000), (5900, 750)]):
        m.point("E%d" % (i + 1), (x, y), "Left")
    m.on_ground("FuelTank", [1400, 3300, 4800])
    m.on_ground("Crate", [1700, 1740, 3500], drop=400)
    return m.save()


def dunes():
    m = MapFile("Dunes", (0, 0, 6400, 1600), (400, 1000))
    levels = (flat(14) + hill(2, 3, 2) + flat(10) + hill(1, 6, 1) + flat(8) + hill(3, 4, 3) + flat(12)
              + hill(1, 2, 1) + flat(14) + hill(2, 5, 2) + flat(6))
    m.terrain("Sand", 0, 1472, levels)
    m.backdrop("Sand")
    m.ground_point("T1", 1280, "Left")
    m.ground_point("T2", 2300, "Left")
    m.ground_point("T3", 3200, "Left")
    m.ground_point("T4", 4500, "Left")
    m.ground_point("K1", 1900, "Left")
    m.ground_point("K2", 3700, "Left")
    m.ground_point("K3", 4100, "Left")
    m.ground_point("K4", 5300, "Left")
    m.ground_point("K5", 5700, "Left")
    m.point("Air1", (5600, 700), "Left")
    m.point("Air2", (5900, 900), "Left")
    m.on_ground("Crate", [900, 940, 980, 2700, 2740, 4800], drop=500)
    m.on_ground("FuelTank", [1600, 3450, 5000])
    m.on_ground("Barrel", [1650, 1680, 3500, 5050], drop=200)
    return m.save()


def harbor():
    top, bottom = 1230, 1560
    m = MapFile("Harbor", (0, 0, 6400, 1600), (400, 900), water=(top, bottom))
    # Quays at both ends, the sea between them.
    m.terrain("Metal", 0, 1280, flat(18))
    m.terrain("Metal", 5632, 1280, flat(12))
    m.water_band(1152, 5632, top)
    m.backdrop("Sea")
    m.point("Carrier", (4300, 640), "Left")
    m.point("Deck", (4300, 720), "Left")
    m.point("H1", (2600, 700), "Left")
    m.point("H2", (3100, 500), "Left")
    m.point("H3", (5200, 600), "Left")
    m.point("P1", (1900, 900), "Left")
    m.point("P2", (2200, 1050), "Left")
    m.point("P3", (3500, 1000), "Left")
    m.on_ground("Crate", [300, 700, 740, 5800, 5840, 5880])
    m.on_ground("Barrel", [820, 860, 6000])
    return m.save()


def night():
    m = MapFile("Night", (0, 0, 7040, 1600), (400, 1000), light=(92, 98, 140, 255))
    m.terrain("Metal", 0, 1408, flat(30) + hill(1, 8, 1) + flat(30) + hill(1, 12, 1) + flat(28))
    m.backdrop("City")
    m.lamps(200, 480, 15, 1408)
    for i, (x, y) in enumerate([(1800, 900), (2000, 700), (2200, 1100), (3300, 800), (3500, 1000), (3700, 650),
                                (4800, 900), (5000, 700), (5200, 1050), (6200, 800), (6400, 1000), (6600, 650)]):
        m.point("C%d" % (i + 1), (x, y), "Left")
    m.point("H1", (2900, 600), "Left")
    m.point("H2", (4300, 550), "Left")
    m.point("H3", (5800, 600), "Left")
    m.on_ground("FuelTank", [1300, 2600, 4100, 5600])
    m.on_ground("Barrel", [1340, 2640, 4140, 5640, 6900])
    return m.save()


def mountain():
    m = MapFile("Mountain", (0, 0, 7040, 1792), (400, 1000), light=(165, 150, 185, 255))
    levels = (flat(12) + hill(3, 5, 2) + flat(8) + hill(2, 10, 1) + flat(10) + hill(4, 6, 4) + flat(8)
              + hill(2, 8, 3) + flat(12) + hill(1, 10, 0) + flat(6, 1))
    m.terrain("Rock", 0, 1664, levels)
    m.backdrop("Base")
    m.ground_point("R1", 1120, "Left")
    m.ground_point("R2", 2840, "Left")
    m.ground_point("R3", 5050, "Left")
    m.ground_point("S1", 1500, "Left")
    m.ground_point("S2", 2400, "Left")
    m.ground_point("S3", 3300, "Left")
    m.ground_point("S4", 4100, "Left")
    m.ground_point("S5", 5400, "Left")
    m.ground_point("S6", 6200, "Left")
    m.point("G1", (1900, 1000), "Left")
    m.point("G2", (3000, 900), "Left")
    m.point("G3", (4400, 800), "Left")
    m.point("G4", (5800, 950), "Left")
    m.point("G5", (6500, 800), "Left")
    m.on_ground("Bunker", [1700, 3600, 4700, 6600])
    m.on_ground("Tower", [1300, 3900, 5900])
    m.on_ground("FuelTank", [2000, 4300, 6300])
    m.on_ground("Crate", [800, 840, 3900], drop=300)
    return m.save()


def frontier():
    m = MapFile("Frontier", (0, 0, 7040, 1600), (1400, 900), start_dir="Right")
    m.terrain("Sand", 0, 1472, flat(10) + hill(1, 6, 1) + flat(30) + hill(2, 4, 2) + flat(30) + hill(1, 8, 1)
              + flat(17))
    m.backdrop("Sand")
    # The outpost the bombers fly for.
    m.ground("MetalTop", (384, 1408), (6, 1), interfere="Deck", name="Outpost")
    m.point("City", (600, 900))
    for i, (x, y) in enumerate([(5800, 700), (6200, 850), (6600, 600)]):
        m.point("B%d" % (i + 1), (x, y), "Left")
    for i, (x, y) in enumerate([(5700, 600), (5900, 950), (6300, 500), (6500, 1000)]):
        m.point("S%d" % (i + 1), (x, y), "Left")
    m.on_ground("Tower", [500, 760])
    m.on_ground("FuelTank", [620])
    m.on_ground("Crate", [3000, 3040, 5200], drop=300)
    return m.save()


def citadel():
    m = MapFile("Citadel", (0, 0, 6400, 1728), (1500, 900))
    m.terrain("Rock", 0, 1600, flat(24) + hill(2, 6, 2) + flat(20) + hill(3, 8, 3) + flat(36))
    m.backdrop("Sky")
    m.point("Boss", (5600, 760), "Left")
    m.point("F1", (3200, 700), "Left")
    m.point("F2", (3400, 1000), "Left")
    m.on_ground("FuelTank", [2200, 4400])
    return m.save()


def build():
    return {
        "Training": training(),
        "Skyway": skyway(),
        "Dunes": dunes(),
        "Harbor": harbor(),
        "Night": night(),
        "Mountain": mountain(),
        "Frontier": frontier(),
        "Citadel": citadel(),
    }
