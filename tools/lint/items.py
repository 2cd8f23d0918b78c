"""Units, weapons, attacks and equipment: the files that build crafts and what they fire."""
import core
import effect
import media
import spriteframe
import states

MODIFIERS = ("Accel", "Decel", "AirDecel", "Fuel", "AimSpeed", "AimRange", "Regen", "Defense", "Reduce", "Knock",
             "AttackSpeed", "AttackPower", "AttackPierce", "Interfere", "Ammo", "Reload", "LockLength", "LockRange",
             "RadarLength", "RadarSpeed", "Stealth", "Jammer")
VALUE_TYPES = ("Add", "Mul", "Fix", "Flag")


class Data:
    """What other files ask of a loaded unit, weapon, attack or item."""

    def __init__(self, path, root):
        self.path = path
        self.root = root
        self.key = core.base_key(path)
        self.param = root.find("Param") if root is not None else None
        self.sprites = {}  # key -> SpriteFile
        self.effects = {}
        self.parts = {}
        self.mounts = {}
        self.texts = {}


def container(lint, root, section, loader):
    out = {}
    node = root.find(section) if root is not None else None
    for child in (node.children if node is not None else []):
        if child.get("Path"):
            out.setdefault(core.base_key(child.get("Path")), loader(lint, child, child.get("Path")))
    return out


def named(lint, where, owner, sprites, name, attr):
    """A sprite named by a data attribute must be in the file's Sprite list."""
    key = core.name_key(name)
    if key and key not in sprites:
        lint.report(where, "%s: %s %s is not in its Sprite list" % (owner, attr, name))
        return None
    return sprites.get(key)


def anime_of(lint, where, owner, sf, name, attr):
    if sf is not None and name and core.name_key(name) not in sf.animes:
        lint.report(where, "%s: %s %s is not an anime of %s" % (owner, attr, name, sf.path))


def load_unit(lint, where, game_path):
    root, real = lint.load_nodes(where, game_path, "unit file")
    if real is not None:
        lint.register("unit", where, game_path, real)
    if root is None:
        return None
    held = lint.cached("unit", real)
    if held is not None:
        return held
    u = lint.remember("unit", real, Data(game_path, root))
    owner = "unit " + game_path
    if u.param is None:
        lint.report(root, "%s has no Param section" % owner)
    u.sprites = container(lint, root, "Sprite", spriteframe.load)
    u.effects = container(lint, root, "Effect", effect.load)
    body = named(lint, u.param, owner, u.sprites, u.param.get("Sprite", ""), "Sprite") if u.param else None
    for aim in (u.param.find("Aim"),) if u.param is not None and u.param.find("Aim") is not None else ():
        if body is not None and not body.bone(aim.get("Bone", "")):
            lint.report(aim, "%s: the aim bone %s is not in %s" % (owner, aim.get("Bone", ""), body.path))
    parts = root.find("Parts")
    for node in (parts.children if parts is not None else []):
        key = core.name_key(node.name)
        if key in u.parts:
            lint.report(node, "%s: part %s is named twice (first 8 characters): the later one is ignored"
                        % (owner, node.name))
            continue
        u.parts[key] = node
        life = core.to_float(node.get("Life"))
        for flag in ("Core", "Vital"):
            if core.is_true(node.get(flag)) and life <= 0:
                lint.report(node, "%s: %s part %s has no Life: the unit is dead from the start" % (owner, flag, node.name))
        part_sprite = named(lint, node, owner, u.sprites, node.get("Sprite", ""), "part Sprite")
        anime_of(lint, node, owner, part_sprite, node.get("Anime"), "part Anime")
        if node.get("Bone") and body is not None and not body.bone(node.get("Bone")):
            lint.report(node, "%s: part %s sits on bone %s, which %s lacks" % (owner, node.name, node.get("Bone"),
                                                                             body.path))
        for attr in ("DestroyEffect", "WreckEffect"):
            if node.get(attr) and core.name_key(node.get(attr)) not in u.effects:
                lint.report(node, "%s: %s %s is not in its Effect list" % (owner, attr, node.get(attr)))
    for node in parts.children if parts is not None else []:
        if node.get("Parent") and core.name_key(node.get("Parent")) not in u.parts:
            lint.report(node, "%s: part %s passes damage to %s, which is no part" % (owner, node.name, node.get("Parent")))
    trouble = root.find("Trouble")
    for node in (trouble.children if trouble is not None else []):
        if core.name_key(node.get("Parts", "")) not in u.parts:
            lint.report(node, "%s: trouble %s names part %s, which is no part" % (owner, node.name, node.get("Parts", "")))
    weapons = root.find("Weapon")
    for node in (weapons.children if weapons is not None else []):
        key = core.name_key(node.name)
        if key in u.mounts:
            lint.report(node, "%s: mount %s is named twice: the later one is ignored" % (owner, node.name))
            continue
        u.mounts[key] = node
        if node.get("Path"):
            load_weapon(lint, node, node.get("Path"))
        for attr in ("Parts", "TroubleParts"):
            if node.get(attr) and core.name_key(node.get(attr)) not in u.parts:
                lint.report(node, "%s: mount %s names part %s, which is no part" % (owner, node.name, node.get(attr)))
        if node.get("Bone") and not node.get("Parts") and body is not None and not body.bone(node.get("Bone")):
            lint.report(node, "%s: mount %s sits on bone %s, which %s lacks" % (owner, node.name, node.get("Bone"),
                                                                              body.path))
    states.read(lint, root.find("State"), "unit", owner)
    return u


