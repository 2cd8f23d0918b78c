"""Opening: the prologue in three lines over the night sky, then the logo; it ends by itself."""
from frame import Anime, Frame, fade, group, picture, text
from menu import Layer, MenuFile, key, notify, play_bgm
import style

SPRITE = "Data/Sprite/Menu/Opening.ndx"
LINES = (
    "Forty years after the Collapse, the sky belongs to the fortress fleets.",
    "Their shadow crosses every border, every sea, every city.",
    "One squadron still flies against them.",
)
LINE_FRAMES = 170  # each line shows this long
LOGO_AT = 40 + LINE_FRAMES * len(LINES)
END = LOGO_AT + 240


def build(atlases):
    f = Frame(atlases)
    sky = f.add(style.background("Sky", "BgCity1"))
    city = f.add(picture("City", (0, 256), "BgCity2"))
    lines = [f.add(text("Line%d" % i, (style.WIDTH // 2, 360), s, font="Font24", align="CC", color=style.TEXT))
             for i, s in enumerate(LINES)]
    logo = f.add(group("LogoG", (112, 260), picture("Logo", (0, 0), "Logo")))
    f.add(text("Skip", (style.WIDTH - 28, style.HEIGHT - 36), "", align="RT", color=style.DIM))

    opening = f.anime(Anime("Open", end=10))
    fade(opening, 0, [sky, city], 0, 0, 10)
    for b in lines + [logo.children[0]]:
        opening.key(b.name, "Alpha", 0, 0)

    show = f.anime(Anime("Show", end=END))
    fade(show, 0, [sky, city], 0, 255, 60)
    for i, line in enumerate(lines):
        at = 40 + i * LINE_FRAMES
        for frame, alpha in ((0, 0), (at, 0), (at + 30, 255), (at + LINE_FRAMES - 30, 255), (at + LINE_FRAMES, 0)):
            show.key(line.name, "Alpha", frame, alpha)
        show.key(line.name, "Pos", at, (style.WIDTH // 2, 368))
        show.key(line.name, "Pos", at + LINE_FRAMES, (style.WIDTH // 2, 352))
    art = logo.children[0]
    for frame, alpha in ((0, 0), (LOGO_AT, 0), (LOGO_AT + 60, 255)):
        show.key(art.name, "Alpha", frame, alpha)
    for frame, scale in ((LOGO_AT, (1.15, 1.15)), (LOGO_AT + 60, (1.0, 1.0))):
        show.key(logo.name, "Scale", frame, scale)
    for frame, pos in ((LOGO_AT, (52, 240)), (LOGO_AT + 60, (112, 260))):
        show.key(logo.name, "Pos", frame, pos)

    closing = f.anime(Anime("Close", end=30))
    fade(closing, 0, [sky, city, art], 255, 0, 30)
    for line in lines:
        closing.key(line.name, "Alpha", 0, 0)

    m = MenuFile(root="Opening")
    m.init_actions(play_bgm("Data/Sound/Title.ogg"))
    # With progress the scene closes the layer on "Exit"; without, the prologue plays out.
    layer = m.layer(Layer("Opening", SPRITE, wait_anime="Show", wait_end=True, mouse=False))
    layer.keys(key("Any", notify("Exit")))
    return {SPRITE: f}, {"Data/Menu/Opening.ndx": m}
