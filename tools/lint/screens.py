"""What the scenes, the pages, the pause task and the HUD look up in their menus, by name.

A bone the code writes text to must be a Font bone, one whose picture it sets a
Rect bone with a Size; an anime that keys the Text or Piece channel of such a
bone overwrites what the code wrote. Notifications must come at the level the
listener serves (layer, object). Texts the code writes need glyphs in the
fonts of their bones.
"""
import core
import media
import spriteframe

TECHNOLOGIES = ("Metal", "Mech", "Chem", "Elec")
# The texts the pages and the HUD write, for the glyph check of the bones they write to.
NUMBERS = "0123456789%+-.x/"
CODE_TEXTS = {
    "number": NUMBERS,
    "grade": "-sgPerfect",
    "lock": "BothAirGrdNone",
    "stage": "None.Early.Half.Final.Complete.",
    "medal": "None.Silver.Gold.",
    "none": "----",
    "hidden": "??????",
    "lamp": "NGOK",
    "equipnone": "何も装備しません。",
    "techhelp": "レベルが最大に達しました。メダルが不足しています。メダルを使用して技術を向上します。？？？？？？",
    "keys": media.KEY_NAMES,
}

# The HUD names a player file is to give ("Indicate" and "Radar"); used for Data/Menu/Hud.ndx when the
# game has no player file yet.
HUD_NAMES = {"FELayer": "Main", "BodyLayer": "Body", "CameraLayer": "Camera", "LongOpenAnime": "LongOpen",
             "LongCloseAnime": "LongClose", "Layer": "Radar", "LayoutBone": "Display", "SpinBone": "Sweep",
             "CursorSpinBone": "Aim"}


