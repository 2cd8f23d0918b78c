"""The sprites of the texture atlases (Data/Texture/*.json) and the plain textures, as pieces.

A sprite of an atlas becomes a "Rect" piece, a "Form" piece when its listing
gives nine-slice borders, or a "Page" piece when it is a strip of frames.
Plain textures (backgrounds, the logo) are pieces of their whole picture.
"""
import json
import os

from ndx import Node

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEXTURE_DIR = os.path.join(ROOT, "Data", "Texture")


class Sprite:
    def __init__(self, atlas, entry):
        self.atlas = atlas  # texture base name, e.g. "Panel"
        self.name = entry["name"]
        self.rect = tuple(entry["rect"])
        self.size = tuple(entry["size"])
        self.pivot = tuple(entry.get("pivot", (0, 0)))
        self.slices = tuple(entry["slices"]) if "slices" in entry else None
        self.frames = entry.get("frames")
        self.offset = tuple(entry["offset"]) if "offset" in entry else None


class Atlases:
    def __init__(self):
        self.sprites = {}  # name -> Sprite
        self.plain = {}  # texture base name -> (width, height)
        for file_name in sorted(os.listdir(TEXTURE_DIR)):
            base, ext = os.path.splitext(file_name)
            if ext == ".json":
                with open(os.path.join(TEXTURE_DIR, file_name), encoding="utf-8") as f:
                    listing = json.load(f)
                for entry in listing["sprites"]:
                    if entry["name"] in self.sprites:
                        raise SystemExit("sprite %s is in two atlases" % entry["name"])
                    self.sprites[entry["name"]] = Sprite(base, entry)
        for file_name in sorted(os.listdir(TEXTURE_DIR)):
            base, ext = os.path.splitext(file_name)
            if ext == ".png" and not os.path.exists(os.path.join(TEXTURE_DIR, base + ".json")):
                self.plain[base] = png_size(os.path.join(TEXTURE_DIR, file_name))

    def texture_of(self, name):
        """The texture base name a piece of this name is cut from."""
        if name in self.sprites:
            return self.sprites[name].atlas
        if name in self.plain:
            return name
        raise SystemExit("no sprite or texture named %s" % name)

    def size_of(self, name):
        if name in self.sprites:
            return self.sprites[name].size
        return self.plain[name]

    def slices_of(self, name):
        return self.sprites[name].slices if name in self.sprites else None

    def piece(self, name, source=None):
        """The piece node named name, cut from the sprite or texture source (default: name itself)."""
        source = source or name
        if source in self.plain:
            w, h = self.plain[source]
            return Node("Rect", [("Name", name), ("Tex", source), ("Rect", (0, 0, w, h))])
        s = self.sprites[source]
        x0, y0, x1, y1 = s.rect
        if s.slices:
            left, top, right, bottom = s.slices
            xs = (x0, x0 + left, x1 - right, x1)
            ys = (y0, y0 + top, y1 - bottom, y1)
            node = Node("Form", [("Name", name), ("Tex", s.atlas)])
            parts = ("LT", "CT", "RT", "LC", "CC", "RC", "LB", "CB", "RB")
            for i, part in enumerate(parts):
                r, c = divmod(i, 3)
                node.add(Node(part, [("Rect", (xs[c], ys[r], xs[c + 1], ys[r + 1]))]))
            return node
        if s.frames:
            fx0, fy0, fx1, fy1 = s.frames["frame"]
            return Node("Page", [("Name", name), ("Tex", s.atlas), ("Rect", (fx0, fy0, fx1, fy1)),
                                 ("Stride", tuple(s.frames["stride"]))])
        return Node("Rect", [("Name", name), ("Tex", s.atlas), ("Rect", s.rect)])

    def array(self, name, sources):
        """An "Array" piece: cell i is the sprite sources[i]."""
        atlas = {self.texture_of(s) for s in sources}
        if len(atlas) != 1:
            raise SystemExit("array %s mixes atlases" % name)
        node = Node("Array", [("Name", name), ("Tex", atlas.pop())])
        for s in sources:
            node.add(Node("Cell", [("Rect", self.sprites[s].rect)]))
        return node


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
