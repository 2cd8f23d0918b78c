"""Debriefing: the replayed flight record (the radar draws its blips inside "Record"), the replay
controls with the "Speed" combo, and the graded result with the medals won.
"""
from frame import Anime, Frame, group, picture, rect, text
from menu import (CANCEL_SOUND, DECIDE_SOUND, MOVE_SOUND, Layer, MenuFile, close, combo, decide_sound, key, notify,
                  play_bgm)
import style

SPRITE = "Data/Sprite/Menu/Debrief.ndx"
CONTROL = (128, 36)
RECORD = (560, 460)


def build(atlases):
    f = Frame(atlases)
    f.add(style.background("Bg", "BgSky1"), style.shade("Shade", color=(4, 8, 14, 200)))
    f.add(style.title_bar("Head", "DEBRIEFING"))

    record = style.panel("RecordP", (24, 76), (600, 602), "FLIGHT RECORD")
    # The box's colour fades the blips with the layer.
    record.add(rect("RecordBG", (20, 44), RECORD, (4, 10, 18, 255)))
    for i in range(1, 8):
        record.add(rect("GridV%d" % i, (20 + i * 70, 44), (1, RECORD[1]), (95, 240, 255, 28)))
    for i in range(1, 6):
        record.add(rect("GridH%d" % i, (20, 44 + i * 77), (RECORD[0], 1), (95, 240, 255, 28)))
    record.add(rect("Scan", (20, 44), (2, RECORD[1]), (95, 240, 255, 70)),
               picture("Record", (20, 44), "Blank", size=RECORD),
               picture("BarBg", (20, 514), "Gauge", size=(RECORD[0], 14)),
               rect("Bar", (23, 517), (RECORD[0] - 6, 8), (95, 240, 255, 230)))
    x = 20
    for name, label in (("Replay", "REPLAY"), ("Pause", "PAUSE"), ("Stop", "STOP")):
        record.add(style.button(name, (x, 546), CONTROL, label))
        x += CONTROL[0] + 16
    speed = picture("Speed", (x, 546), "Button", size=CONTROL)
    speed.add(text("SpeedL", (12, 18), "SPEED", align="LC", color=style.LABEL),
              text("SpeedVal", (88, 18), "x3", align="CC", color=style.TEXT),
              picture("SpeedUp", (114, 12), "ArrowR", center=(8, 8), rot=-90, scale=(0.75, 0.75)),
              picture("SpeedDn", (114, 25), "ArrowR", center=(8, 8), rot=90, scale=(0.75, 0.75)))
    record.add(speed)

    result = style.panel("ResultP", (648, 76), (352, 528), "RESULT")
    result.add(text("Name", (20, 46), "", font="Font24", color=style.TEXT),
               text("Code", (20, 78), "", color=style.ACCENT_MID),
               text("AreaL", (20, 104), "AREA", color=style.LABEL),
               text("Area", (100, 104), "", color=style.TEXT),
               text("TargetL", (20, 126), "TARGET", color=style.LABEL),
               text("Target", (100, 126), "", color=style.TEXT),
               rect("ResultSep", (20, 154), (312, 1), (95, 240, 255, 60)),
               text("MedalHd", (332, 166), "MEDALS", align="RT", color=style.DIM))
    rows = (("Ach", "ACHIEVE", "Achieve", None), ("Fuel", "FUEL", "FuelRate", "Fuel"),
            ("Life", "LIFE", "LifeRate", "Life"), ("Hit", "HIT", "HitRate", "Hit"))
    for i, (prefix, label, rate, grade) in enumerate(rows):
        y = 192 + i * 30
        result.add(text(prefix + "L", (20, y), label, color=style.LABEL),
                   text(rate, (190 if grade else 244, y), "", align="RT", color=style.TEXT),
                   text(prefix + "Get", (332, y), "", align="RT", color=style.GOLD))
        if grade:
            result.add(text(grade, (204, y), "", color=style.TEXT))
    result.add(rect("ResultSp2", (20, 318), (312, 1), (95, 240, 255, 60)),
               text("Perfect", (176, 348), "PERFECT", font="Font24", align="CC", color=style.GOLD),
               text("GetL", (20, 386), "MEDALS WON", color=style.LABEL),
               text("Get", (332, 380), "", font="Font24", align="RT", color=style.GOLD),
               text("TotalL", (20, 420), "MEDALS HELD", color=style.LABEL),
               picture("TotalIc", (270, 414), "Medal", scale=(0.75, 0.75)),
               text("Total", (332, 414), "", font="Font24", align="RT", color=style.TEXT))
    f.add(record, result)
    f.add(style.button("Next", (1000 - CONTROL[0], 622), CONTROL, "CONTINUE", piece="ButtonHi"))
    f.add(style.focus("Cursor", CONTROL))
    for b in style.help_bar():
        f.add(b)
    style.open_close(f, movers=(record, result), offset=(0, 16), close_frames=12)
    # A scan line sweeps the record while it plays.
    wait = f.anime(Anime("Wait", end=240, loop=True))
    wait.key("Scan", "Pos", 0, (20, 44))
    wait.key("Scan", "Pos", 240, (20 + RECORD[0] - 2, 44))

    m = MenuFile(root="Main")
    for s in (MOVE_SOUND, DECIDE_SOUND, CANCEL_SOUND):
        m.sound(s)
    m.init_actions(play_bgm("Data/Sound/Select.ogg"))
    layer = m.layer(Layer("Main", SPRITE, root="Next", help_bone="Help", wait_anime="Wait"))
    layer.cursor("Cursor")
    layer.actions("OpenAction", notify("Play"))
    layer.object("Replay", right="Pause", help_text="記録を最初から再生します。", keys=[key("Decide", notify("Replay"))])
    layer.object("Pause", left="Replay", right="Stop", help_text="再生を一時停止します。または再開します。",
                 keys=[key("Decide", notify("Pause"))])
    layer.object("Stop", left="Pause", right="Speed", help_text="再生を止めます。", keys=[key("Decide", notify("Stop"))])
    # Up and down step the speed; left and right move on, so the combo steps vertically.
    layer.object("Speed", left="Stop", right="Next", help_text="再生の速さを変えます。",
                 widget=combo("SpeedVal", [("x3", "x3")], direction="V"))
    layer.object("Next", left="Speed", help_text="ミッションの選択に戻ります。",
                 keys=[key("Decide", decide_sound(), close())])
    return {SPRITE: f}, {"Data/Menu/Debriefing.ndx": m}
