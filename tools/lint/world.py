"""The game's fixed files and what they lead to: lists, technology, missions, maps, enemies, world, player."""
import core
import effect
import items
import media
import menu
import spriteframe
import states

LISTS = {
    "Main": "Data/List/MainWeaponList.ndx",
    "Side": "Data/List/SideWeaponList.ndx",
    "Pod": "Data/List/PodWeaponList.ndx",
    "Equip": "Data/List/EquipList.ndx",
}
TECHNOLOGY = "Data/List/Technology.ndx"
MISSIONS = "Data/List/MissionList.ndx"
INTERFERE = "Data/List/Interfere.ndx"
TUTORIAL = "Data/Mission/Tutorial.ndx"
BAD_KEY_CHARS = " /=\"'{}\\\t"


def saveable(lint, where, key, what):
    """Mission codes and technology keys are written into the save file as node names."""
    if not key or any(c in BAD_KEY_CHARS or not (0x21 <= ord(c) < 0x7F) for c in key):
        lint.report(where, "%s \"%s\" cannot be written into the save file: use ASCII without space, '/', '=', quotes "
                    "or braces" % (what, key))


class Lists:
    """The offered weapons and items, the technology tree and the missions, for the screens' checks."""

    def __init__(self):
        self.weapons = {"Main": [], "Side": [], "Pod": []}
        self.equips = []
        self.missions = []  # (code, node)
        self.levels = {}
        self.unlocks = []

    def weapon_icons(self):
        return sorted({w.texts.get("Icon") for ws in self.weapons.values() for w in ws if w and w.texts.get("Icon")})

    def equip_icons(self):
        return sorted({e.texts.get("Icon") for e in self.equips if e and e.texts.get("Icon")})

    def weapon_keys(self):
        return sorted({w.key for ws in self.weapons.values() for w in ws if w})

    def weapon_texts(self, field):
        return [w.texts.get(field, "") for ws in self.weapons.values() for w in ws if w]

    def equip_texts(self, field):
        return [e.texts.get(field, "") for e in self.equips if e]

    def names(self, slot):
        if slot.startswith("Equip"):
            return self.equip_texts("Name")
        return [w.texts.get("Name", "") for w in self.weapons.get(slot, []) if w]

    def mission_texts(self, field):
        return [n.get(field, "") for _, n in self.missions]

    def mission_codes(self):
        return [c for c, _ in self.missions]

    def max_level(self, tech):
        return self.levels.get(core.name_key(tech), -1)

    def unlock_icons(self):
        icons = set()
        for kind, name in self.unlocks:
            pool = self.equips if kind == "Equip" else [w for ws in self.weapons.values() for w in ws]
            for d in pool:
                if d and d.key == core.name_key(name) and d.texts.get("Icon"):
                    icons.add(d.texts["Icon"])
        return sorted(icons)


def optional_root(lint, path, what):
    """A fixed file: missing it is a finding unless it is still to come (--pending)."""
    if lint.resolve(path) is None:
        if not lint.is_pending(path):
            lint.report((path, 0), "%s %s does not exist" % (what, path))
        return None
    root, _ = lint.load_nodes((path, 0), path, what)
    return root


def read_lists(lint):
    lists = Lists()
    for slot, path in LISTS.items():
        root = optional_root(lint, path, "list")
        for child in (root.children if root is not None else []):
            if not child.get("Path"):
                continue
            if slot == "Equip":
                lists.equips.append(items.load_equip(lint, child, child.get("Path")))
            else:
                lists.weapons[slot].append(items.load_weapon(lint, child, child.get("Path")))
    root = optional_root(lint, TECHNOLOGY, "technology tree")
    if root is not None:
        read_technology(lint, root, lists)
    root = optional_root(lint, MISSIONS, "mission list")
    codes = {}
    for child in (root.children if root is not None else []):
        path = child.get("Path", "")
        if not path:
            lint.report(child, "mission without a Path")
            continue
        code = core.base_key(path)
        saveable(lint, child, code, "mission code")
        if code in codes:
            lint.report(child, "missions %s and %s share the code %s: one save record for both" % (codes[code], path, code))
        codes[code] = path
        lists.missions.append((code, child))
    for code, child in lists.missions:
        for cond in child.children:
            if cond.name.lower() == "condition" and core.name_key(cond.get("Name", "")) not in codes:
                lint.report(cond, "mission %s waits for %s, which is no mission of the list: it is never offered"
                            % (code, cond.get("Name", "")))
    if root is not None and not any(core.is_true(c.get("Last")) for _, c in lists.missions):
        lint.report(root, "no mission of the list is Last: the ending is never reached")
    return lists


