"""Effect files: their textures, fonts, pieces, particles and emitters, and effects that start each other."""
import core
import media
import spriteframe

KINDS = ("dummy", "sprite", "frame", "line", "font", "sound", "effect", "force", "interfere")
TIME_KEYS = ("color", "alpha", "index", "updateenable", "vol", "rot", "rotspeed", "scale", "velocity", "speed", "pos",
             "dist", "angle", "anglespeed", "axisscale", "axisangle")


class EffectFile:
    def __init__(self, path, parent=None):
        self.path = path
        self.parent = parent
        self.textures = {}
        self.fonts = {}
        self.pieces = {}
        self.particles = {}
        self.children = {}  # inline child effects
        self.interferes = set()  # interference names its particles use

    def find_piece(self, key):
        f = self
        while f is not None:
            if key in f.pieces:
                return f.pieces[key]
            f = f.parent
        return None

    def find_font(self, key):
        f = self
        while f is not None:
            if key in f.fonts:
                return f.fonts[key]
            f = f.parent
        return None


def load(lint, where, game_path, stack=()):
    """The effect file a data file names, read once; None (with a finding) when it cannot be read."""
    root, real = lint.load_nodes(where, game_path, "effect file")
    if real is not None:
        lint.register("effect", where, game_path, real)
    if root is None:
        return None
    if real in stack:
        lint.report(where, "effect file %s starts itself through its particles: the effects never end"
                    % game_path)
        return None
    held = lint.cached("effect", real)
    if held is not None:
        return held
    ef = lint.remember("effect", real, EffectFile(game_path))
    read(lint, ef, root, stack + (real,))
    return ef


def read(lint, ef, root, stack):
    ef.textures = spriteframe.read_textures(lint, root.find("Tex"))
    for child in (root.find("Font").children if root.find("Font") is not None else []):
        if child.get("Path"):
            ef.fonts[core.base_key(child.get("Path"))] = media.load_font(lint, child, child.get("Path"))
    all_textures = dict(ef.textures)
    f = ef.parent
    while f is not None:
        for k, v in f.textures.items():
            all_textures.setdefault(k, v)
        f = f.parent
    ef.pieces = spriteframe.read_pieces(lint, root.find("Piece"), all_textures, ef.path)
    section = root.find("Particle")
    for node in (section.children if section is not None else []):
        key = core.name_key(node.get("Name", ""))
        kind = node.name.lower()
        if not key:
            continue
        if kind not in KINDS:
            lint.report(node, "particle %s has the unknown kind %s: it shows nothing" % (key, node.name))
        if key in ef.particles:
            lint.report(node, "particle %s is defined twice in %s: the first stays" % (key, ef.path))
            continue
        ef.particles[key] = node
        read_particle(lint, ef, node, key, kind, stack)
    section = root.find("Appear")
    for node in (section.children if section is not None else []):
        particle = core.name_key(node.get("Particle", ""))
        if particle not in ef.particles:
            lint.report(node, "emitter emits particle %s, which %s lacks" % (particle or "(none)", ef.path))


def read_particle(lint, ef, node, key, kind, stack):
    if kind == "sprite" and node.get("Piece") and ef.find_piece(core.name_key(node.get("Piece"))) is None:
        lint.report(node, "particle %s shows piece %s, which %s lacks" % (key, node.get("Piece"), ef.path))
    elif kind == "line":
        if node.get("Piece") and ef.find_piece(core.name_key(node.get("Piece"))) is None:
            lint.report(node, "line particle %s shows piece %s, which %s lacks" % (key, node.get("Piece"), ef.path))
        num = core.to_int(node.get("Num"))
        if num < 2:
            lint.report(node, "line particle %s has %d points" % (key, num))
        for ln in node.find_all("LineNode"):
            n = core.to_int(ln.get("Node"))
            if n < 0 or n >= num:
                lint.report(ln, "line node %d of particle %s lies outside its %d points" % (n, key, num))
    elif kind == "frame" and node.get("Path"):
        sf = spriteframe.load(lint, node, node.get("Path"))
        if sf is not None and node.get("Anime") and core.name_key(node.get("Anime")) not in sf.animes:
            lint.report(node, "particle %s plays anime %s, which %s lacks" % (key, node.get("Anime"), node.get("Path")))
    elif kind == "font":
        font = None
        if node.has("Path"):
            font = media.load_font(lint, node, node.get("Path"))
        else:
            font = ef.find_font(core.name_key(node.get("Font", "")))
            if font is None:
                lint.report(node, "text particle %s uses font %s, which %s lacks" % (key, node.get("Font", ""), ef.path))
        if font is not None:
            media.check_text(lint, node, node.get("Text", ""), [font])
    elif kind == "sound" and node.get("Path"):
        media.load_sound(lint, node, node.get("Path"))
    elif kind == "effect":
        if node.has("Path"):
            if node.get("Path"):
                load(lint, node, node.get("Path"), stack)
        else:
            child = EffectFile("%s (inline %s)" % (ef.path, key), ef)
            ef.children.setdefault(key, child)
            read(lint, child, node, stack)
    elif kind == "interfere" and node.get("Interfere"):
        ef.interferes.add(core.name_key(node.get("Interfere")))
    collide = node.find("Collide")
    if collide is not None and collide.get("Interfere"):
        ef.interferes.add(core.name_key(collide.get("Interfere")))
    timekey = node.find("TimeKey")
    for k in (timekey.children if timekey is not None else []):
        if k.name.lower() not in TIME_KEYS:
            lint.report(k, "time key %s of particle %s is not a channel: it is skipped" % (k.name, key))
