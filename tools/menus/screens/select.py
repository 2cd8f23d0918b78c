"""Mission selection: the "Top" hub (mission list, briefing, loadout, technology, sortie) and the pages
it opens: "Weapon", "Equip", "Tech" and the "TechConf" confirmation. Each list's cells are a sprite of
their own.
"""
import content
from frame import Bone, Frame, group, picture, rect, text
from menu import (CANCEL_SOUND, DECIDE_SOUND, ERROR_SOUND, MOVE_SOUND, Layer, MenuFile, act, cancel_sound, close,
                  decide_sound, key, list_widget, notify, open_layer, play_bgm, select)
import style

SPRITES = "Data/Sprite/Menu/"
TOP, WEAPON, EQUIP, TECH, CONF = (SPRITES + n + ".ndx" for n in ("SelTop", "SelWeap", "SelEquip", "SelTech", "SelConf"))
CELL_MSN, CELL_WEAPON, CELL_EQUIP, CELL_TECH = (SPRITES + n + ".ndx" for n in ("CellMsn", "CellWeap", "CellEqui",
                                                                                "CellTech"))
ROW = (436, 28)  # every plain object of the top layer
COVERED = (96, 100, 110, 255)  # a layer under a page

SLOTS = (("Main", "MAIN"), ("Side", "SIDE"), ("Pod", "POD"), ("Equip1", "EQUIP 1"), ("Equip2", "EQUIP 2"))


def icons(frame, *names):
    for n in names:
        frame.use_piece(n)


def weapon_icon(name, pos, scale=1.0):
    """A bone the code puts a weapon's icon (64x32) on; empty until then."""
    return picture(name, pos, "Blank", size=(64, 32), center=(32, 16), scale=(scale, scale) if scale != 1.0 else None)


def equip_icon(name, pos, scale=1.0):
    """A bone the code puts an item's icon (48x48) on."""
    return picture(name, pos, "Blank", size=(48, 48), center=(24, 24), scale=(scale, scale) if scale != 1.0 else None)


def medal_counter(prefix, pos, bone="Medal", label="MEDALS"):
    return group(prefix, pos,
                 text(prefix + "L", (-48, 6), label, align="RT", color=style.LABEL),
                 picture(prefix + "Ic", (-40, -2), "Medal", scale=(0.75, 0.75)),
                 text(bone, (40, 0), "0", font="Font24", align="RT", color=style.GOLD))


# Top -------------------------------------------------------------------------------------------

def mission_cell(atlases):
    f = Frame(atlases)
    f.add(text("Text", (16, 22), "", align="LC", color=style.TEXT),
          text("Fuel", (300, 22), "", align="CC"),
          text("Life", (348, 22), "", align="CC"),
          text("Hit", (396, 22), "", align="CC"),
          text("Perfect", (348, 22), "", align="CC", color=style.GOLD))
    return f