def read_technology(lint, root, lists):
    param = root.find("Param")
    for child in (param.children if param is not None else []):
        key = core.name_key(child.name)
        saveable(lint, child, key, "technology key")
        if key in lists.levels:
            lint.report(child, "technology %s is listed twice: the first counts" % key)
            continue
        top = core.to_int(child.get("MaxLevel"))
        lists.levels[key] = top
        costs = child.find_all("Level")
        if len(costs) < top:
            lint.report(child, "technology %s has MaxLevel %d but %d Level costs: the rest cost 0"
                        % (key, top, len(costs)))
    for entry in (root.find("Unlock").children if root.find("Unlock") is not None else []):
        kind = entry.get("Type", "")
        name = entry.get("Name", "")
        lists.unlocks.append((kind, name))
        if kind not in ("Weapon", "Equip"):
            lint.report(entry, "unlock of type \"%s\": the pages ask only for Weapon and Equip" % kind)
        else:
            pool = lists.equips if kind == "Equip" else [w for ws in lists.weapons.values() for w in ws]
            if not any(d and d.key == core.name_key(name) for d in pool):
                lint.report(entry, "unlock names %s %s, which no list offers" % (kind.lower(), name))
        for cond in entry.find_all("Condition"):
            if core.name_key(cond.get("Name", "")) not in lists.levels:
                lint.report(cond, "unlock condition names technology %s, which the tree lacks" % cond.get("Name", ""))
    offered = [(k, d) for k, ds in (("Weapon", [w for ws in lists.weapons.values() for w in ws]),
                                    ("Equip", lists.equips)) for d in ds if d]
    listed = {(k, core.name_key(n)) for k, n in lists.unlocks}
    for kind, d in offered:
        if (kind, d.key) not in listed:
            lint.report((d.path, 0), "%s %s has no Unlock entry in %s: it is never offered" % (kind.lower(), d.key,
                                                                                               TECHNOLOGY))


def read_interfere(lint):
    root = optional_root(lint, INTERFERE, "interference table")
    if root is None:
        return
    lint.register("interference table", (INTERFERE, 0), INTERFERE, lint.resolve(INTERFERE))
    files = {}
    for child in (root.find("Effect").children if root.find("Effect") is not None else []):
        if child.get("Path"):
            files[core.base_key(child.get("Path"))] = effect.load(lint, child, child.get("Path"))
    param = root.find("Param")
    if param is None:
        lint.report(root, "%s has no Param section: nothing interferes" % INTERFERE)
        return
    for row in param.walk():
        if row is param:
            continue
        for attr in ("Effect", "Stain"):
            if row.get(attr) and core.name_key(row.get(attr)) not in files:
                lint.report(row, "interference %s names effect %s, which its Effect list lacks" % (row.get("Name", ""),
                                                                                                    row.get(attr)))


def read_world(lint, path="Data/World/World.ndx"):
    root = optional_root(lint, path, "world file")
    if root is None:
        return None
    lint.register("world", (path, 0), path, lint.resolve(path))
    for section in ("Param", "Camera"):
        if root.find(section) is None:
            lint.report(root, "%s has no %s section" % (path, section))
    menus = {}
    for child in (root.find("Menu").children if root.find("Menu") is not None else []):
        if child.get("Path"):
            menus[core.base_key(child.get("Path"))] = menu.load(lint, child, child.get("Path"))
    param = root.find("Param")
    key = core.name_key(param.get("PauseMenu", "")) if param is not None else ""
    if not key:
        lint.report(param or root, "%s names no PauseMenu: pausing cannot be undone" % path)
        return None
    if key not in menus:
        lint.report(param, "PauseMenu %s is none of the world's menus: pausing cannot be undone" % key)
        return None
    return menus[key]