class Screen:
    """Checks against one menu file, each finding placed at the menu's node that should hold the thing."""

    def __init__(self, lint, menu, what):
        self.lint = lint
        self.m = menu
        self.what = what

    def where(self, layer=None):
        if layer is not None:
            return layer.node
        return self.m.menu_node if self.m.menu_node is not None else (self.m.path, 0)

    def layer(self, name, inactive=None):
        layer = self.m.layer(name)
        if layer is None:
            self.lint.report(self.where(), "%s: %s needs a layer \"%s\"" % (self.what, self.m.path, name))
        elif inactive is not None and layer.inactive != inactive:
            self.lint.report(layer.node, "%s: layer %s must %sbe Inactive" % (self.what, name, "" if inactive else "not "))
        return layer

    def bone(self, layer, name, role="", kind=None, size=False, keyed=()):
        if layer is None or layer.sprite is None:
            return None
        bone = layer.sprite.bone(name)
        if bone is None:
            self.lint.report(layer.node, "%s: the code %s bone \"%s\", which %s of layer %s lacks"
                             % (self.what, role or "uses", name, layer.sprite.path, layer.name))
            return None
        return self.check_kind(layer.node, layer.sprite, bone, role, kind, size, keyed)

    def check_kind(self, where, sf, bone, role, kind, size, keyed):
        if kind is not None and bone.kind not in kind:
            self.lint.report(bone.node, "%s: the code %s bone %s, so it must be a %s bone, not %s"
                             % (self.what, role, bone.name, "/".join(spriteframe.KIND_NAMES[k] for k in kind),
                                spriteframe.KIND_NAMES[bone.kind]))
        if size and not bone.size:
            self.lint.report(bone.node, "%s: bone %s needs a Size (the code %s it)" % (self.what, bone.name, role))
        for anime in sf.animes.values():
            hit = anime.channels.get(core.name_key(bone.name), set()) & set(keyed)
            if hit:
                self.lint.report(anime.node, "%s: anime %s keys the %s of bone %s, which the code writes"
                                 % (self.what, anime.name, "/".join(sorted(hit)), bone.name))
        return bone

    def text(self, layer, name, *texts):
        bone = self.bone(layer, name, "writes text to", (spriteframe.FONT,), keyed=("text",))
        self.glyphs(bone, texts)
        return bone

    def cell_text(self, sf, name, *texts):
        bone = self.cell_bone(sf, name, "writes text to", (spriteframe.FONT,), keyed=("text",))
        self.glyphs(bone, texts)

    def glyphs(self, bone, texts):
        if bone is not None and bone.font is not None:
            for t in texts:
                media.check_text(self.lint, bone.node, CODE_TEXTS.get(t, t), [bone.font], "a text the code writes")

    def picture(self, layer, name):
        return self.bone(layer, name, "sets the picture of", (spriteframe.RECT, spriteframe.VIEW), True, ("piece",))

    def cell_bone(self, sf, name, role="uses", kind=None, size=False, keyed=()):
        if sf is None:
            return None
        bone = sf.bone(name)
        if bone is None:
            self.lint.report((sf.path, 0), "%s: the code %s cell bone \"%s\", which %s lacks"
                             % (self.what, role, name, sf.path))
            return None
        return self.check_kind(None, sf, bone, role, kind, size, keyed)

    def cell_picture(self, sf, name):
        return self.cell_bone(sf, name, "sets the picture of", (spriteframe.RECT,), True, ("piece",))

    def obj(self, layer, name, widget=None):
        if layer is None:
            return None
        o = layer.objects.get(core.name_key(name))
        if o is None:
            self.lint.report(layer.node, "%s: the code needs an object on bone \"%s\" in layer %s"
                             % (self.what, name, layer.name))
            return None
        if widget is not None and o[0] != widget:
            self.lint.report(o[1], "%s: object %s must be a %s widget" % (self.what, name, widget))
        return o

    def cells(self, layer, name):
        o = self.obj(layer, name, "list")
        if o is None:
            return None
        widget = o[1].find("List")
        path = widget.get("Sprite") if widget is not None else None
        return spriteframe.load(self.lint, widget, path) if path else None

    def notify(self, name, levels, closing=False):
        found = self.m.notified(name, levels)
        if not found:
            self.lint.report(self.where(), "%s: nothing in %s notifies \"%s\" at %s level"
                             % (self.what, self.m.path, name, " or ".join(levels)))
        if closing:
            for _, _, _, node in found:
                if not any(c.name.lower() == "close" for c in self.parent_actions(node)):
                    self.lint.report(node, "%s: \"%s\" must close the layer too: the scene acts once the menu is over"
                                     % (self.what, name))

    def parent_actions(self, node):
        for layer in self.m.layers.values():
            for n in layer.node.walk():
                if node in n.children:
                    return n.children
        if self.m.menu_node is not None:
            for n in self.m.menu_node.walk():
                if node in n.children:
                    return n.children
        return []

    def pieces(self, sf, names, why):
        if sf is None:
            return
        for n in names:
            if n and not sf.has_piece(n):
                self.lint.report((sf.path, 0), "%s: %s needs a piece \"%s\" (%s)" % (self.what, sf.path, n, why))

    def photos(self, sf, codes):
        if sf is None:
            return
        for code in codes:
            p = sf.pieces.get(core.name_key(code))
            if p is None:
                self.lint.report((sf.path, 0), "%s: %s needs a piece \"%s\" with the mission's two photos"
                                 % (self.what, sf.path, code))
            elif len(p.cells) < 2:
                self.lint.report(p.node, "%s: piece %s needs two cells (Photo1 and Photo2)" % (self.what, code))

    def sound(self, name):
        if core.name_key(name) not in self.m.sounds:
            self.lint.report(self.where(), "%s: the code plays sound %s, which %s does not list"
                             % (self.what, name, self.m.path))

    def view_main(self, layer):
        if layer is not None and layer.sprite is not None and layer.sprite.view != 1:
            self.lint.report(layer.node, "%s: %s is drawn over a mission: its Frame View must be \"Main\", or it is "
                             "drawn into the cameras' pictures too" % (self.what, layer.sprite.path))


def ends_by_itself(layer):
    if layer is None:
        return False
    node = layer.node
    wait = node.get("WaitAnime")
    if core.is_true(node.get("AnimeWaitEnd")) and wait and layer.sprite is not None:
        anime = layer.sprite.animes.get(core.name_key(wait))
        if anime is not None and not anime.loop:
            return True
    events = node.find("TimeEvent")
    return events is not None and any(c.name.lower() == "close" for c in events.children)


def opening(lint, m):
    s = Screen(lint, m, "opening")
    s.notify("Exit", ("layer",))
    if not ends_by_itself(m.layer(m.root)):
        lint.report(s.where(), "opening: the root layer must end by itself (a closing TimeEvent, or AnimeWaitEnd "
                    "with a wait anime that does not loop): without progress nothing else closes it")


def title(lint, m):
    s = Screen(lint, m, "title")
    for name in ("Start", "Exit"):
        s.notify(name, ("layer", "object"), closing=True)


