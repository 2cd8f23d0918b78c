"""Sprite-frame files: their textures, fonts, pieces, bones and animes, read as the framework reads them.

The model kept for other checks answers what a menu or a page asks of a file:
which bones it has (and of which kind), which pieces and animes, which fonts.
"""
import core
import media

DUMMY, RECT, RING, FORM, FONT, VIEW, FRAME = range(7)
KIND_NAMES = ("Dummy", "Rect", "Ring", "Form", "Font", "View", "Frame")
CHANNELS = ("pos", "rot", "scale", "center", "color", "alpha", "index", "piece", "text")
EVENTS = ("effect", "sound", "erase", "anime", "notify")


class Piece:
    def __init__(self, kind, tex, cells, node):
        self.kind = kind  # "Rect", "Page", "Array", "Form"
        self.tex = tex
        self.cells = cells  # rectangles
        self.node = node


def read_pieces(lint, section, textures, owner):
    """The pieces of a "Piece" section by key; textures maps a key to its size (None: unloadable)."""
    pieces = {}
    if section is None:
        return pieces
    for child in section.children:
        kind = child.name.lower()
        key = core.name_key(child.get("Name", ""))
        if not key or kind not in ("rect", "page", "array", "form"):
            continue
        if key in pieces:
            lint.report(child, "piece %s is defined twice in %s: the first stays" % (key, owner))
            continue
        tex = core.name_key(child.get("Tex", ""))
        cells = []
        if kind in ("rect", "page"):
            cells.append(core.floats(child.get("Rect"), 4))
        elif kind == "array":
            cells = [core.floats(c.get("Rect"), 4) for c in child.children if c.get("Rect")]
            if not cells:
                lint.report(child, "array piece %s has no cells: it is not made" % key)
                continue
        else:
            for part in ("LT", "CT", "RT", "LC", "CC", "RC", "LB", "CB", "RB"):
                p = child.find(part)
                if p is None or not p.get("Rect"):
                    lint.report(child, "form piece %s lacks its %s part" % (key, part))
                else:
                    cells.append(core.floats(p.get("Rect"), 4))
        if tex not in textures:
            lint.report(child, "piece %s names texture %s, which %s does not list" % (key, tex or "(none)", owner))
        else:
            size = textures[tex]
            for r in cells:
                if size and (min(r) < 0 or r[2] > size[0] or r[3] > size[1] or r[2] <= r[0] or r[3] <= r[1]):
                    lint.report(child, "piece %s rectangle %s lies outside its %dx%d texture %s"
                                % (key, ",".join("%g" % v for v in r), size[0], size[1], tex))
                    break
        pieces[key] = Piece(child.name, tex, cells, child)
    return pieces


def read_textures(lint, section):
    textures = {}
    if section is None:
        return textures
    for child in section.children:
        if child.get("Path"):
            key, size = media.load_texture(lint, child, child.get("Path"))
            textures.setdefault(key, size)
    return textures


class Bone:
    def __init__(self, name, kind, node):
        self.name = name
        self.kind = kind
        self.node = node
        self.font = None  # media.Font
        self.piece = ""
        self.size = None
        self.anime = ""
        self.nested = None  # SpriteFile of a Frame bone
        self.view = ""


class Anime:
    def __init__(self, name, node):
        self.name = name
        self.node = node
        self.loop = False
        self.end = 0
        self.channels = {}  # bone key -> set of channel names


class SpriteFile:
    def __init__(self, path):
        self.path = path
        self.view = 3
        self.phase = 0
        self.textures = {}
        self.fonts = {}
        self.pieces = {}
        self.bones = {}  # key -> Bone (the first of a name)
        self.order = []
        self.animes = {}
        self.effects = set()
        self.sounds = set()

    def bone(self, name):
        return self.bones.get(core.name_key(name))

    def has_piece(self, name):
        return core.name_key(name) in self.pieces