def read_player(lint, path="Data/Player/Player.ndx"):
    root = optional_root(lint, path, "player file")
    if root is None:
        return None
    lint.register("player", (path, 0), path, lint.resolve(path))
    for section in ("Param", "Camera", "Indicate", "Radar"):
        if root.find(section) is None:
            lint.report(root, "%s has no %s section" % (path, section))
    param = root.find("Param")
    player = {"root": root, "menu": None, "unit": None, "sprites": {}}
    if param is not None:
        if param.get("UnitPath"):
            player["unit"] = items.load_unit(lint, param, param.get("UnitPath"))
        else:
            lint.report(param, "the player file names no UnitPath: there is no craft")
        if param.get("FEPath"):
            player["menu"] = menu.load(lint, param, param.get("FEPath"))
        else:
            lint.report(param, "the player file names no FEPath: there is no HUD")
    camera = root.find("Camera")
    if camera is not None and core.to_float(camera.get("ZoomMax")) <= 0:
        lint.report(camera, "player Camera ZoomMax %s: aiming far zooms the camera to nothing" % camera.get("ZoomMax", ""))
    player["sprites"] = items.container(lint, root, "Sprite", spriteframe.load)
    unit = player["unit"]
    if unit is not None:
        for part in ("Body", "Engine", "Front", "Cockpit"):
            if core.name_key(part) not in unit.parts:
                lint.report((unit.path, 0), "the player's unit %s lacks the part %s" % (unit.path, part))
        for mount in ("Main", "Side", "Pod"):
            if core.name_key(mount) not in unit.mounts:
                lint.report((unit.path, 0), "the player's unit %s lacks the weapon mount %s" % (unit.path, mount))
    return player


def hud_names(player):
    if player is None:
        return None
    root = player["root"]
    names = {}
    for section, keys in (("Indicate", ("FELayer", "BodyLayer", "CameraLayer", "LongOpenAnime", "LongCloseAnime")),
                          ("Radar", ("Layer", "LayoutBone", "SpinBone", "CursorSpinBone"))):
        node = root.find(section)
        for k in keys:
            names[k] = node.get(k, "") if node is not None else ""
    return names


def check_player_weapons(lint, player, lists):
    """The lock-on sprites of the weapons the player may fly with are looked up in the player file too."""
    if player is None:
        return
    for ws in lists.weapons.values():
        for w in ws:
            lock = getattr(w, "lock", None) if w else None
            for attr in ("CursorSprite", "TargetSprite"):
                name = lock.get(attr) if lock is not None else None
                if name and core.name_key(name) not in player["sprites"]:
                    lint.report(lock, "weapon %s: %s %s is not in the player file's Sprite list" % (w.path, attr, name))
    radar = player["root"].find("Radar")
    fe = player["menu"]
    if radar is not None and fe is not None:
        layer = fe.layer(radar.get("Layer", ""))
        if layer is not None and layer.sprite is not None and core.to_int(radar.get("TargetPhase")) <= layer.sprite.phase:
            lint.report(radar, "Radar TargetPhase %s draws the blips under the radar (its layer's Phase is %d)"
                        % (radar.get("TargetPhase", "0"), layer.sprite.phase))


