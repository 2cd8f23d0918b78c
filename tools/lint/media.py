"""Textures, fonts and sounds as the engine opens them: image sizes, glyph sets, sound headers."""
import struct

import core
import nodes


def image_size(real):
    """(width, height) of a PNG or BMP file, or None when the engine's image loader would refuse it."""
    try:
        with open(real, "rb") as f:
            head = f.read(32)
    except OSError:
        return None
    if head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR":
        return struct.unpack(">II", head[16:24])
    if head[:2] == b"BM" and len(head) >= 26:
        w, h = struct.unpack("<ii", head[18:26])
        return abs(w), abs(h)
    return None


def sound_ok(real):
    try:
        with open(real, "rb") as f:
            head = f.read(12)
    except OSError:
        return False
    return (head[:4] == b"RIFF" and head[8:12] == b"WAVE") or head[:4] == b"OggS"


class Font:
    """The characters a font has glyphs for, as Shift-JIS byte strings."""

    def __init__(self, path):
        self.path = path
        self.glyphs = set()

    def add_text(self, raw):
        i = 0
        while i < len(raw):
            b = raw[i]
            if nodes.is_lead(b):
                if i + 1 < len(raw):
                    self.glyphs.add(raw[i:i + 2])
                i += 2
                continue
            if b not in (0, 9, 10, 13):
                self.glyphs.add(raw[i:i + 1])
            i += 1

    def missing(self, text):
        """The characters of the text this font draws as the empty box."""
        out = []
        raw = text.encode("cp932", errors="replace")
        i = 0
        while i < len(raw):
            b = raw[i]
            if nodes.is_lead(b):
                ch = raw[i:i + 2]
                i += 2
            else:
                ch = raw[i:i + 1]
                i += 1
                if b in (0, 9, 10, 13):
                    continue
            if ch not in self.glyphs:
                c = ch.decode("cp932", errors="replace")
                if c not in out:
                    out.append(c)
        return out


def load_font(lint, where, game_path):
    """The font a data file names (loaded once), or None with a finding when the engine could not load it."""
    real = lint.need_file(where, game_path, "font")
    if real is None:
        return None
    lint.register("font", where, game_path, real)
    held = lint.cached("font", real)
    if held is not None:
        return held or None
    root = nodes.load(real, lint.display(real))
    header = root.find("Header") if root is not None else None
    if header is None or not header.get("Tex"):
        lint.report(where, "font %s has no Header with a Tex" % game_path)
        lint.remember("font", real, False)
        return None
    font = Font(game_path)
    tex = lint.resolve(header.get("Tex"))
    if tex is None or image_size(tex) is None:
        lint.report(header, "font texture %s cannot be loaded" % header.get("Tex"))
    for letter in header.find_all("Letter"):
        if letter.get("Text"):
            font.add_text(letter.get("Text").encode("cp932", errors="replace"))
        if letter.get("Path"):
            page = lint.resolve(letter.get("Path"))
            if page is None:
                lint.report(letter, "font page %s does not exist: its glyphs are missing" % letter.get("Path"))
            else:
                with open(page, "rb") as f:
                    font.add_text(nodes.read_text(f.read()))
    return lint.remember("font", real, font)


# What a key placeholder ("[[Ok]]" and the like) turns into: "%dボタン／%sキー" with the key's name.
KEY_NAMES = ("0123456789ボタン／キー BACK TAB ENTER SHIFT CTRL ALT PAUSE ESC SPACE INS DEL END HOME PG UP PG DN LEFT UP "
             "RIGHT DOWN NUM *+-./ F :/@[\\]~;,._ L_SHT R_SHT L_CTR R_CTR L_ALT R_ALT ABCDEFGHIJKLMNOPQRSTUVWXYZ")


def check_text(lint, where, text, fonts, what="text"):
    """A finding for the characters of text that one of the fonts lacks (key placeholders as the key names
    they become)."""
    if not text:
        return
    if "[[" in text:
        text = text + KEY_NAMES
    for font in fonts:
        if font is None:
            continue
        gone = font.missing(text)
        if gone:
            lint.report(where, "%s \"%s\" needs glyphs that %s lacks: %s" % (what, short(text), font.path, "".join(gone)))


def short(text, n=24):
    t = text.replace("\n", " ")
    return t if len(t) <= n else t[:n] + "..."


def load_sound(lint, where, game_path):
    real = lint.need_file(where, game_path, "sound")
    if real is None:
        return None
    lint.register("sound", where, game_path, real)
    if not sound_ok(real):
        lint.report(where, "sound %s is neither WAVE nor Ogg" % game_path)
    return real


def load_texture(lint, where, game_path):
    """(key, size) of a texture a data file lists; size None when it cannot be loaded."""
    real = lint.need_file(where, game_path, "texture")
    lint.register("texture", where, game_path, real)
    size = image_size(real) if real else None
    if real is not None and size is None:
        lint.report(where, "texture %s is not a PNG or BMP picture" % game_path)
    return core.base_key(game_path), size