def top(atlases):
    f = Frame(atlases)
    f.add(style.background("Bg", "BgBase1"), style.shade("Shade"))
    f.add(style.title_bar("Head", "MISSION SELECT"))
    f.add(medal_counter("Medals", (950, 15)))

    missions = style.panel("ListP", (24, 72), (476, 420), "MISSIONS")
    for x, label in ((300, "FUEL"), (348, "LIFE"), (396, "HIT")):
        missions.add(text("Col" + label, (20 + x, 12), label, align="CT", color=style.DIM))
    for r in style.rows("Row", (20, 54), 8, (436, 40), 44):
        missions.add(r)
    missions.add(picture("MsnList", (20, 52), "Blank", size=(436, 352)))

    brief = style.panel("BriefP", (524, 72), (476, 420), "BRIEFING")
    for i, name in enumerate(("Photo1", "Photo2")):
        x = 70 + i * 176
        brief.add(picture(name + "F", (x - 4, 44), "Frame", size=(168, 128)))
        brief.add(picture(name, (x, 48), "Blank", size=(160, 120)))
    brief.add(text("Name", (20, 190), "", font="Font24", color=style.TEXT),
              text("AreaL", (20, 228), "AREA", color=style.LABEL),
              text("Area", (100, 228), "", color=style.TEXT),
              text("TargetL", (20, 250), "TARGET", color=style.LABEL),
              text("Target", (100, 250), "", color=style.TEXT),
              rect("BriefSep", (20, 276), (436, 1), (95, 240, 255, 60)),
              text("Detail", (20, 288), "", color=style.TEXT))

    loadout = style.panel("LoadP", (24, 504), (476, 212), "LOADOUT")
    for i, (slot, label) in enumerate(SLOTS):
        row = picture(slot, (20, 44 + i * 32), "Row", size=ROW)
        row.add(text(slot + "L", (14, 14), label, align="LC", color=style.LABEL))
        if slot.startswith("Equip"):
            row.add(equip_icon(slot + "Icon", (128, 14), 0.5))
        else:
            row.add(weapon_icon(slot + "Icon", (128, 14), 0.75))
        row.add(text(slot + "Text", (166, 14), "----", align="LC", color=style.TEXT))
        loadout.add(row)

    tech = style.panel("TechP", (524, 504), (476, 212), "TECHNOLOGY")
    for i, t in enumerate(content.TECHNOLOGIES):
        x = 20 + i * 110
        tech.add(picture(t + "Ic", (x, 44), t, scale=(0.75, 0.75), color=content.TECH_COLORS[t]),
                 text(t + "L", (x + 44, 44), content.TECH_NAMES[t], color=style.LABEL),
                 text(t + "LvL", (x + 44, 64), "LV", color=style.DIM),
                 text(t, (x + 66, 58), "0", font="Font24", color=style.TEXT))
    tech.add(text("TechHint", (20, 102), "Medals won in missions develop new weapons and equipment.",
                  color=style.DIM),
             style.button("Tech", (20, 132), ROW, "DEVELOP TECHNOLOGY"),
             style.button("Start", (20, 170), ROW, "SORTIE", piece="ButtonHi"))

    f.add(missions, brief, loadout, tech)
    f.add(style.list_cursor("ListCur", (436, 40)))
    f.add(style.focus("Cursor", ROW))
    for b in style.help_bar():
        f.add(b)
    icons(f, "Blank", *content.WEAPON_ICONS, *content.EQUIP_ICONS)
    for code, photos in sorted(content.MISSION_PHOTOS.items()):
        f.use_array(code, photos)
    style.open_close(f, movers=(missions, brief, loadout, tech), offset=(0, 16))

    layer = Layer("Top", TOP, root="MsnList", help_bone="Help", back_color=COVERED,
                  help_text="ミッションを選んで出撃します。")
    layer.cursor("Cursor")
    layer.object("MsnList", down="Main", mouse=False, help_text="出撃するミッションを選びます。",
                 widget=list_widget(CELL_MSN, "ListCur", 8),
                 keys=[key("Decide", decide_sound(), select("Start"))])
    neighbours = {
        "Main": dict(up="MsnList", down="Side", right="Tech"),
        "Side": dict(up="Main", down="Pod", right="Tech"),
        "Pod": dict(up="Side", down="Equip1", right="Start"),
        "Equip1": dict(up="Pod", down="Equip2", right="Start"),
        "Equip2": dict(up="Equip1", right="Start"),
    }
    for slot, _ in SLOTS:
        page = "Equip" if slot.startswith("Equip") else "Weapon"
        layer.object(slot, help_text="装備を変更します。", keys=[key("Decide", decide_sound(), notify(slot),
                                                                   open_layer(page))], **neighbours[slot])
    layer.object("Tech", left="Main", up="MsnList", down="Start", help_text="メダルを使って技術を開発します。",
                 keys=[key("Decide", decide_sound(), open_layer("Tech"))])
    layer.object("Start", left="Pod", up="Tech", help_text="選んだミッションに出撃します。",
                 keys=[key("Decide", decide_sound(), act("FadeBGM", param=30), notify("Start"), close())])
    layer.keys(key("Cancel", cancel_sound(), notify("Exit"), close()))
    return f, layer