def read_mission(lint, where, path):
    root, real = lint.load_nodes(where, path, "mission file")
    if real is not None:
        lint.register("mission", where, path, real)
    if root is None or lint.cached("mission", real) is not None:
        return
    lint.remember("mission", real, True)
    owner = "mission " + path
    for section in ("Param", "Evaluation"):
        if root.find(section) is None:
            lint.report(root, "%s has no %s section" % (owner, section))
    param = root.find("Param")
    points = {}
    if param is not None and param.get("MapPath"):
        points = read_map(lint, param, param.get("MapPath"))
    elif param is not None:
        lint.report(param, "%s names no MapPath" % owner)
    enemies = {}
    for child in (root.find("Enemy").children if root.find("Enemy") is not None else []):
        if child.get("Path"):
            enemies[core.base_key(child.get("Path"))] = read_enemy(lint, child, child.get("Path"))
    sprites = items.container(lint, root, "Sprite", spriteframe.load)
    telops = {}
    for t in (root.find("Telop").children if root.find("Telop") is not None else []):
        key = core.name_key(t.name)
        if key in telops:
            continue
        sf = items.named(lint, t, owner, sprites, t.get("Sprite", ""), "telop Sprite")
        if not t.get("Sprite"):
            lint.report(t, "%s: telop %s has no Sprite: it cannot be shown" % (owner, t.name))
        items.anime_of(lint, t, owner, sf, t.get("Anime"), "Anime")
        items.anime_of(lint, t, owner, sf, t.get("CloseAnime"), "CloseAnime")
        telops[key] = sf
    talk = root.find("Talk")
    window = None
    if talk is not None:
        window = telops.get(core.name_key(talk.get("Telop", "")))
        if core.name_key(talk.get("Telop", "")) not in telops:
            lint.report(talk, "%s: the talk window telop %s is no telop" % (owner, talk.get("Telop", "")))
        for attr in ("Talker", "Text"):
            if window is not None:
                bone = window.bone(talk.get(attr, ""))
                if bone is None or bone.kind != spriteframe.FONT:
                    lint.report(talk, "%s: the talk %s bone %s must be a Font bone of %s" % (owner, attr, talk.get(attr, ""),
                                                                                          window.path))
    prog = states.read(lint, root.find("State"), "event", owner)
    ends = {n for n, _ in prog.actions} & {"Clear", "GameOver"}
    if "Clear" not in ends:
        lint.report(root.find("State") or root, "%s: the program never says Clear: the mission cannot be won" % owner)
    if "GameOver" not in ends:
        lint.report(root.find("State") or root, "%s: the program never says GameOver" % owner)
    for name, tr in prog.actions:
        if name == "Enemy":
            if core.name_key(tr.get("Data", "")) not in enemies:
                lint.report(tr, "%s: Enemy Data %s is not in its Enemy list" % (owner, tr.get("Data", "")))
            if core.name_key(tr.get("Point", "")) not in points:
                lint.report(tr, "%s: Enemy Point %s is no point of the map" % (owner, tr.get("Point", "")))
        elif name == "Telop" and core.name_key(tr.get("Data", "")) not in telops:
            lint.report(tr, "%s: Telop Data %s is no telop" % (owner, tr.get("Data", "")))
        elif name == "TelopText":
            sf = telops.get(core.name_key(tr.get("Name", "")))
            bone = sf.bone(tr.get("Bone", "")) if sf is not None else None
            if sf is not None and (bone is None or bone.kind != spriteframe.FONT):
                lint.report(tr, "%s: TelopText bone %s must be a Font bone of %s" % (owner, tr.get("Bone", ""), sf.path))
            if bone is not None and bone.font is not None:
                media.check_text(lint, tr, tr.get("Text", ""), [bone.font])
        elif name == "Talk" and window is not None:
            for attr, text_attr in (("Talker", "TalkerText"), ("Text", "Text")):
                bone = window.bone(talk.get(attr, ""))
                if bone is not None and bone.font is not None:
                    media.check_text(lint, tr, tr.get(text_attr, ""), [bone.font])
        elif name == "PlayBGM" and tr.get("Path"):
            media.load_sound(lint, tr, tr.get("Path"))
    for cond in (c for s in prog.states.values() for t in s.children for c in t.children):
        if cond.name in ("EnemyPoint", "PlayerPoint") and core.name_key(cond.get("Point", "")) not in points:
            lint.report(cond, "%s: %s names point %s, which the map lacks" % (owner, cond.name, cond.get("Point", "")))


