"""The player's HUD (the player file's "FEPath"): weapons, equipment, fuel and error lamps on the
root layer "Main", which also plays the long-range animes that show the "FE" camera; the craft's
parts on "Body" and the radar on "Radar" (both opened as overlays at the start); the "Event"
camera on "Camera", opened while the HUD follows an attack or a unit. No layer takes keys.
"""
import content
from frame import Anime, Frame, fade, group, picture, rect, text
from menu import Layer, MenuFile, open_layer
import style

MAIN = "Data/Sprite/Menu/HudMain.ndx"
BODY = "Data/Sprite/Menu/HudBody.ndx"
RADAR = "Data/Sprite/Menu/HudRadar.ndx"
CAMERA = "Data/Sprite/Menu/HudCam.ndx"
FE_VIEW = (368, 276)  # the player file's "FECamera" "Size"
EVENT_VIEW = (320, 240)  # its "EventCamera" "Size"
GAUGE = (14, 132)
RADAR_AT = (848, 584)
RADAR_SIZE = (160, 160)


def weapon_rows():
    p = style.panel("WeapP", (16, 640), (320, 112))
    for i, (slot, label) in enumerate((("Main", "MAIN"), ("Side", "SIDE"), ("Pod", "POD"))):
        y = 12 + i * 30
        p.add(picture(slot + "Row", (10, y), "Row", size=(300, 28)),
              text(slot + "L", (22, y + 14), label, align="LC", color=style.LABEL),
              picture(slot + "Icon", (92, y + 14), "Blank", size=(64, 32), center=(32, 16), scale=(0.75, 0.75)),
              text(slot + "Text", (128, y + 14), "", align="LC", color=style.TEXT),
              text(slot, (300, y + 14), "", font="Font24", align="RC", color=style.TEXT))
    return p


def equip_rows():
    p = style.panel("EquipP", (348, 688), (300, 64))
    for i, slot in enumerate(("Equip1", "Equip2")):
        y = 10 + i * 22
        p.add(picture(slot + "Icon", (24, y + 10), "Blank", size=(48, 48), center=(24, 24), scale=(0.4, 0.4)),
              text(slot, (44, y + 10), "----", align="LC", color=style.TEXT))
    return p


def lamps():
    p = style.panel("LampP", (660, 688), (140, 64))
    for i, (bone, label) in enumerate((("ErrWep", "WPN"), ("ErrCom", "COM"), ("ErrEng", "ENG"))):
        x = 8 + i * 42
        p.add(text(bone + "L", (x + 16, 12), label, align="CT", color=style.DIM),
              text(bone, (x + 16, 32), "OK", align="CT", color=style.TEXT))
    return p


def fuel():
    x, y = RADAR_AT[0] - 34, RADAR_AT[1] + 10  # left of the radar, clear of the lamps
    return group("FuelG", (x, y),
                 picture("FuelFr", (-3, -3), "Gauge", size=(GAUGE[0] + 6, GAUGE[1] + 6)),
                 # Both bars shrink toward the bottom: the red one marks the last quarter.
                 rect("FuelBar", (0, GAUGE[1]), GAUGE, (95, 240, 255, 220), center=(0, GAUGE[1])),
                 rect("FuelBarR", (0, GAUGE[1]), GAUGE, (255, 74, 74, 230), center=(0, GAUGE[1])),
                 text("FuelL", (7, GAUGE[1] + 8), "FUEL", align="CT", color=style.DIM),
                 text("Fuel", (7, -10), "100%", align="CB", color=style.TEXT))


