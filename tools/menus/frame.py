"""Sprite-frame files built in code: bones, the pieces they show, fonts, sounds and animes.

A bone that names a piece pulls that piece (and its texture) into the file;
a piece with nine-slice borders makes the bone a Form bone with those borders.
Texts are given as Python strings and written in Shift-JIS.
"""
from ndx import Node

FONT_DIR = "Data/Font"
TEXTURE_DIR = "Data/Texture"


class Bone:
    def __init__(self, name, children=(), **attrs):
        self.name = name
        self.attrs = attrs
        self.children = list(children)
        self.effects = []
        self.sounds = []

    def add(self, *bones):
        self.children.extend(bones)
        return self

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    def draws(self):
        """Whether the bone has a drawable (anything but a Dummy)."""
        a = self.attrs
        return any(k in a for k in ("size", "font", "view", "frame", "piece"))


def group(name, pos, *children):
    """A Dummy bone that carries its children."""
    return Bone(name, children, pos=pos)


def text(name, pos, string="", font="Font16", align="LT", color=None, **kw):
    return Bone(name, font=font, text=string, align=align, pos=pos, color=color, **kw)


def picture(name, pos, piece, size=None, center=None, **kw):
    """A Rect, Form or Page bone showing a piece; size and anchor from the sprite unless given."""
    return Bone(name, piece=piece, pos=pos, size=size, center=center, **kw)


def rect(name, pos, size, color, **kw):
    """An untextured rectangle."""
    return Bone(name, pos=pos, size=size, color=color, **kw)


class Anime:
    def __init__(self, name, end=0, loop=False, loop_frame=None):
        self.name = name
        self.end = end
        self.loop = loop
        self.loop_frame = loop_frame
        self.tracks = {}  # bone name -> list of child nodes, in order

    def key(self, bone, channel, frame, v, intp=None, **extra):
        attrs = [("Frame", frame)]
        if intp:
            attrs.append(("Intp", intp))
        attrs.append((channel, v))
        attrs.extend(extra.items())
        self.tracks.setdefault(bone, []).append(Node(channel, attrs))
        return self

    def event(self, bone, kind, frame, **attrs):
        self.tracks.setdefault(bone, []).append(Node(kind, [("Frame", frame)] + list(attrs.items())))
        return self

    def node(self):
        attrs = [("Name", self.name)]
        if self.loop:
            attrs.append(("Loop", "true"))
        if self.end:
            attrs.append(("End", self.end))
        if self.loop_frame is not None:
            attrs.append(("LoopFrame", self.loop_frame))
        n = Node("Anime", attrs)
        for bone, keys in self.tracks.items():
            n.add(Node("Track", [("Name", bone)], keys))
        return n


