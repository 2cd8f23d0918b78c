"""The pause menu: "Main" (resume, or abort the mission) and the "Confirm" question. The pause task
starts it around the window's centre, so its bones sit around (0, 0); it has no root layer (the
task opens "Main" on the Pause key, and the pause ends when the last layer has closed).
"""
import content
from frame import Frame, rect, text
from menu import (CANCEL_SOUND, DECIDE_SOUND, MOVE_SOUND, Layer, MenuFile, cancel_sound, close, decide_sound, key,
                  notify, open_layer)
import style

MAIN = "Data/Sprite/Menu/Pause.ndx"
CONFIRM = "Data/Sprite/Menu/PauseYes.ndx"
BUTTON = (240, 40)


def main_frame(atlases):
    f = Frame(atlases, phase=content.PAUSE_PHASE)
    f.add(style.shade("Shade", color=(4, 8, 14, 140), pos=(-style.WIDTH // 2, -style.HEIGHT // 2)))
    p = style.panel("Box", (-170, -140), (340, 260))
    p.add(text("Title", (170, 22), "PAUSE", font="Font24", align="CT", color=style.TEXT),
          rect("TitleLn", (24, 56), (292, 1), (95, 240, 255, 90)),
          style.button("Resume", (50, 80), BUTTON, "RESUME"),
          style.button("Retire", (50, 136), BUTTON, "ABORT MISSION"),
          text("Help", (170, 206), "", align="CT", color=style.LABEL))
    f.add(p)
    f.add(style.focus("Cursor", BUTTON))
    style.open_close(f, movers=(p,), offset=(0, 12), frames=8, close_frames=6)
    return f


def confirm_frame(atlases):
    f = Frame(atlases, phase=content.PAUSE_PHASE + 10)
    f.add(style.shade("Shade", color=(4, 8, 14, 120), pos=(-style.WIDTH // 2, -style.HEIGHT // 2)))
    p = style.panel("Box", (-210, -100), (420, 200), piece="PanelHi")
    p.add(text("Title", (210, 24), "ABORT THE MISSION?", font="Font24", align="CT", color=style.TEXT),
          text("Note", (210, 62), "Nothing of this flight will be kept.", align="CT", color=style.LABEL),
          style.button("Yes", (30, 128), (170, 40), "ABORT"),
          style.button("No", (220, 128), (170, 40), "CONTINUE"))
    f.add(p)
    f.add(style.focus("Cursor", (170, 40)))
    style.open_close(f, movers=(p,), offset=(0, 10), frames=8, close_frames=6)
    return f


def build(atlases):
    m = MenuFile()
    for s in (MOVE_SOUND, DECIDE_SOUND, CANCEL_SOUND):
        m.sound(s)
    main = m.layer(Layer("Main", MAIN, root="Resume", help_bone="Help"))
    main.cursor("Cursor")
    main.object("Resume", up="Retire", down="Retire", help_text="ミッションを続けます。",
                keys=[key("Decide", decide_sound(), close())])
    main.object("Retire", up="Resume", down="Resume", help_text="ミッションをやめて戻ります。",
                keys=[key("Decide", decide_sound(), open_layer("Confirm"))])
    # Cancel is held to look at the scene without the menu, so only Pause resumes.
    main.keys(key("Pause", cancel_sound(), close()))
    ask = m.layer(Layer("Confirm", CONFIRM, root="No"))
    ask.cursor("Cursor")
    ask.object("Yes", right="No", keys=[key("Decide", decide_sound(), notify("Exit"))])
    ask.object("No", left="Yes", keys=[key("Decide", cancel_sound(), close())])
    ask.keys(key("Cancel", cancel_sound(), close()), key("Pause", cancel_sound(), close()))
    return {MAIN: main_frame(atlases), CONFIRM: confirm_frame(atlases)}, {"Data/Menu/Pause.ndx": m}