def select(lint, m, lists):
    s = Screen(lint, m, "mission selection")
    if m.root != core.name_key("Top"):
        lint.report(s.where(), "mission selection: the root layer must be \"Top\"")
    top = s.layer("Top")
    for name in ("Start", "Exit"):
        s.notify(name, ("layer", "object"), closing=name in ("Start", "Exit"))
    for name in ("Main", "Side", "Pod", "Equip1", "Equip2", "Up", "View", "Upgrade"):
        s.notify(name, ("object",))
    for snd in ("MenuCancel", "MenuDecide"):
        s.sound(snd)
    weapon_icons, equip_icons = lists.weapon_icons(), lists.equip_icons()
    if top is not None:
        for slot in ("Main", "Side", "Pod", "Equip1", "Equip2"):
            s.obj(top, slot)
            s.text(top, slot + "Text", "none", *lists.names(slot))
            s.picture(top, slot + "Icon")
        for t in TECHNOLOGIES:
            s.text(top, t, "number")
        s.text(top, "Medal", "number")
        for name in ("Name", "Area", "Target", "Detail"):
            s.text(top, name, *lists.mission_texts(name))
        for name in ("Photo1", "Photo2"):
            s.picture(top, name)
        cells = s.cells(top, "MsnList")
        s.cell_text(cells, "Text", *lists.mission_texts("Name"))
        for name in ("Fuel", "Life", "Hit", "Perfect"):
            s.cell_text(cells, name, "grade")
        s.pieces(top.sprite, ["Blank"] + weapon_icons + equip_icons, "icons of the loadout")
        s.photos(top.sprite, lists.mission_codes())
    weapon = s.layer("Weapon")
    if weapon is not None:
        s.text(weapon, "Title", "Main Weapon", "Side Weapon", "Pod Weapon")
        for name, kind in (("Name", None), ("Power", "number"), ("Ammo", "number"), ("Range", "number"),
                           ("Lock", "lock"), ("CodeName", None), ("Detail", None)):
            s.text(weapon, name, *([kind] if kind else []), *lists.weapon_texts(name))
        s.picture(weapon, "Icon")
        s.picture(weapon, "Photo")
        cells = s.cells(weapon, "List")
        s.cell_text(cells, "Name", *lists.weapon_texts("Name"))
        s.cell_picture(cells, "Icon")
        s.pieces(weapon.sprite, weapon_icons, "weapon icons")
        s.pieces(weapon.sprite, lists.weapon_keys(), "weapon photos by the weapon file's name")
        s.pieces(cells, weapon_icons, "weapon icons")
    equip = s.layer("Equip")
    if equip is not None:
        for name in ("Name", "Part", "Type", "Rise", "CodeName", "Detail"):
            s.text(equip, name, "none", "equipnone", *lists.equip_texts(name))
        s.picture(equip, "Icon")
        cells = s.cells(equip, "List")
        s.cell_text(cells, "Name", "none", *lists.equip_texts("Name"))
        s.cell_picture(cells, "Icon")
        for sf in (equip.sprite, cells):
            s.pieces(sf, ["Blank"] + equip_icons, "item icons and the empty slot")
    tech = s.layer("Tech")
    if tech is not None:
        for t in TECHNOLOGIES:
            s.text(tech, t, "number")
            s.text(tech, t + "Nx", "number")
            s.obj(tech, t + "Up")
            # Pip 0 would always be lit: a page may leave it out.
            for level in range(1, lists.max_level(t) + 1):
                s.bone(tech, "%s%d" % (t, level), "colours")
        for name in ("Medal", "Total", "Dev"):
            s.text(tech, name, "number")
        s.picture(tech, "DevIcon")
        s.pieces(tech.sprite, TECHNOLOGIES, "the developed technology's icon")
        cells = s.cells(tech, "List")
        s.cell_picture(cells, "Icon")
        s.cell_text(cells, "Name", "hidden", *lists.weapon_texts("Name"), *lists.equip_texts("Name"))
        for t in TECHNOLOGIES:
            s.cell_text(cells, t, "number")
            s.cell_bone(cells, t + "Icon", "colours")
        s.pieces(cells, ["Hide"] + lists.unlock_icons(), "icons of what a level develops")
        for bone in (tech.sprite.bone(tech.node.get("HelpBone", "")),) if tech.sprite else ():
            s.glyphs(bone, ("techhelp",))
    conf = s.layer("TechConf")
    if conf is not None:
        s.picture(conf, "Icon")
        for name in ("Level", "Medal", "Use", "Result"):
            s.text(conf, name, "number")
        s.pieces(conf.sprite, TECHNOLOGIES, "the technology's icon")