class Frame:
    """One sprite-frame file. Menus are drawn in the main view only, never into the cameras' sub views."""

    def __init__(self, atlases, phase=None, blend=None, view="Main"):
        self.atlases = atlases
        self.phase = phase
        self.blend = blend
        self.view = view
        self.textures = []  # base names, in first-use order
        self.fonts = []
        self.sounds = []  # paths
        self.pieces = {}  # name -> Node
        self.bones = []  # top-level Bones
        self.animes = []

    def use_piece(self, name, source=None):
        if name in self.pieces:
            return
        node = self.atlases.piece(name, source)
        self.pieces[name] = node
        tex = node.get("Tex")
        if tex not in self.textures:
            self.textures.append(tex)

    def use_array(self, name, sources):
        if name not in self.pieces:
            node = self.atlases.array(name, sources)
            self.pieces[name] = node
            if node.get("Tex") not in self.textures:
                self.textures.append(node.get("Tex"))

    def add(self, *bones):
        self.bones.extend(bones)
        return bones[0] if bones else None

    def anime(self, anime):
        self.animes.append(anime)
        return anime

    def all_bones(self):
        for b in self.bones:
            yield from b.walk()

    def find(self, name):
        for b in self.all_bones():
            if b.name == name:
                return b
        return None

    def _bone_node(self, b):
        a = dict(b.attrs)
        attrs = [("Name", b.name)]
        piece = a.pop("piece", None)
        size = a.pop("size", None)
        center = a.pop("center", None)
        inside = a.pop("inside", None)
        if piece is not None:
            self.use_piece(piece)
            if size is None and "font" not in a:
                size = self.atlases.size_of(piece)
            if center is None:
                center = (0, 0)
            slices = self.atlases.slices_of(piece)
            if slices and inside is None and "radius" not in a:
                inside = slices
        font = a.pop("font", None)
        if font is not None:
            if font not in self.fonts:
                self.fonts.append(font)
            attrs.append(("Font", font))
            attrs.append(("Text", a.pop("text", "") or ""))
            attrs.append(("Align", a.pop("align", "LT")))
            if a.get("rect") is not None:
                attrs.append(("Rect", a.pop("rect")))
            if a.get("rectcolor") is not None:
                attrs.append(("RectColor", a.pop("rectcolor")))
        for key, name in (("view", "View"), ("frame", "Frame")):
            if a.get(key) is not None:
                attrs.append((name, a.pop(key)))
        if piece is not None:
            attrs.append(("Piece", piece))
        if a.get("radius") is not None:
            attrs.append(("Radius", a.pop("radius")))
        if inside is not None:
            attrs.append(("Inside", inside))
        for key, name in (("pos", "Pos"), ("rot", "Rot"), ("scale", "Scale")):
            if a.get(key) is not None:
                attrs.append((name, a.pop(key)))
        if size is not None:
            attrs.append(("Size", size))
        if center is not None:
            attrs.append(("Center", center))
        for key, name in (("color", "Color"), ("dirtype", "DirType"), ("anime", "Anime"), ("blend", "Blend"),
                          ("phase", "Phase"), ("angle", "Angle"), ("num", "Num"), ("divide", "Divide")):
            if a.get(key) is not None:
                attrs.append((name, a.pop(key)))
        leftover = [k for k, v in a.items() if v is not None]
        if leftover:
            raise SystemExit("bone %s: unknown attributes %s" % (b.name, leftover))
        node = Node("Bone", attrs)
        for path in b.sounds:
            node.add(Node("Sound", [("Path", path), ("Loop", "true")]))
        for child in b.children:
            node.add(self._bone_node(child))
        return node

    def nodes(self):
        names = [b.name for b in self.all_bones()]
        keys = [n[:8] for n in names]
        dup = {k for k in keys if keys.count(k) > 1}
        if dup:
            raise SystemExit("bones share a name: %s" % sorted(dup))
        bone_nodes = [self._bone_node(b) for b in self.bones]  # pulls in pieces, fonts
        out = []
        frame_attrs = [("Blend", self.blend), ("Phase", self.phase), ("View", self.view)]
        if any(v is not None for _, v in frame_attrs):
            out.append(Node("Frame", frame_attrs))
        if self.textures:
            out.append(Node("Tex", [], [Node("File", [("Path", "%s/%s.png" % (TEXTURE_DIR, t))]) for t in self.textures]))
        if self.fonts:
            out.append(Node("Font", [], [Node("File", [("Path", "%s/%s.ndx" % (FONT_DIR, f))]) for f in self.fonts]))
        if self.sounds:
            out.append(Node("Sound", [], [Node("File", [("Path", p)]) for p in self.sounds]))
        if self.pieces:
            out.append(Node("Piece", [], list(self.pieces.values())))
        out.append(Node("Bone", [], bone_nodes))
        if self.animes:
            for anime in self.animes:
                for bone in anime.tracks:
                    if bone not in names:
                        raise SystemExit("anime %s keys a bone %s the file lacks" % (anime.name, bone))
            out.append(Node("Anime", [], [a.node() for a in self.animes]))
        return out


def fade(anime, frame, bones, start, end, frames, intp=None):
    """Alpha keys from start to end over frames, on every drawing bone among bones."""
    for b in bones:
        if b.draws():
            anime.key(b.name, "Alpha", frame, start, intp)
            anime.key(b.name, "Alpha", frame + frames, end, intp)


def slide(anime, bone, frame, start, end, frames):
    """Position keys easing out from start to end over frames."""
    steps = (0.0, 0.45, 0.75, 0.92, 1.0)
    for i, t in enumerate(steps):
        f = frame + round(frames * i / (len(steps) - 1))
        anime.key(bone.name, "Pos", f, (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))
