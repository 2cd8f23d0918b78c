"""Menu files built in code: the menu section, layers, their cursors, objects, widgets and events.

Actions are small nodes named by their type ("Open", "Close", "Notify", "Select",
"Sound", "PlayBGM", ...); key events hold a list of them.
"""
from ndx import Node

SE_DIR = "Data/Se"
MOVE_SOUND = SE_DIR + "/MenuMove.wav"
DECIDE_SOUND = SE_DIR + "/MenuDecide.wav"
CANCEL_SOUND = SE_DIR + "/MenuCancel.wav"
ERROR_SOUND = SE_DIR + "/MenuError.wav"
SOUND_VOLUME = 0.5


def act(kind, name=None, param=None, path=None):
    return Node(kind, [("Name", name), ("Param", param), ("Path", path)])


def notify(name):
    return act("Notify", name)


def open_layer(name):
    return act("Open", name)


def close(name=None):
    return act("Close", name)


def select(bone):
    return act("Select", bone)


def sound(name, volume=SOUND_VOLUME):
    return act("Sound", name, volume)


def decide_sound():
    return sound("MenuDecide")


def cancel_sound():
    return sound("MenuCancel")


def play_bgm(path, volume=1.0):
    return act("PlayBGM", param=volume, path=path)


def key(kind, *actions):
    return Node("KeyEvent", [("Type", kind)], list(actions))


class Layer:
    def __init__(self, name, sprite, root=None, help_bone=None, help_text=None, mouse=True, inactive=False,
                 back_color=None, open_anime="Open", wait_anime=None, close_anime="Close", skip_open=False,
                 wait_end=False, pos=None):
        self.node = Node("Layer", [("Name", name), ("Sprite", sprite), ("OpenAnime", open_anime),
                                   ("WaitAnime", wait_anime), ("CloseAnime", close_anime), ("Root", root),
                                   ("HelpBone", help_bone), ("Pos", pos), ("BackColor", back_color),
                                   ("SkipOpen", "true" if skip_open else None),
                                   ("AnimeWaitEnd", "true" if wait_end else None),
                                   ("Inactive", "true" if inactive else None),
                                   ("MouseEnable", "true" if mouse else None), ("HelpText", help_text)])
        self.name = name
        self.sprite = sprite
        self.objects = []
        self.time_events = []

    def cursor(self, bone, move_speed=0.35, sound=MOVE_SOUND, volume=SOUND_VOLUME):
        self.node.add(Node("Cursor", [("Bone", bone), ("MoveSpeed", move_speed), ("MoveSound", sound),
                                      ("SoundVol", volume)]))

    def object(self, bone, left=None, up=None, right=None, down=None, help_text=None, keys=(), widget=None,
               mouse=None, select_dummy=None, cursor_color=None):
        node = Node("Object", [("Bone", bone), ("SelectDummy", select_dummy), ("Left", left), ("Up", up),
                               ("Right", right), ("Down", down),
                               ("MouseEnable", None if mouse is None else ("true" if mouse else "false")),
                               ("CursorColor", cursor_color), ("HelpText", help_text)])
        if widget is not None:
            node.add(widget)
        for k in keys:
            node.add(k)
        self.node.add(node)
        self.objects.append(node)
        return node

    def keys(self, *events):
        for e in events:
            self.node.add(e)

    def actions(self, kind, *actions):
        """An "InitAction", "OpenAction" or "CloseAction" list."""
        self.node.add(Node(kind, [], list(actions)))

    def time_event(self, frame, action):
        action.set("Frame", frame)
        self.time_events.append(action)

    def finish(self):
        if self.time_events:
            self.node.add(Node("TimeEvent", [], self.time_events))
        return self.node


def list_widget(cell_sprite, cursor, num_v, num_h=1, line=1, move_sound=MOVE_SOUND, volume=SOUND_VOLUME,
                move_speed=0.4, mouse_over=None):
    return Node("List", [("NumH", num_h), ("NumV", num_v), ("LineNum", line), ("Sprite", cell_sprite),
                         ("Cursor", cursor), ("MouseOver", mouse_over), ("MoveSpeed", move_speed),
                         ("MoveSound", move_sound), ("SoundVol", volume)])


def combo(value_bone, items, direction="H", change_sound=MOVE_SOUND, volume=SOUND_VOLUME):
    return Node("Combo", [("SelectDir", direction), ("ValueBone", value_bone), ("ChangeSound", change_sound),
                          ("SoundVol", volume)],
                [Node("Item", [("Name", name), ("String", label)]) for name, label in items])


class MenuFile:
    def __init__(self, root=None, bg_color=None):
        self.sprites = []
        self.sounds = []
        self.menu = Node("Menu", [("Root", root), ("BGColor", bg_color)])
        self.layers = []

    def sprite(self, path):
        if path not in self.sprites:
            self.sprites.append(path)
        return path

    def sound(self, path):
        if path not in self.sounds:
            self.sounds.append(path)
        return path

    def init_actions(self, *actions):
        self.menu.add(Node("InitAction", [], list(actions)))

    def layer(self, layer):
        self.sprite(layer.sprite)
        self.layers.append(layer)
        return layer

    def nodes(self):
        out = []
        if self.sprites:
            out.append(Node("Sprite", [], [Node("File", [("Path", p)]) for p in self.sprites]))
        if self.sounds:
            out.append(Node("Sound", [], [Node("File", [("Path", p)]) for p in self.sounds]))
        out.append(self.menu)
        out.append(Node("Layer", [], [layer.finish() for layer in self.layers]))
        return out