# Weapon and Equip pages ---------------------------------------------------------------------------

def item_cell(atlases, weapon):
    f = Frame(atlases)
    if weapon:
        f.add(weapon_icon("Icon", (48, 30)))
        icons(f, *content.WEAPON_ICONS)
    else:
        f.add(equip_icon("Icon", (48, 30), 0.75))
        icons(f, "Blank", *content.EQUIP_ICONS)
    f.add(text("Name", (96, 30), "", align="LC", color=style.TEXT))
    return f


def stat(name, y, label, x=0, width=300):
    return group(name + "G", (x, y),
                 text(name + "L", (0, 0), label, color=style.LABEL),
                 text(name, (width, 0), "", align="RT", color=style.TEXT))


def item_page(atlases, weapon):
    f = Frame(atlases)
    f.add(style.shade("Shade", color=(4, 8, 14, 185)))
    p = style.panel("Page", (72, 84), (880, 616))
    p.add(text("Title", (24, 16), "EQUIPMENT" if not weapon else "", font="Font24", color=style.TEXT),
          rect("TitleLn", (24, 48), (832, 1), (95, 240, 255, 90)))
    for r in style.rows("Row", (24, 68), 8, (300, 56), 60):
        p.add(r)
    p.add(picture("List", (24, 66), "Blank", size=(300, 480)))
    if weapon:
        p.add(picture("PhotoF", (344, 64), "Frame", size=(168, 128)),
              picture("Photo", (348, 68), "Blank", size=(160, 120)),
              weapon_icon("Icon", (800, 32)))
    else:
        p.add(picture("PhotoF", (344, 64), "Frame", size=(168, 128)),
              equip_icon("Icon", (428, 128), 2.0))
    p.add(text("Name", (532, 64), "", font="Font24", color=style.TEXT),
          text("CodeName", (532, 96), "", color=style.ACCENT_MID))
    labels = (("Power", "POWER"), ("Ammo", "AMMO"), ("Range", "RANGE"), ("Lock", "LOCK-ON")) if weapon else \
        (("Part", "PART"), ("Type", "TYPE"), ("Rise", "EFFECT"))
    for i, (bone, label) in enumerate(labels):
        p.add(stat(bone, 124 + i * 22, label, x=532, width=320))
    p.add(rect("DetailLn", (344, 222), (512, 1), (95, 240, 255, 60)),
          text("Detail", (344, 236), "", color=style.TEXT))
    f.add(p)
    f.add(style.list_cursor("ListCur", (300, 56)))
    f.add(Bone("Cursor"))
    for b in style.help_bar():
        f.add(b)
    if weapon:
        icons(f, *content.WEAPON_ICONS)
        for key_name, photo in sorted(content.WEAPON_PHOTOS.items()):
            f.use_piece(key_name, photo)
    else:
        icons(f, "Blank", *content.EQUIP_ICONS)
    style.open_close(f, movers=(p,), offset=(0, 20), close_frames=6)

    name = "Weapon" if weapon else "Equip"
    help_text = "装備する武器を選びます。" if weapon else "装備する品を選びます。"
    layer = Layer(name, WEAPON if weapon else EQUIP, root="List", help_bone="Help", help_text=help_text)
    layer.cursor("Cursor")
    layer.object("List", mouse=False, help_text=help_text,
                 widget=list_widget(CELL_WEAPON if weapon else CELL_EQUIP, "ListCur", 8))
    layer.keys(key("Decide", decide_sound(), close()), key("Cancel", cancel_sound(), close()))
    return f, layer


