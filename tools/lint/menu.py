"""Menu files: layers on their sprite frames, objects and widgets on bones, events and the actions they run."""
import core
import effect
import media
import spriteframe

ACTIONS = ("open", "close", "anime", "notify", "select", "effect", "sound", "playbgm", "stopbgm", "fadebgm")
KEY_TYPES = ("Decide", "Cancel", "Pause", "Any")
WIDGETS = ("Check", "Selector", "Slider", "Combo", "Color", "Text", "List", "Scroll")


class Layer:
    def __init__(self, name, node):
        self.name = name
        self.node = node
        self.sprite = None  # spriteframe.SpriteFile
        self.objects = {}  # bone key -> (widget kind or "", node)
        self.inactive = False
        self.root = ""
        self.help_bone = ""
        self.cursor = ""
        self.key_events = []  # nodes, layer and object level


class MenuFile:
    def __init__(self, path):
        self.path = path
        self.root = ""
        self.menu_node = None
        self.layers = {}
        self.sounds = set()
        self.effects = set()
        self.notifies = []  # (name, level "menu"/"layer"/"object", layer name, node)
        self.has_menu_root = False
        self.layer_refs = []  # (action node, layer key): checked once every layer is read

    def layer(self, name):
        return self.layers.get(core.name_key(name))

    def notified(self, name, levels=("menu", "layer", "object")):
        return [n for n in self.notifies if n[0] == core.name_key(name) and n[1] in levels]


def load(lint, where, game_path):
    root, real = lint.load_nodes(where, game_path, "menu file")
    if real is not None:
        lint.register("menu", where, game_path, real)
    if root is None:
        return None
    held = lint.cached("menu", real)
    if held is not None:
        return held
    m = lint.remember("menu", real, MenuFile(game_path))
    read(lint, m, root)
    return m


def sound_value(lint, m, node, attr):
    path = node.get(attr)
    if path:
        media.load_sound(lint, node, path)
        m.sounds.add(core.base_key(path))


def read(lint, m, root):
    sprites = {}
    for child in (root.find("Sprite").children if root.find("Sprite") is not None else []):
        if child.get("Path"):
            sprites[core.base_key(child.get("Path"))] = spriteframe.load(lint, child, child.get("Path"))
    for child in (root.find("Effect").children if root.find("Effect") is not None else []):
        if child.get("Path"):
            m.effects.add(core.base_key(child.get("Path")))
            effect.load(lint, child, child.get("Path"))
    for child in (root.find("Sound").children if root.find("Sound") is not None else []):
        if child.get("Path"):
            sound_value(lint, m, child, "Path")
    menu = root.find("Menu")
    m.menu_node = menu
    if menu is not None:
        m.root = core.name_key(menu.get("Root", ""))
        m.has_menu_root = bool(m.root)
    section = root.find("Layer")
    for node in (section.children if section is not None else []):
        key = core.name_key(node.get("Name", ""))
        if not key:
            lint.report(node, "layer without a name in %s is not kept" % m.path)
            continue
        if key in m.layers:
            lint.report(node, "layer %s is defined twice in %s: the first stays" % (key, m.path))
            continue
        layer = m.layers[key] = Layer(key, node)
        layer.inactive = core.is_true(node.get("Inactive"))
        if node.get("Sprite"):
            skey = core.base_key(node.get("Sprite"))
            if skey not in sprites:
                sprites[skey] = spriteframe.load(lint, node, node.get("Sprite"))
            layer.sprite = sprites.get(skey)
        else:
            lint.report(node, "layer %s has no sprite: it opens and closes at once and shows nothing" % key)
        read_layer(lint, m, layer)
    for a, key in m.layer_refs:
        if key not in m.layers:
            lint.report(a, "%s names layer %s, which %s lacks" % (a.name, a.get("Name", ""), m.path))
    if menu is not None:
        if m.root and m.root not in m.layers:
            lint.report(menu, "the root layer %s is not a layer of %s" % (m.root, m.path))
        for kind in ("InitAction", "CloseAction", "TimeEvent"):
            actions(lint, m, menu.find(kind), "menu", None)
        for ev in menu.find_all("KeyEvent"):
            key_event(lint, m, ev, "menu", None)


