"""Ending: the craft flies off into the desert dusk while the credits roll; then the logo. It says
"Exit" when the credits are over; a key says "Skip" (taken once the ending has been seen).
"""
from frame import Anime, Frame, fade, group, picture, rect, text
from menu import Layer, MenuFile, key, notify, play_bgm
import style

SPRITE = "Data/Sprite/Menu/Ending.ndx"
CREDITS = (
    ("h", "VESKARO"),
    ("", ""),
    ("t", "PROGRAM"),
    ("n", "The VESKARO team"),
    ("", ""),
    ("t", "GRAPHICS"),
    ("n", "Drawn in code, rendered by librsvg"),
    ("", ""),
    ("t", "SOUND EFFECTS"),
    ("n", "Synthesised in Python"),
    ("", ""),
    ("t", "MUSIC"),
    ("n", "Written as notes, played by FluidSynth"),
    ("n", "with the FluidR3 General MIDI sound font"),
    ("", ""),
    ("t", "FONTS"),
    ("n", "DejaVu Sans    IPA Gothic"),
    ("", ""),
    ("t", "BUILT WITH"),
    ("n", "SDL2    OpenGL    OpenAL Soft    Ogg Vorbis"),
    ("", ""),
    ("", ""),
    ("h", "THANK YOU FOR PLAYING"),
)
LINE = 36
CREDIT_X = 740  # the credits roll right of the sun, where the craft does not fly
SCROLL_START = 90
SCROLL_FRAMES = 1500
LOGO_AT = SCROLL_START + SCROLL_FRAMES
END = LOGO_AT + 420


def build(atlases):
    f = Frame(atlases)
    sky = f.add(style.background("Sky", "BgSand1"))
    dunes = f.add(picture("Dunes", (0, 256), "BgSand2"))
    ship = f.add(group("Ship", (600, 660), picture("Craft", (0, 0), "Craft", center=(32, 16), scale=(2.0, 2.0))))
    near = f.add(picture("Near", (0, 384), "BgSand3"))
    # A darker band behind the credits, its edges stepped soft.
    bands = [f.add(rect("Band%d" % i, (CREDIT_X - w // 2, 0), (w, style.HEIGHT), (8, 6, 12, 40)))
             for i, w in enumerate((500, 460, 420))]
    roll = group("Credits", (CREDIT_X, style.HEIGHT + 20))
    for i, (kind, line) in enumerate(CREDITS):
        if not kind:
            continue
        font = "Font24" if kind in ("h", "n") else "Font16"
        color = style.ACCENT if kind == "t" else (style.GOLD if kind == "h" else style.TEXT)
        roll.add(text("Cr%02d" % i, (0, i * LINE), line, font=font, align="CT", color=color))
    f.add(roll)
    logo = f.add(group("LogoG", (112, 250), picture("Logo", (0, 0), "Logo"),
                       text("TheEnd", (400, 240), "THE END", font="Font24", align="CT", color=style.TEXT)))

    opening = f.anime(Anime("Open", end=60))
    fade(opening, 0, [sky, dunes, near, ship.children[0]], 0, 255, 60)
    fade(opening, 0, bands, 0, 255, 60)
    for b in roll.children + logo.children:
        opening.key(b.name, "Alpha", 0, 0)

    show = f.anime(Anime("Show", end=END))
    # The craft heads for the setting sun and shrinks away.
    for frame, pos, scale in ((0, (600, 660), 2.0), (500, (420, 500), 0.9), (1000, (236, 404), 0.12)):
        show.key("Ship", "Pos", frame, pos)
        show.key("Ship", "Scale", frame, (scale, scale))
    for frame, alpha in ((0, 255), (900, 255), (1000, 0)):
        show.key("Craft", "Alpha", frame, alpha)
    show.key("Credits", "Pos", SCROLL_START, (CREDIT_X, style.HEIGHT + 20))
    show.key("Credits", "Pos", SCROLL_START + SCROLL_FRAMES, (CREDIT_X, -LINE * len(CREDITS) - 20))
    for band in bands:
        for frame, alpha in ((0, 255), (LOGO_AT - 60, 255), (LOGO_AT, 0)):
            show.key(band.name, "Alpha", frame, alpha)
    for b in logo.children:
        for frame, alpha in ((0, 0), (LOGO_AT, 0), (LOGO_AT + 90, 255)):
            show.key(b.name, "Alpha", frame, alpha)

    m = MenuFile(root="Ending")
    m.init_actions(play_bgm("Data/Sound/Ending.ogg"))
    layer = m.layer(Layer("Ending", SPRITE, wait_anime="Show", close_anime=None, mouse=False))
    layer.time_event(60 + END, notify("Exit"))
    layer.keys(key("Decide", notify("Skip")), key("Cancel", notify("Skip")))
    return {SPRITE: f}, {"Data/Menu/Ending.ndx": m}
