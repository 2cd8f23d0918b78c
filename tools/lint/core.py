"""What every check shares: findings, the game's paths and name keys, loaded files, resource keys.

A finding names a file and a line and says what the game would log as "×" or
silently get wrong. Paths in data files are the game's (relative to the game
folder, Windows separators and any letter case allowed: the game finds them);
each resource kind keys its files by the first 8 characters of the base name,
so two different files of one kind under one key are one resource.
"""
import os

import nodes


def name_key(text):
    """The 8-byte key the game makes of a name: its first 8 bytes of Shift-JIS (or the whole text)."""
    if text is None:
        return ""
    raw = text.encode("cp932", errors="replace")[:8]
    return raw.decode("cp932", errors="replace")


def base_key(path):
    """The key of a file: the first 8 characters of its base name without the extension."""
    p = path.replace("\\", "/")
    base = p.rsplit("/", 1)[-1]
    if "." in base:
        base = base.rsplit(".", 1)[0]
    return name_key(base)


def is_true(text):
    return text is not None and text.lower() == "true"


def to_float(text, default=0.0):
    """The C library's text-to-double: the longest number at the start, 0 without one."""
    if text is None:
        return default
    s = text.strip()
    best = 0.0
    for end in range(len(s), 0, -1):
        try:
            best = float(s[:end])
            break
        except ValueError:
            continue
    return best


def to_int(text, default=0):
    if text is None:
        return default
    s = text.strip()
    sign = 1
    i = 0
    if s[:1] in "+-":
        sign = -1 if s[0] == "-" else 1
        i = 1
    digits = ""
    while i < len(s) and s[i].isdigit():
        digits += s[i]
        i += 1
    return sign * int(digits) if digits else 0


def floats(text, count):
    """A "%f,%f,..." value: missing numbers stay 0."""
    parts = (text or "").split(",")
    out = [to_float(p) for p in parts[:count]]
    return out + [0.0] * (count - len(out))


# Resource kinds that key files by base name, for the name clash check.
KINDS = ("texture", "font", "sound", "sprite frame", "effect", "menu", "world", "mission", "map", "player", "enemy",
         "unit", "equipment", "weapon", "attack", "interference table")


class Lint:
    def __init__(self, root, pending=()):
        self.root = os.path.abspath(root)
        self.pending = [p.replace("\\", "/").rstrip("/").lower() for p in pending]
        self.findings = []
        self._seen = set()
        self._files = {}  # (kind, real path) -> parsed model
        self._dirs = {}
        self.keys = {k: {} for k in KINDS}  # kind -> key -> (real path, where)

    # Findings ------------------------------------------------------------------------------

    def report(self, where, message):
        """where: a Node (its file and line), a (file, line) pair or a file name."""
        if isinstance(where, nodes.Node):
            file, line = where.file, where.line
        elif isinstance(where, tuple):
            file, line = where
        else:
            file, line = where, 0
        key = (file, line, message)
        if key not in self._seen:
            self._seen.add(key)
            self.findings.append(key)

    def is_pending(self, game_path):
        p = game_path.replace("\\", "/").lower()
        return any(p == q or p.startswith(q + "/") for q in self.pending)

    # Paths ---------------------------------------------------------------------------------

    def display(self, real):
        return os.path.relpath(real, self.root).replace(os.sep, "/")

    def resolve(self, game_path):
        """The real file a game path names, matching letter case as the game does; None when absent."""
        if not game_path:
            return None
        parts = [p for p in game_path.replace("\\", "/").split("/") if p not in ("", ".")]
        cur = self.root
        for part in parts:
            exact = os.path.join(cur, part)
            if os.path.exists(exact):
                cur = exact
                continue
            listing = self._dirs.get(cur)
            if listing is None:
                try:
                    listing = {n.lower(): n for n in os.listdir(cur)}
                except OSError:
                    listing = {}
                self._dirs[cur] = listing
            found = listing.get(part.lower())
            if found is None:
                return None
            cur = os.path.join(cur, found)
        return cur if os.path.isfile(cur) else None

    def need_file(self, where, game_path, what):
        """The real path of a file a data file names; a finding when it is missing."""
        real = self.resolve(game_path)
        if real is None and not self.is_pending(game_path):
            self.report(where, "%s %s does not exist" % (what, game_path))
        return real

    def register(self, kind, where, game_path, real):
        """Notes the file under its kind's key; two different files under one key are one resource."""
        key = base_key(game_path)
        if not key:
            return
        held = self.keys[kind].get(key)
        if held is None:
            self.keys[kind][key] = (real, self._where_text(where), game_path)
        elif real is not None and held[0] is not None and os.path.realpath(held[0]) != os.path.realpath(real):
            self.report(where, "%s %s shares its name key \"%s\" with %s (named at %s): the game loads one for both"
                        % (kind, game_path, key, held[2], held[1]))

    def _where_text(self, where):
        if isinstance(where, nodes.Node):
            return "%s:%d" % (where.file, where.line)
        return str(where)

    # Loading -------------------------------------------------------------------------------

    def load_nodes(self, where, game_path, what):
        """The node tree of a data file, or None (with a finding) when the game could not read it."""
        real = self.need_file(where, game_path, what)
        if real is None:
            return None, None
        root = nodes.load(real, self.display(real))
        if root is None:
            self.report(where, "%s %s cannot be read as a node file (ndx or xml)" % (what, game_path))
        return root, real

    def cached(self, kind, real):
        return self._files.get((kind, os.path.realpath(real)) if real else None)

    def remember(self, kind, real, model):
        self._files[(kind, os.path.realpath(real))] = model
        return model