def main_frame(atlases):
    f = Frame(atlases, phase=content.HUD_PHASE)
    fe = group("FEG", (640 + FE_VIEW[0] // 2, 16 + FE_VIEW[1] // 2),
               picture("FEFrame", (-FE_VIEW[0] // 2 - 6, -FE_VIEW[1] // 2 - 6), "Panel",
                       size=(FE_VIEW[0] + 12, FE_VIEW[1] + 12)),
               picture("FE", (-FE_VIEW[0] // 2, -FE_VIEW[1] // 2), None, view="FE", size=FE_VIEW),
               text("FELabel", (-FE_VIEW[0] // 2 + 8, -FE_VIEW[1] // 2 + 6), "LONG RANGE", color=style.ACCENT))
    # Hidden until the long-range mode opens it.
    fe.attrs["scale"] = (0, 0)
    f.add(fe, weapon_rows(), equip_rows(), lamps(), fuel())
    f.use_piece("Blank")
    for name in content.WEAPON_ICONS + content.EQUIP_ICONS:
        f.use_piece(name)
    opening = f.anime(Anime("Open", end=20))
    fade(opening, 0, [b for b in f.all_bones() if not b.name.startswith("FE")], 0, 255, 20)
    long_open = f.anime(Anime(content.HUD_LONG_OPEN, end=10))
    long_close = f.anime(Anime(content.HUD_LONG_CLOSE, end=10))
    for anime, a, b in ((long_open, 0.0, 1.0), (long_close, 1.0, 0.0)):
        anime.key("FEG", "Scale", 0, (a, a))
        anime.key("FEG", "Scale", 10, (b, b))
        fade(anime, 0, [x for x in fe.walk()], int(a * 255), int(b * 255), 10)
    return f


def body_frame(atlases):
    f = Frame(atlases, phase=content.HUD_PHASE)
    p = style.panel("BodyP", (16, 560), (150, 72))
    craft = group("Craft", (75, 40))
    for part in ("Engine", "Body", "Front", "Cockpit"):
        sprite = atlases.sprites[part]
        craft.add(picture(part, (0, 0), part, center=sprite.pivot, scale=(1.5, 1.5)))
    p.add(text("BodyL", (10, 6), "HULL", color=style.DIM), craft)
    f.add(p)
    opening = f.anime(Anime("Open", end=20))
    fade(opening, 0, list(f.all_bones()), 0, 255, 20)
    return f


def radar_frame(atlases):
    f = Frame(atlases, phase=content.HUD_PHASE)
    cx, cy = RADAR_AT[0] + RADAR_SIZE[0] // 2, RADAR_AT[1] + RADAR_SIZE[1] // 2
    f.add(picture("Disc", (cx, cy), "Radar", center=(80, 80)),
          # The sweep points along +x at angle 0, as the radar's rays do.
          group(content.HUD_RADAR_SPIN, (cx, cy), picture("SweepArt", (0, 0), "Sweep", center=(40, 80), rot=90,
                                                          color=(255, 255, 255, 150), blend="ADD")),
          group(content.HUD_RADAR_CURSOR, (cx, cy), picture("AimArt", (70, 0), "Pointer", center=(10, 10))),
          picture(content.HUD_RADAR_LAYOUT, RADAR_AT, "Blank", size=RADAR_SIZE),
          text("RadarL", (RADAR_AT[0] - 4, RADAR_AT[1] - 14), "RADAR", color=style.DIM))
    opening = f.anime(Anime("Open", end=20))
    fade(opening, 0, list(f.all_bones()), 0, 255, 20)
    return f


def camera_frame(atlases):
    f = Frame(atlases, phase=content.HUD_PHASE)
    g = group("EventG", (16, 16),
              picture("EventFr", (-6, -6), "Panel", size=(EVENT_VIEW[0] + 12, EVENT_VIEW[1] + 12)),
              picture("Event", (0, 0), None, view="Event", size=EVENT_VIEW),
              text("EventL", (8, 6), "TRACKING", color=style.WARN))
    f.add(g)
    style.open_close(f, frames=10, close_frames=10)
    return f


def build(atlases):
    m = MenuFile(root=content.HUD_FE_LAYER)
    m.init_actions(open_layer(content.HUD_BODY_LAYER), open_layer(content.HUD_RADAR_LAYER))
    m.layer(Layer(content.HUD_FE_LAYER, MAIN, mouse=False, close_anime=None))
    m.layer(Layer(content.HUD_BODY_LAYER, BODY, inactive=True, mouse=False, close_anime=None))
    m.layer(Layer(content.HUD_RADAR_LAYER, RADAR, inactive=True, mouse=False, close_anime=None))
    m.layer(Layer(content.HUD_CAMERA_LAYER, CAMERA, inactive=True, mouse=False))
    frames = {MAIN: main_frame(atlases), BODY: body_frame(atlases), RADAR: radar_frame(atlases),
              CAMERA: camera_frame(atlases)}
    return frames, {"Data/Menu/Hud.ndx": m}