def load_weapon(lint, where, game_path, player_sprites=None):
    root, real = lint.load_nodes(where, game_path, "weapon file")
    if real is not None:
        lint.register("weapon", where, game_path, real)
    if root is None:
        return None
    held = lint.cached("weapon", real)
    if held is not None:
        return held
    w = lint.remember("weapon", real, Data(game_path, root))
    owner = "weapon " + game_path
    p = w.param
    if p is None:
        lint.report(root, "%s has no Param section" % owner)
        return w
    w.sprites = container(lint, root, "Sprite", spriteframe.load)
    w.effects = container(lint, root, "Effect", effect.load)
    sf = named(lint, p, owner, w.sprites, p.get("Sprite", ""), "Sprite")
    for attr in ("WaitAnime", "AttackAnime", "ReadyAnime", "EmptyAnime"):
        anime_of(lint, p, owner, sf, p.get(attr), attr)
    if core.to_int(p.get("Ammo")) <= 0:
        lint.report(p, "%s: Ammo %s: the weapon never fires" % (owner, p.get("Ammo", "(missing)")))
    if p.has("Concurrent") and not p.has("Conncurrent"):
        lint.report(p, "%s: the key is spelled \"Conncurrent\"; \"Concurrent\" is not read" % owner)
    if p.get("AttackPath"):
        load_attack(lint, p, p.get("AttackPath"))
    else:
        lint.report(p, "%s has no AttackPath: it fires nothing" % owner)
    for key in ("Name", "Help", "Detail", "CodeName", "Icon"):
        w.texts[key] = p.get(key, "")
    lock = p.find("Lockon")
    if lock is not None:
        if core.to_float(lock.get("Range")) <= 0:
            lint.report(lock, "%s: Lockon Range %s: nothing is ever locked" % (owner, lock.get("Range", "(missing)")))
        cursor = named(lint, lock, owner, w.sprites, lock.get("CursorSprite", ""), "CursorSprite")
        target = named(lint, lock, owner, w.sprites, lock.get("TargetSprite", ""), "TargetSprite")
        anime_of(lint, lock, owner, cursor, lock.get("CursorOpenAnime"), "CursorOpenAnime")
        anime_of(lint, lock, owner, cursor, lock.get("CursorCloseAnime"), "CursorCloseAnime")
        for attr in ("TargetOpenAnime", "TargetCloseAnime", "TargetDisableAnime"):
            anime_of(lint, lock, owner, target, lock.get(attr), attr)
        if cursor is not None and lock.get("RadiusBone"):
            bone = cursor.bone(lock.get("RadiusBone"))
            if bone is None or bone.kind != spriteframe.RING:
                lint.report(lock, "%s: RadiusBone %s must be a Ring bone of %s" % (owner, lock.get("RadiusBone"),
                                                                                  cursor.path))
        w.lock = lock
    return w