def read_map(lint, where, path):
    """Checks a map; answers its points by key."""
    root, real = lint.load_nodes(where, path, "map file")
    if real is not None:
        lint.register("map", where, path, real)
    if root is None:
        return {}
    held = lint.cached("map", real)
    if held is not None:
        return held
    owner = "map " + path
    points = {}
    for p in (root.find("Point").children if root.find("Point") is not None else []):
        points.setdefault(core.name_key(p.name), p)
    lint.remember("map", real, points)
    param = root.find("Param")
    if param is None:
        lint.report(root, "%s has no Param section" % owner)
    elif core.name_key(param.get("PlayerPoint", "")) not in points:
        lint.report(param, "%s: PlayerPoint %s is no Point: the player starts at the origin" % (owner,
                                                                                              param.get("PlayerPoint", "")))
    sprites = items.container(lint, root, "Sprite", spriteframe.load)
    items.container(lint, root, "Effect", effect.load)
    grounds = set()
    for section in ("Ground", "Object", "BG"):
        node = root.find(section)
        for child in (node.children if node is not None else []):
            sf = items.named(lint, child, owner, sprites, child.get("Sprite", ""), section + " Sprite")
            items.anime_of(lint, child, owner, sf, child.get("WaitAnime"), "WaitAnime")
            items.anime_of(lint, child, owner, sf, child.get("CrashAnime"), "CrashAnime")
            if section == "Ground":
                if child.get("Parent") and core.name_key(child.get("Parent")) not in grounds:
                    lint.report(child, "%s: ground %s hangs on %s, which is no earlier ground" % (owner, child.name,
                                                                                                child.get("Parent")))
                grounds.add(core.name_key(child.name))
            if section == "Object":
                for place in child.children:
                    if place.get("Parent") and core.name_key(place.get("Parent")) not in grounds:
                        lint.report(place, "%s: object %s is placed on %s, which is no ground" % (owner, child.name,
                                                                                                place.get("Parent")))
    for p in points.values():
        if p.get("Parent") and core.name_key(p.get("Parent")) not in grounds:
            lint.report(p, "%s: point %s hangs on %s, which is no ground" % (owner, p.name, p.get("Parent")))
    return points


def read_enemy(lint, where, path):
    root, real = lint.load_nodes(where, path, "enemy file")
    if real is not None:
        lint.register("enemy", where, path, real)
    if root is None or lint.cached("enemy", real) is not None:
        return True
    lint.remember("enemy", real, True)
    owner = "enemy " + path
    param = root.find("Param")
    if param is None:
        lint.report(root, "%s has no Param section" % owner)
        return True
    if param.get("UnitPath"):
        items.load_unit(lint, param, param.get("UnitPath"))
    else:
        lint.report(param, "%s names no UnitPath: it has no body" % owner)
    if param.get("MarkerPath"):
        marker = spriteframe.load(lint, param, param.get("MarkerPath"))
        for anime in ("None", "Warning", "Danger"):
            if marker is not None and core.name_key(anime) not in marker.animes:
                lint.report(param, "%s: the marker %s lacks the anime %s" % (owner, marker.path, anime))
    search = param.find("Search")
    if search is not None and search.has("LoseRange") and not search.has("SalenderRange"):
        lint.report(search, "%s: the key is spelled \"SalenderRange\"" % owner)
    if param.has("SenseRange") and not param.has("SenceRange"):
        lint.report(param, "%s: the key is spelled \"SenceRange\"" % owner)
    prog = states.read(lint, root.find("State"), "enemy", owner)
    uses_target = {"MoveTarget", "Search", "EndSearch", "Attack", "AttackReady"}
    if search is None and any(n in uses_target for n, _ in prog.actions):
        lint.report(param, "%s: the program searches for targets but Param has no Search: it never finds one" % owner)
    return True