def read_layer(lint, m, layer):
    node = layer.node
    sf = layer.sprite
    layer.root = core.name_key(node.get("Root", ""))
    layer.help_bone = core.name_key(node.get("HelpBone", ""))
    if sf is not None:
        for attr in ("OpenAnime", "WaitAnime", "CloseAnime"):
            name = node.get(attr)
            if name and core.name_key(name) not in sf.animes:
                lint.report(node, "layer %s plays %s %s, which %s lacks" % (layer.name, attr, name, sf.path))
        if layer.help_bone:
            bone = check_bone(lint, node, sf, node.get("HelpBone"), "help", spriteframe.FONT)
            if bone is not None and bone.font is not None and node.get("HelpText"):
                media.check_text(lint, node, node.get("HelpText"), [bone.font], "help text")
    for child in node.children:
        low = child.name.lower()
        if low == "cursor":
            layer.cursor = core.name_key(child.get("Bone", ""))
            if sf is not None and layer.cursor:
                check_bone(lint, child, sf, child.get("Bone"), "cursor")
            sound_value(lint, m, child, "MoveSound")
        elif low == "textcursor" and sf is not None:
            check_bone(lint, child, sf, child.get("Bone", ""), "text cursor")
        elif low == "object":
            read_object(lint, m, layer, child)
        elif low in ("spin", "marker", "linegraph") and sf is not None:
            check_bone(lint, child, sf, child.get("Bone", ""), low)
    for obj_kind, obj in layer.objects.values():
        for direction in ("Left", "Up", "Right", "Down"):
            target = obj.get(direction)
            if target and core.name_key(target) not in layer.objects:
                lint.report(obj, "object %s goes %s to %s, which is no object of layer %s"
                            % (obj.get("Bone"), direction.lower(), target, layer.name))
    if layer.root and layer.root not in layer.objects:
        lint.report(node, "layer %s starts its cursor on %s, which is no object" % (layer.name, layer.root))
    if layer.cursor and not layer.root and layer.objects:
        lint.report(node, "layer %s has a cursor but no Root: the cursor starts on nothing" % layer.name)
    if any(k in ("list", "text", "combo", "slider", "selector", "check", "color") for k, _ in layer.objects.values()) \
            and not layer.cursor:
        lint.report(node, "layer %s has widgets but no cursor: no key reaches them" % layer.name)
    for kind in ("InitAction", "OpenAction", "CloseAction", "TimeEvent"):
        actions(lint, m, node.find(kind), "layer", layer)
    for ev in node.find_all("KeyEvent"):
        key_event(lint, m, ev, "layer", layer)
    for ev in node.find_all("MouseEvent"):
        actions(lint, m, ev, "layer", layer)


def check_bone(lint, where, sf, name, role, kind=None):
    bone = sf.bone(name or "")
    if bone is None:
        lint.report(where, "the %s bone %s is not in %s" % (role, name, sf.path))
    elif kind is not None and bone.kind != kind:
        lint.report(where, "the %s bone %s is a %s bone, not a %s bone" % (role, name, spriteframe.KIND_NAMES[bone.kind],
                                                                             spriteframe.KIND_NAMES[kind]))
    return bone