# Technology ----------------------------------------------------------------------------------

def tech_cell(atlases):
    f = Frame(atlases)
    # Weapons (64x32) and items (48x48) share this bone: the anchor splits the difference.
    f.add(picture("Icon", (44, 24), "Blank", size=(64, 32), center=(28, 20), scale=(0.75, 0.75)),
          text("Name", (92, 24), "", align="LC", color=style.TEXT))
    for k, t in enumerate(content.TECHNOLOGIES):
        x = 500 + k * 92
        f.add(picture(t + "Icon", (x, 24), t, center=(24, 24), scale=(0.5, 0.5)),
              text(t, (x + 36, 24), "", font="Font24", align="CC", color=style.TEXT))
    icons(f, "Hide", "HideW", *content.WEAPON_ICONS, *content.EQUIP_ICONS)
    return f


def tech(atlases):
    f = Frame(atlases)
    f.add(style.shade("Shade", color=(4, 8, 14, 185)))
    p = style.panel("Page", (48, 72), (928, 640))
    p.add(text("PageTl", (24, 16), "TECHNOLOGY DEVELOPMENT", font="Font24", color=style.TEXT),
          rect("PageLn", (24, 48), (880, 1), (95, 240, 255, 90)),
          medal_counter("Medals", (700, 16)),
          text("TotalL", (800, 22), "TOTAL", color=style.LABEL),
          text("Total", (904, 16), "0", font="Font24", align="RT", color=style.TEXT))
    for i, t in enumerate(content.TECHNOLOGIES):
        y = 64 + i * 70
        row = group(t + "Row", (24, y),
                    picture(t + "Bg", (0, 0), "Row", size=(880, 62)),
                    picture(t + "Ic", (12, 7), t, color=content.TECH_COLORS[t]),
                    text(t + "L", (72, 10), content.TECH_NAMES[t], color=style.LABEL),
                    text(t + "LvL", (72, 34), "LV", color=style.DIM),
                    text(t, (96, 28), "0", font="Font24", color=style.TEXT))
        for level in range(1, content.MAX_LEVEL + 1):
            row.add(picture("%s%d" % (t, level), (160 + (level - 1) * 34, 22), "PipOn", scale=(1.5, 1.5)))
        row.add(text(t + "NxL", (360, 10), "NEXT", color=style.LABEL),
                picture(t + "NxIc", (360, 32), "Medal", scale=(0.6, 0.6)),
                text(t + "Nx", (440, 28), "0", font="Font24", align="RT", color=style.GOLD),
                style.button(t + "Up", (700, 13), (160, 36), "UPGRADE"))
        p.add(row)
    p.add(text("DevL", (24, 352), "DEVELOPED AT", color=style.LABEL),
          picture("DevIcon", (144, 344), "Metal", scale=(0.6, 0.6)),
          text("DevLvL", (180, 352), "LV", color=style.DIM),
          text("Dev", (204, 346), "0", font="Font24", color=style.TEXT))
    for k, t in enumerate(content.TECHNOLOGIES):
        p.add(text("Col" + t, (24 + 536 + k * 92, 352), content.TECH_NAMES[t], align="CT", color=style.DIM))
    for r in style.rows("Row", (24, 378), 4, (880, 44), 48):
        p.add(r)
    p.add(picture("List", (24, 376), "Blank", size=(880, 192)))
    f.add(p)
    f.add(style.list_cursor("ListCur", (880, 44)))
    f.add(style.focus("Cursor", (160, 36)))
    for b in style.help_bar():
        f.add(b)
    for t in content.TECHNOLOGIES:
        f.use_piece(t)
    style.open_close(f, movers=(p,), offset=(0, 20), close_frames=6)

    layer = Layer("Tech", TECH, root="MetalUp", help_bone="Help", back_color=COVERED,
                  help_text="メダルを使って技術を開発します。")
    layer.cursor("Cursor")
    techs = content.TECHNOLOGIES
    for i, t in enumerate(techs):
        layer.object(t + "Up", up=techs[i - 1] + "Up" if i > 0 else None,
                     down=techs[i + 1] + "Up" if i + 1 < len(techs) else "List",
                     keys=[key("Decide", notify("Up"))])
        for level in range(1, content.MAX_LEVEL + 1):
            # Pointing at a pip shows what that level develops; the cursor shows on the row's button.
            layer.object("%s%d" % (t, level), select_dummy=t + "Up",
                         help_text="このレベルで開発できるものを表示します。",
                         keys=[key("Decide", notify("View"))])
    layer.object("List", up=techs[-1] + "Up", mouse=False, help_text="開発できる武器と装備品です。",
                 widget=list_widget(CELL_TECH, "ListCur", 4))
    layer.keys(key("Cancel", cancel_sound(), close()))
    return f, layer


