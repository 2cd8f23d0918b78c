"""The record every art script hands to the packer: one named picture and what later data needs to know of it."""


class Sprite:
    """One picture of an atlas.

    name: the piece name (at most 8 characters: the game keys pieces by their
    first 8); image: RGBA PIL image; desc: what it shows; pivot: the point, in
    the picture's own pixels, that its bone's Center should name (default its
    middle); offset: for a part of an assembled unit, where its pivot lies
    relative to the unit's origin; points: named spots in the picture's pixels
    (muzzles, mounts); frames: for a strip of equal frames laid side by side,
    their count (the stride is the frame width).
    """

    def __init__(self, name, image, desc="", pivot=None, offset=None, points=None, frames=1):
        if len(name) > 8:
            raise ValueError("sprite name %r is longer than 8 characters" % name)
        self.name = name
        self.image = image
        self.desc = desc
        self.pivot = pivot if pivot is not None else (image.width / 2.0, image.height / 2.0)
        self.offset = offset
        self.points = points or {}
        self.frames = frames


class Texture:
    """A picture that is a texture file of its own (backgrounds, the logo)."""

    def __init__(self, name, image, desc="", tile_x=False):
        self.name = name
        self.image = image
        self.desc = desc
        self.tile_x = tile_x
