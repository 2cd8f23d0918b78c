"""The art listings (Data/Texture/*.json): where each named picture lies in its atlas.

Each sprite gives its atlas, rectangle, size, pivot and, where they apply, points (muzzles and
mounts in the picture's pixels), part offsets, strips of equal frames and nine-slice borders.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEXTURE_DIR = os.path.join(ROOT, "Data", "Texture")


class Art:
    def __init__(self, atlas, entry):
        self.atlas = atlas  # the texture's base name, which is also its key
        self.name = entry["name"]
        self.rect = tuple(entry["rect"])
        self.size = tuple(entry["size"])
        self.pivot = tuple(entry["pivot"])
        self.points = {k: tuple(v) for k, v in entry.get("points", {}).items()}
        self.offset = tuple(entry["offset"]) if "offset" in entry else None
        self.frames = entry.get("frames")
        self.frame = tuple(entry["frame"]) if "frame" in entry else None
        self.stride = tuple(entry["stride"]) if "stride" in entry else None
        self.slices = tuple(entry["slices"]) if "slices" in entry else None

    @property
    def texture_path(self):
        return "Data/Texture/%s.png" % self.atlas

    @property
    def cell_size(self):
        """Width and height of one picture (one frame of a strip)."""
        if self.frame:
            return (self.frame[2] - self.frame[0], self.frame[3] - self.frame[1])
        return self.size

    @property
    def cell_pivot(self):
        """The pivot within one frame of a strip: the listing's when it lies inside one frame (a
        flame anchored at its nozzle), else the frame's middle (the listing gave the strip's)."""
        if self.frame:
            w, h = self.cell_size
            if self.pivot[0] <= w and self.pivot[1] <= h:
                return self.pivot
            return (w / 2.0, h / 2.0)
        return self.pivot

    def point(self, name):
        """A point of the picture relative to its pivot."""
        x, y = self.points[name]
        return (x - self.pivot[0], y - self.pivot[1])


class Atlases:
    def __init__(self):
        self.by_name = {}
        for file in sorted(os.listdir(TEXTURE_DIR)):
            if not file.endswith(".json"):
                continue
            atlas = file[:-5]
            with open(os.path.join(TEXTURE_DIR, file), encoding="utf-8") as f:
                listing = json.load(f)
            for entry in listing["sprites"]:
                if entry["name"] in self.by_name:
                    raise ValueError("art %s listed twice" % entry["name"])
                self.by_name[entry["name"]] = Art(atlas, entry)

    def __getitem__(self, name):
        if name not in self.by_name:
            raise KeyError("no art named %s in Data/Texture listings" % name)
        return self.by_name[name]

    @staticmethod
    def texture_size(name):
        """Width and height of a plain texture (a background) read from its PNG header."""
        with open(os.path.join(TEXTURE_DIR, name + ".png"), "rb") as f:
            head = f.read(24)
        return (int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big"))


ART = Atlases()