def load(lint, where, game_path, stack=()):
    """The sprite-frame file a data file names (once per file), or None with a finding."""
    root, real = lint.load_nodes(where, game_path, "sprite-frame file")
    if real is not None:
        lint.register("sprite frame", where, game_path, real)
    if root is None:
        return None
    if real in stack:
        lint.report(where, "sprite-frame file %s nests itself: the game would load it without end" % game_path)
        return None
    held = lint.cached("sprite", real)
    if held is not None:
        return held
    sf = lint.remember("sprite", real, SpriteFile(game_path))
    read(lint, sf, root, stack + (real,))
    return sf


def read(lint, sf, root, stack):
    import effect  # effect files may nest sprite frames and the reverse

    frame = root.find("Frame")
    if frame is not None:
        sf.view = {"main": 1, "sub": 2, "both": 3}.get((frame.get("View") or "").lower(), 3)
        sf.phase = core.to_int(frame.get("Phase"))
    sf.textures = read_textures(lint, root.find("Tex"))
    for child in (root.find("Font").children if root.find("Font") is not None else []):
        if child.get("Path"):
            sf.fonts[core.base_key(child.get("Path"))] = media.load_font(lint, child, child.get("Path"))
    for child in (root.find("Effect").children if root.find("Effect") is not None else []):
        if child.get("Path"):
            sf.effects.add(core.base_key(child.get("Path")))
            effect.load(lint, child, child.get("Path"))
    for child in (root.find("Sound").children if root.find("Sound") is not None else []):
        if child.get("Path"):
            sf.sounds.add(core.base_key(child.get("Path")))
            media.load_sound(lint, child, child.get("Path"))
    sf.pieces = read_pieces(lint, root.find("Piece"), sf.textures, sf.path)
    bones = root.find("Bone")
    if bones is not None:
        read_bones(lint, sf, bones, stack)
    if root.find("Anime") is not None:
        read_animes(lint, sf, root.find("Anime"), root.find("RefAnime"))
    for child in (root.find("Collide").children if root.find("Collide") is not None else []):
        if child.name.lower() in ("empty", "point", "line", "rect") and not sf.bone(child.get("Bone", "")):
            lint.report(child, "collide entry names bone %s, which %s lacks" % (child.get("Bone", ""), sf.path))
    if not any(root.find(s) is not None for s in ("Frame", "Tex", "Font", "Piece", "Bone", "Anime", "Collide")):
        lint.report(root, "sprite-frame file %s has no section the reader knows" % sf.path)


def read_bones(lint, sf, parent, stack):
    import effect

    for node in parent.find_all("Bone"):
        name = node.get("Name", "")
        key = core.name_key(name)
        kind = RECT if node.has("Size") else DUMMY
        for attr, k in (("Font", FONT), ("View", VIEW), ("Frame", FRAME), ("Piece", None)):
            if node.has(attr):
                if k is None:
                    kind = RING if node.has("Radius") else (FORM if node.has("Inside") else RECT)
                else:
                    kind = k
                break
        bone = Bone(name, kind, node)
        bone.size = core.floats(node.get("Size"), 2) if node.has("Size") else None
        if key in sf.bones:
            lint.report(node, "bone %s is named twice in %s (first 8 characters): the later one cannot be found"
                        % (name, sf.path))
        elif key:
            sf.bones[key] = bone
        sf.order.append(bone)
        if kind == FONT:
            fkey = core.name_key(node.get("Font"))
            bone.font = sf.fonts.get(fkey)
            if fkey not in sf.fonts:
                lint.report(node, "bone %s uses font %s, which %s does not list: it shows no text"
                            % (name, node.get("Font"), sf.path))
            elif node.get("Text"):
                media.check_text(lint, node, node.get("Text"), [bone.font])
        elif kind in (RECT, RING, FORM) and node.has("Piece"):
            bone.piece = core.name_key(node.get("Piece"))
            piece = sf.pieces.get(bone.piece)
            if piece is None:
                lint.report(node, "bone %s shows piece %s, which %s lacks" % (name, node.get("Piece"), sf.path))
            elif kind == FORM and piece.kind.lower() != "form":
                lint.report(node, "bone %s is a nine-slice (Inside) but piece %s is a %s" % (name, bone.piece, piece.kind))
            elif kind != FORM and piece.kind.lower() == "form":
                lint.report(node, "bone %s shows the form piece %s without Inside: only its corner is drawn"
                            % (name, bone.piece))
        elif kind == FRAME:
            path = node.get("Frame")
            if path:
                bone.nested = load(lint, node, path, stack)
                if bone.nested is not None:
                    if node.get("Anime") and core.name_key(node.get("Anime")) not in bone.nested.animes:
                        lint.report(node, "bone %s starts anime %s, which %s lacks" % (name, node.get("Anime"), path))
                    for t in node.find_all("Text"):
                        if not bone.nested.bone(t.get("Bone", "")):
                            lint.report(t, "text for bone %s, which %s lacks" % (t.get("Bone", ""), path))
        elif kind == VIEW:
            bone.view = core.name_key(node.get("View"))
        for child in node.children:
            low = child.name.lower()
            if low == "effect" and child.get("Path"):
                effect.load(lint, child, child.get("Path"))
                sf.effects.add(core.base_key(child.get("Path")))
            elif low == "sound" and child.get("Path"):
                media.load_sound(lint, child, child.get("Path"))
                sf.sounds.add(core.base_key(child.get("Path")))
        read_bones(lint, sf, node, stack)