def load_attack(lint, where, game_path, stack=()):
    root, real = lint.load_nodes(where, game_path, "attack file")
    if real is not None:
        lint.register("attack", where, game_path, real)
    if root is None:
        return None
    if real in stack:
        lint.report(where, "attack %s spawns itself through its Attack lists: the game would load it without end"
                    % game_path)
        return None
    held = lint.cached("attack", real)
    if held is not None:
        return held
    a = lint.remember("attack", real, Data(game_path, root))
    owner = "attack " + game_path
    p = a.param
    if p is None:
        lint.report(root, "%s has no Param section" % owner)
        return a
    subs = {}
    node = root.find("Attack")
    for child in (node.children if node is not None else []):
        if child.get("Path"):
            subs[core.base_key(child.get("Path"))] = load_attack(lint, child, child.get("Path"), stack + (real,))
    a.effects = container(lint, root, "Effect", effect.load)
    container(lint, root, "Sound", media.load_sound)
    for attr in ("EndAttack", "HitAttack"):
        if p.get(attr) and core.name_key(p.get(attr)) not in subs:
            lint.report(p, "%s: %s %s is not in its Attack list" % (owner, attr, p.get(attr)))
    for attr in ("Effect", "EndEffect"):
        if p.get(attr) and core.name_key(p.get(attr)) not in a.effects:
            lint.report(p, "%s: %s %s is not in its Effect list" % (owner, attr, p.get(attr)))
    if core.to_float(p.get("Power")) > 0 and core.to_float(p.get("Pierce")) <= 0:
        lint.report(p, "%s: Pierce %s meets the parts' Defense 0 as a \"Guard\": every hit does half damage"
                    % (owner, p.get("Pierce", "(missing)")))
    if p.find("Collide") is None and core.to_float(p.get("Power")) > 0:
        lint.report(p, "%s: Power without a Collide child: it hits nothing" % owner)
    prog = states.read(lint, root.find("State"), "attack", owner)
    for name, tr in prog.actions:
        if name == "Attack" and core.name_key(tr.get("Name", "")) not in subs:
            lint.report(tr, "%s: action Attack names %s, which is not in its Attack list" % (owner, tr.get("Name", "")))
        if name in ("Effect", "ChangeEffect") and core.name_key(tr.get("Name", "")) not in a.effects:
            lint.report(tr, "%s: action %s names %s, which is not in its Effect list" % (owner, name, tr.get("Name", "")))
    return a


def load_equip(lint, where, game_path):
    root, real = lint.load_nodes(where, game_path, "equipment file")
    if real is not None:
        lint.register("equipment", where, game_path, real)
    if root is None:
        return None
    held = lint.cached("equip", real)
    if held is not None:
        return held
    e = lint.remember("equip", real, Data(game_path, root))
    owner = "equipment " + game_path
    p = e.param
    if p is None:
        lint.report(root, "%s has no Param section: it shows no name" % owner)
    else:
        for key in ("Name", "Help", "Detail", "CodeName", "Icon", "Part", "Type", "Rise"):
            e.texts[key] = p.get(key, "")
        if p.get("Attack"):
            load_attack(lint, p, p.get("Attack"))
    values = root.find("Value")
    known = {core.name_key(n) for n in MODIFIERS}
    for v in (values.children if values is not None else []):
        if core.name_key(v.get("Name", "")) not in known:
            lint.report(v, "%s: modifier %s is none the game asks for: it changes nothing" % (owner, v.get("Name", "")))
        if v.has("Type") and v.get("Type") not in VALUE_TYPES:
            lint.report(v, "%s: Type %s is none of %s: it adds" % (owner, v.get("Type"), "/".join(VALUE_TYPES)))
    return e