def confirm(atlases):
    f = Frame(atlases)
    f.add(style.shade("Shade", color=(6, 10, 16, 140)))
    p = style.panel("Dialog", (302, 234), (420, 296), "DEVELOP TECHNOLOGY", piece="PanelHi")
    p.add(picture("Icon", (28, 48), "Metal"),
          text("LevelL", (92, 52), "TO LEVEL", color=style.LABEL),
          text("Level", (92, 70), "0", font="Font24", color=style.TEXT))
    for i, (bone, label) in enumerate((("Medal", "MEDALS"), ("Use", "COST"), ("Result", "REMAINING"))):
        p.add(stat(bone, 116 + i * 26, label, x=28, width=364))
    p.add(rect("DlgSep", (28, 194), (364, 1), (95, 240, 255, 60)),
          style.button("Yes", (28, 224), (170, 40), "DEVELOP"),
          style.button("No", (222, 224), (170, 40), "CANCEL"))
    f.add(p)
    f.add(style.focus("Cursor", (170, 40)))
    for b in style.help_bar():
        f.add(b)
    for t in content.TECHNOLOGIES:
        f.use_piece(t)
    style.open_close(f, movers=(p,), offset=(0, 12), frames=10, close_frames=6)

    layer = Layer("TechConf", CONF, root="Yes", help_bone="Help")
    layer.cursor("Cursor")
    layer.object("Yes", right="No", help_text="メダルを使用して技術を向上します。",
                 keys=[key("Decide", decide_sound(), notify("Upgrade"), close())])
    layer.object("No", left="Yes", help_text="開発をやめます。", keys=[key("Decide", cancel_sound(), close())])
    layer.keys(key("Cancel", cancel_sound(), close()))
    return f, layer


def build(atlases):
    top_frame, top_layer = top(atlases)
    weapon_frame, weapon_layer = item_page(atlases, True)
    equip_frame, equip_layer = item_page(atlases, False)
    tech_frame, tech_layer = tech(atlases)
    conf_frame, conf_layer = confirm(atlases)
    m = MenuFile(root="Top")
    for s in (MOVE_SOUND, DECIDE_SOUND, CANCEL_SOUND, ERROR_SOUND):
        m.sound(s)
    m.init_actions(play_bgm("Data/Sound/Select.ogg"))
    for layer in (top_layer, weapon_layer, equip_layer, tech_layer, conf_layer):
        m.layer(layer)
    for cell in (CELL_MSN, CELL_WEAPON, CELL_EQUIP, CELL_TECH):
        m.sprite(cell)
    frames = {TOP: top_frame, WEAPON: weapon_frame, EQUIP: equip_frame, TECH: tech_frame, CONF: conf_frame,
              CELL_MSN: mission_cell(atlases), CELL_WEAPON: item_cell(atlases, True),
              CELL_EQUIP: item_cell(atlases, False), CELL_TECH: tech_cell(atlases)}
    return frames, {"Data/Menu/SelectMenu.ndx": m}
