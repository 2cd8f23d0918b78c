"""Title: the sky, the logo, a craft passing now and then, and two buttons: Start and Exit."""
from frame import Anime, Frame, group, picture, text
from menu import DECIDE_SOUND, MOVE_SOUND, Layer, MenuFile, act, close, decide_sound, key, notify, play_bgm, select
import style

SPRITE = "Data/Sprite/Menu/Title.ndx"
BUTTON = (260, 40)


def build(atlases):
    f = Frame(atlases)
    f.add(style.background("Sky", "BgSky1"),
          picture("Hills", (0, 256), "BgSky2"),
          picture("Near", (0, 384), "BgSky3"))
    ship = f.add(group("Ship", (1120, 400), picture("Craft", (0, 0), "Craft", center=(32, 16), scale=(1.5, 1.5))))
    logo = f.add(group("LogoG", (112, 96),
                       picture("Logo", (0, 0), "Logo"),
                       text("Tagline", (400, 214), "STRIKE CRAFT COMBAT", align="CT", color=style.LABEL)))
    x = (style.WIDTH - BUTTON[0]) // 2
    buttons = f.add(group("Buttons", (x, 448),
                          style.button("Start", (0, 0), BUTTON, "START", font="Font24"),
                          style.button("Exit", (0, 58), BUTTON, "EXIT", font="Font24")))
    f.add(style.focus("Cursor", BUTTON))
    for b in style.help_bar():
        f.add(b)
    f.add(text("Version", (style.WIDTH - 28, style.HEIGHT - 28), "VER 1.0", align="RT", color=style.DIM))
    style.open_close(f, movers=(logo, buttons), skip=("Ship", "Craft"), close_frames=20)
    # Now and then the player's craft crosses the sky, right to left.
    wait = f.anime(Anime("Wait", end=720, loop=True))
    for frame, pos in ((0, (1120, 400)), (200, (560, 370)), (400, (-120, 345)), (720, (-120, 345))):
        wait.key("Ship", "Pos", frame, pos)
    wait.key("Craft", "Rot", 0, -4)

    m = MenuFile(root="Title")
    m.sound(MOVE_SOUND)
    m.sound(DECIDE_SOUND)
    m.init_actions(play_bgm("Data/Sound/Title.ogg"))
    layer = m.layer(Layer("Title", SPRITE, root="Start", help_bone="Help", wait_anime="Wait"))
    layer.cursor("Cursor")
    leave = act("FadeBGM", param=20)  # the music fades while the title closes
    layer.object("Start", up="Exit", down="Exit", help_text="ミッションを選んで出撃します。",
                 keys=[key("Decide", decide_sound(), leave, notify("Start"), close())])
    layer.object("Exit", up="Start", down="Start", help_text="ゲームを終了します。",
                 keys=[key("Decide", decide_sound(), leave, notify("Exit"), close())])
    layer.keys(key("Cancel", select("Exit")))
    return {SPRITE: f}, {"Data/Menu/Title.ndx": m}