def read_animes(lint, sf, section, refs):
    import effect

    for node in section.children:
        key = core.name_key(node.get("Name", ""))
        if not key:
            continue
        if key in sf.animes:
            lint.report(node, "anime %s is defined twice in %s: the later one is dropped" % (key, sf.path))
            continue
        anime = Anime(key, node)
        anime.loop = core.is_true(node.get("Loop"))
        anime.end = core.to_int(node.get("End"))
        sf.animes[key] = anime
        events = {}  # bone -> [frames in reading order]
        for track in node.children:
            bone = sf.bone(track.get("Name", ""))
            if bone is None:
                lint.report(track, "anime %s keys bone %s, which %s lacks" % (key, track.get("Name", ""), sf.path))
                continue
            items = list(track.children)
            if track.get("Ref"):
                ref = refs.find(track.get("Ref")) if refs is not None else None
                if ref is None:
                    lint.report(track, "anime %s refers to %s, which RefAnime lacks" % (key, track.get("Ref")))
                else:
                    start = core.to_int(track.get("RefStart"))
                    items += [(c, start) for c in ref.children]
            channels = anime.channels.setdefault(core.name_key(bone.name), set())
            for item in items:
                child, shift = item if isinstance(item, tuple) else (item, 0)
                low = child.name.lower()
                frame = core.to_int(child.get("Frame")) + shift
                anime.end = max(anime.end, frame)
                if low in CHANNELS:
                    channels.add(low)
                    if low == "piece" and child.get("Piece") and not sf.has_piece(child.get("Piece")):
                        lint.report(child, "anime %s shows piece %s on bone %s, which %s lacks"
                                    % (key, child.get("Piece"), bone.name, sf.path))
                    if low == "text" and bone.font is not None:
                        media.check_text(lint, child, child.get("Text", ""), [bone.font])
                elif low in EVENTS:
                    events.setdefault(core.name_key(bone.name), []).append((frame, child))
                    if low in ("effect", "sound") and child.get("Path"):
                        if low == "effect":
                            effect.load(lint, child, child.get("Path"))
                        else:
                            media.load_sound(lint, child, child.get("Path"))
        for bone_key, listed in events.items():
            frames = [f for f, _ in listed]
            if frames != sorted(frames):
                lint.report(listed[0][1], "anime %s lists the events of bone %s out of frame order: the passed ones "
                            "never fire" % (key, bone_key))
            if anime.loop and anime.end > 0:
                for f, child in listed:
                    if f >= anime.end:
                        lint.report(child, "event at frame %d of the looping anime %s (End %d) never fires"
                                    % (f, key, anime.end))
