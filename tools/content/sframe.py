"""Sprite-frame files built in code: bones over the atlas pictures, animes, collision entries.

A SpriteFile collects what its sections need as bones are added (textures, pieces, fonts,
effects, sounds), so a bone names only the picture it shows.
"""
from atlas import ART
from ndx import N, Node, fmt


def base_key(path):
    """The first 8 characters of a file's base name: the key the game files it under."""
    name = path.replace("\\", "/").rsplit("/", 1)[-1]
    if "." in name:
        name = name[: name.rindex(".")]
    return name[:8]


def key(name, frame, **values):
    """One anime key: key("Pos", 10, Pos=(0, 4)); Intp defaults to Lerp in the file."""
    return N(name, Frame=frame, **values)


class SpriteFile:
    def __init__(self, path, blend=None, phase=None, view=None):
        self.path = path
        self.blend = blend
        self.phase = phase
        self.view = view
        self.textures = []
        self.fonts = []
        self.effects = []
        self.sounds = []
        self.pieces = {}
        self.roots = []
        self.bones = {}  # name -> (node, kind)
        self.animes = {}  # name -> node
        self.collides = []

    # Resources the sections list.
    def _texture(self, path):
        if path not in self.textures:
            self.textures.append(path)
        return base_key(path)

    def font(self, path):
        if path not in self.fonts:
            self.fonts.append(path)
        return base_key(path)

    def effect(self, path):
        if path not in self.effects:
            self.effects.append(path)
        return base_key(path)

    def sound(self, path):
        if path not in self.sounds:
            self.sounds.append(path)
        return base_key(path)

    def piece(self, art_name, name=None):
        """A piece of an atlas picture (a Page of its frames for a strip, a Form for a nine-slice
        frame); its name is the picture's unless given."""
        art = ART[art_name]
        name = name or art_name
        if name in self.pieces:
            return name
        tex = self._texture(art.texture_path)
        if art.frame:
            node = N("Page", Name=name, Tex=tex, Rect=art.frame, Stride=art.stride)
        elif art.slices:
            l, t, r, b = art.slices
            x0, y0, x1, y1 = art.rect
            cuts = [(x0, x0 + l), (x0 + l, x1 - r), (x1 - r, x1)]
            rows = [(y0, y0 + t), (y0 + t, y1 - b), (y1 - b, y1)]
            parts = []
            for j, (ya, yb) in enumerate(rows):
                for i, (xa, xb) in enumerate(cuts):
                    parts.append(N(["LT", "CT", "RT", "LC", "CC", "RC", "LB", "CB", "RB"][j * 3 + i],
                                   Rect=(xa, ya, xb, yb)))
            node = N("Form", parts, Name=name, Tex=tex)
        else:
            node = N("Rect", Name=name, Tex=tex, Rect=art.rect)
        self.pieces[name] = node
        return name

    def texture_piece(self, texture, name, rect):
        """A piece of a plain texture (backgrounds, the water band)."""
        tex = self._texture("Data/Texture/%s.png" % texture)
        if name not in self.pieces:
            self.pieces[name] = N("Rect", Name=name, Tex=tex, Rect=rect)
        return name

    # Bones.
    def bone(self, name, parent=None, kind="Dummy", **attrs):
        if name in self.bones:
            raise ValueError("%s: bone %s twice" % (self.path, name))
        node = N("Bone", Name=name, **attrs)
        (parent.children if parent is not None else self.roots).append(node)
        self.bones[name] = (node, kind)
        return node

    def art(self, name, art_name, parent=None, pos=None, piece=None, **attrs):
        """A Rect bone showing an atlas picture, anchored at its pivot."""
        art = ART[art_name]
        p = self.piece(art_name, piece)
        return self.bone(name, parent, "Rect", Piece=p, Size=art.cell_size, Center=art.cell_pivot,
                         Pos=pos, **attrs)

    def form(self, name, art_name, size, parent=None, pos=None, center=None, **attrs):
        """A nine-slice Form bone of an atlas frame."""
        art = ART[art_name]
        p = self.piece(art_name)
        if center is None:
            center = (size[0] / 2.0, size[1] / 2.0)
        return self.bone(name, parent, "Form", Piece=p, Size=size, Inside=art.slices, Center=center,
                         Pos=pos, **attrs)

    def text(self, name, font_path, rect, parent=None, text="", align="CC", **attrs):
        f = self.font(font_path)
        return self.bone(name, parent, "Font", Font=f, Text=text, Align=align, Rect=rect, **attrs)

    def ring(self, name, art_name, radius, parent=None, num=32, **attrs):
        p = self.piece(art_name)
        return self.bone(name, parent, "Ring", Piece=p, Radius=radius, Num=num, **attrs)

    def bone_effect(self, bone, path, **attrs):
        """An effect the bone starts at once and carries."""
        bone.add(N("Effect", Path=path, **attrs))
        self.effect(path)

    def bone_sound(self, bone, path, vol=1.0, **attrs):
        bone.add(N("Sound", Path=path, Vol=vol, **attrs))
        self.sound(path)

    # Animes.
    def anime(self, name, tracks, loop=False, end=None, loop_frame=None):
        """tracks: {bone name: [keys and events]}."""
        if name in self.animes:
            raise ValueError("%s: anime %s twice" % (self.path, name))
        children = []
        for bone, keys in tracks.items():
            if bone not in self.bones:
                raise ValueError("%s: anime %s names no bone %s" % (self.path, name, bone))
            for k in keys:
                if k.name == "Effect":
                    self.effect(k.get("Path"))
                elif k.name == "Sound":
                    self.sound(k.get("Path"))
            children.append(N("Bone", keys, Name=bone))
        self.animes[name] = N("Anime", children, Name=name, Loop=True if loop else None, End=end,
                              LoopFrame=loop_frame)
        return name

    def collide(self, kind, bone, **attrs):
        if bone not in self.bones:
            raise ValueError("%s: collide names no bone %s" % (self.path, bone))
        self.collides.append(N(kind, Bone=bone, **attrs))

    def visible_bones(self):
        """Bones that draw something: a parent's colour does not reach its children, so a fade or a
        flash keys every one of them."""
        return [name for name, (_, kind) in self.bones.items() if kind != "Dummy"]

    def bone_kind(self, name):
        entry = self.bones.get(name)
        return entry[1] if entry else None

    def nodes(self):
        out = []
        frame = {}
        if self.blend is not None:
            frame["Blend"] = self.blend
        if self.phase is not None:
            frame["Phase"] = self.phase
        if self.view is not None:
            frame["View"] = self.view
        if frame:
            out.append(Node("Frame", frame))
        for section, paths in (("Tex", self.textures), ("Font", self.fonts), ("Effect", self.effects),
                               ("Sound", self.sounds)):
            if paths:
                out.append(N(section, [N(section[0], Path=p) for p in paths]))
        if self.pieces:
            out.append(N("Piece", list(self.pieces.values())))
        out.append(N("Bone", self.roots))
        if self.animes:
            out.append(N("Anime", list(self.animes.values())))
        if self.collides:
            out.append(N("Collide", self.collides))
        return out


def fade_keys(frame0, frame1, a0=255, a1=0):
    return [key("Alpha", frame0, Alpha=a0), key("Alpha", frame1, Alpha=a1)]


__all__ = ["SpriteFile", "key", "base_key", "fade_keys", "fmt"]