def read_object(lint, m, layer, node):
    sf = layer.sprite
    key = core.name_key(node.get("Bone", ""))
    kind = ""
    widget = None
    for w in WIDGETS:
        widget = node.find(w)
        if widget is not None:
            kind = w.lower()
            break
    layer.objects[key] = (kind, node)
    if sf is None:
        return
    if check_bone(lint, node, sf, node.get("Bone", ""), "object") is None:
        return
    if node.get("SelectDummy"):
        check_bone(lint, node, sf, node.get("SelectDummy"), "select dummy")
    if node.get("HelpText") and layer.help_bone:
        help_bone = sf.bone(layer.node.get("HelpBone"))
        if help_bone is not None and help_bone.font is not None:
            media.check_text(lint, node, node.get("HelpText"), [help_bone.font], "help text")
    for ev in node.find_all("KeyEvent"):
        key_event(lint, m, ev, "object", layer)
    for ev in node.find_all("MouseEvent"):
        actions(lint, m, ev, "object", layer)
    if widget is None:
        return
    for attr in ("MoveSound", "ChangeSound", "AlphaSound", "InputSound", "EraseSound", "OverSound"):
        sound_value(lint, m, widget, attr)
    if kind == "check":
        for attr in ("Enable", "Disable"):
            if widget.get(attr):
                check_bone(lint, widget, sf, widget.get(attr), attr.lower())
    elif kind in ("slider", "combo"):
        value = check_bone(lint, widget, sf, widget.get("ValueBone", ""), "value", spriteframe.FONT)
        if kind == "combo" and value is not None and value.font is not None:
            for item in widget.children:
                media.check_text(lint, item, item.get("String", ""), [value.font], "combo item")
    elif kind == "selector":
        for item in widget.children:
            check_bone(lint, item, sf, item.get("Bone", ""), "selector item")
        if widget.get("Cursor"):
            check_bone(lint, widget, sf, widget.get("Cursor"), "selector cursor")
    elif kind == "list":
        if widget.get("Sprite"):
            spriteframe.load(lint, widget, widget.get("Sprite"))
        else:
            lint.report(widget, "list %s has no cell sprite: it shows nothing" % node.get("Bone"))
        for attr in ("Cursor", "MouseOver"):
            if widget.get(attr):
                check_bone(lint, widget, sf, widget.get(attr), "list " + attr.lower())
        bone = sf.bone(node.get("Bone", ""))
        if bone is not None and not bone.size:
            lint.report(node, "list %s lies on a bone without a Size: its cells have no room" % node.get("Bone"))
    elif kind == "text" and widget.get("Cursor"):
        check_bone(lint, widget, sf, widget.get("Cursor"), "text cursor")
    elif kind == "scroll":
        if widget.get("Base"):
            check_bone(lint, widget, sf, widget.get("Base"), "scroll base")


def key_event(lint, m, node, level, layer):
    kind = node.get("Type", "")
    if kind == "Exit":
        lint.report(node, "key event \"Exit\" never fires (it tests a fourth menu key)")
    elif kind not in KEY_TYPES:
        lint.report(node, "key event type \"%s\" is none of %s: it never fires" % (kind, ", ".join(KEY_TYPES)))
    actions(lint, m, node, level, layer)


def actions(lint, m, node, level, layer):
    if node is None:
        return
    for a in node.children:
        kind = a.name.lower()
        if kind not in ACTIONS:
            if kind not in ("keyevent", "mouseevent"):
                lint.report(a, "action %s is no action type: it does nothing" % a.name)
            continue
        name = a.get("Name", "")
        key = core.name_key(name)
        if kind == "notify":
            m.notifies.append((key, level, layer.name if layer else None, a))
        elif kind in ("open", "close") and key:
            m.layer_refs.append((a, key))
        elif kind == "select" and layer is not None and key not in layer.objects:
            # Objects are read in order: a Select may name one defined further down.
            later = [o for o in layer.node.find_all("Object") if core.name_key(o.get("Bone", "")) == key]
            if not later:
                lint.report(a, "Select names %s, which is no object of layer %s" % (name, layer.name))
        elif kind == "sound" and key not in m.sounds:
            lint.report(a, "sound %s is not in the sounds of %s: nothing plays" % (name, m.path))
        elif kind == "effect" and key not in m.effects:
            lint.report(a, "effect %s is not in the effects of %s" % (name, m.path))
        elif kind == "anime" and layer is not None and layer.sprite is not None and key not in layer.sprite.animes:
            lint.report(a, "anime %s is not in %s" % (name, layer.sprite.path))
        elif kind == "playbgm":
            path = a.get("Path") or a.get("Text")
            if path:
                media.load_sound(lint, a, path)
            else:
                lint.report(a, "PlayBGM without a Path plays nothing")