def debriefing(lint, m, lists):
    s = Screen(lint, m, "debriefing")
    s.notify("Play", ("layer",))
    for name in ("Replay", "Pause", "Stop"):
        s.notify(name, ("object",))
    main = s.layer(m.root) if m.root else None
    if main is None:
        lint.report(s.where(), "debriefing: the menu needs a root layer (the result is written into it)")
        return
    o = s.obj(main, "Speed", "combo")
    if o is not None and o[1].find("Combo") is not None:
        value = main.sprite.bone(o[1].find("Combo").get("ValueBone", "")) if main.sprite else None
        s.glyphs(value, ("x0123456789",))
    for name in ("Record", "Bar"):
        s.bone(main, name, "draws the replay with", size=True)
    s.bone(main, "RecordBG", "fades the replay by the colour of")
    s.bone(main, "Perfect", "shows or hides")
    for name in ("Name", "Area", "Code", "Target"):
        s.text(main, name, *lists.mission_texts({"Code": "CodeName"}.get(name, name)))
    s.text(main, "Achieve", "stage")
    for name in ("FuelRate", "LifeRate", "HitRate", "AchGet", "FuelGet", "LifeGet", "HitGet", "Get", "Total"):
        s.text(main, name, "number")
    for name in ("Fuel", "Life", "Hit"):
        s.text(main, name, "medal")


def ending(lint, m):
    s = Screen(lint, m, "ending")
    for name in ("Exit", "Skip"):
        s.notify(name, ("layer",))


def pause(lint, m):
    s = Screen(lint, m, "pause menu")
    main = s.layer("Main", inactive=False)
    s.notify("Exit", ("layer", "object"))
    if m.has_menu_root:
        lint.report(s.where(), "pause menu: a menu Root opens with the mission and the pause never ends")
    for layer in m.layers.values():
        s.view_main(layer)
    if main is not None and not any(c.name.lower() == "close" for c in main.node.walk()):
        lint.report(main.node, "pause menu: nothing closes layer Main, so the pause never ends")


def hud(lint, m, names, lists):
    s = Screen(lint, m, "HUD")
    fe = s.layer(names["FELayer"], inactive=False)
    if core.name_key(names["FELayer"]) != m.root:
        lint.report(s.where(), "HUD: the FE layer %s must be the menu's root" % names["FELayer"])
    body = s.layer(names["BodyLayer"], inactive=True)
    radar = s.layer(names["Layer"], inactive=True)
    s.layer(names["CameraLayer"], inactive=True)
    opened = [core.name_key(c.get("Name", "")) for c in (m.menu_node.find("InitAction").children
                                                         if m.menu_node is not None and m.menu_node.find("InitAction")
                                                         is not None else []) if c.name.lower() == "open"]
    for layer in (body, radar):
        if layer is not None and layer.name not in opened:
            lint.report(layer.node, "HUD: layer %s must be opened by the menu's InitAction" % layer.name)
    for layer in m.layers.values():
        s.view_main(layer)
        for ev in layer.node.walk():
            if ev.name.lower() == "keyevent":
                lint.report(ev, "HUD: its layers take no keys (the player's controls are the same keys)")
    if fe is not None:
        for slot in ("Main", "Side", "Pod"):
            s.text(fe, slot, "number")
            s.text(fe, slot + "Text", *lists.names(slot))
            s.picture(fe, slot + "Icon")
        for slot in ("Equip1", "Equip2"):
            s.text(fe, slot, "none", *lists.names(slot))
            s.picture(fe, slot + "Icon")
        s.text(fe, "Fuel", "number")
        for name in ("FuelBar", "FuelBarR"):
            s.bone(fe, name, "scales")
        for name in ("ErrWep", "ErrCom", "ErrEng"):
            s.text(fe, name, "lamp")
        for key in ("LongOpenAnime", "LongCloseAnime"):
            anime = fe.sprite.animes.get(core.name_key(names[key])) if fe.sprite else None
            if fe.sprite is not None and anime is None:
                lint.report(fe.node, "HUD: %s lacks the anime %s" % (fe.sprite.path, names[key]))
            elif anime is not None and anime.loop:
                lint.report(anime.node, "HUD: anime %s loops: the long-range switch would block the controls"
                            % anime.name)
        s.pieces(fe.sprite, ["Blank"] + lists.weapon_icons() + lists.equip_icons(), "weapon and item icons")
    views = {b.view for layer in m.layers.values() if layer.sprite for b in layer.sprite.order
             if b.kind == spriteframe.VIEW}
    for view in ("FE", "Event"):
        if core.name_key(view) not in views:
            lint.report(s.where(), "HUD: no View bone shows the camera \"%s\"" % view)
    if body is not None:
        for part in ("Body", "Engine", "Front", "Cockpit"):
            s.bone(body, part, "colours")
    if radar is not None:
        s.bone(radar, names["LayoutBone"], "lays the radar out in", size=True)
        for key in ("SpinBone", "CursorSpinBone"):
            s.bone(radar, names[key], "turns")
