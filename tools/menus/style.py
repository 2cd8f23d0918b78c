"""The look every screen shares: colours, panels, buttons, the focus cursor, titles and the help bar.

Screens are 1024x768. Panels are the "Panel" nine-slice over a dark
translucent back; buttons the "Button" nine-slice with a centred label; the
cursor of a layer of buttons is the glowing "Focus" frame, the cursor of a list
the cyan "Select" row. Headings use Font24, everything else Font16.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art"))
import palette  # noqa: E402

from frame import Anime, Bone, fade, group, picture, rect, slide, text  # noqa: E402

WIDTH, HEIGHT = 1024, 768

TEXT = palette.rgba(palette.UI_TEXT)
ACCENT = palette.rgba(palette.UI_ACCENT)
ACCENT_MID = palette.rgba(palette.UI_ACCENT_MID)
LABEL = (150, 182, 196, 255)
DIM = (110, 130, 142, 255)
WARN = palette.rgba(palette.UI_WARN)
DANGER = palette.rgba(palette.UI_DANGER)
GOLD = palette.rgba(palette.MEDAL)
SHADE = (6, 10, 16, 170)  # darkens a background behind panels
BAR = (8, 14, 22, 210)

FOCUS_MARGIN = 6
OPEN_FRAMES = 14
CLOSE_FRAMES = 8


def background(name, texture, tint=None):
    return picture(name, (0, 0), texture, color=tint)


def shade(name, color=SHADE, pos=(0, 0), size=(WIDTH, HEIGHT)):
    return rect(name, pos, size, color)


def panel(name, pos, size, title=None, piece="Panel"):
    """A group at pos holding the frame (bone name + "Bg") and its title (name + "Tl")."""
    g = group(name, pos, picture(name + "Bg", (0, 0), piece, size=size))
    if title:
        g.add(text(name + "Tl", (18, 12), title, color=ACCENT))
        g.add(rect(name + "Ln", (18, 32), (size[0] - 36, 1), (95, 240, 255, 90)))
    return g


def button(name, pos, size, label, font="Font16", piece="Button"):
    """A button bone (the object's bone) with its label centred on it."""
    return picture(name, pos, piece, size=size).add(
        text(name + "Lb", (size[0] // 2, size[1] // 2), label, font=font, align="CC", color=TEXT))


def focus(name, size, margin=FOCUS_MARGIN):
    """The cursor frame for objects of this size (their bone's origin at their top-left)."""
    return picture(name, (0, 0), "Focus", size=(size[0] + 2 * margin, size[1] + 2 * margin),
                   center=(margin, margin))


def list_cursor(name, size):
    """A list's cursor: the row highlight centred on the selected cell."""
    return picture(name, (0, 0), "Select", size=size, center=(size[0] // 2, size[1] // 2))


def title_bar(name, title, sub=None):
    g = group(name, (0, 0),
              rect(name + "Bg", (0, 0), (WIDTH, 56), BAR),
              rect(name + "Ln", (0, 56), (WIDTH, 2), (95, 240, 255, 160)),
              text(name + "Tx", (32, 15), title, font="Font24", color=TEXT))
    if sub:
        g.add(text(name + "Sb", (32 + 16 * len(title) + 24, 21), sub, color=LABEL))
    return g


def help_bar(name="Help", y=HEIGHT - 40):
    """The strip at the bottom and the help bone on it (the layer's "HelpBone")."""
    return [rect(name + "Bg", (0, y), (WIDTH, 40), (8, 14, 22, 255)),
            rect(name + "Ln", (0, y), (WIDTH, 1), (95, 240, 255, 110)),
            text(name, (28, y + 12), "", color=TEXT)]


def open_close(frame, movers=(), offset=(0, 24), frames=OPEN_FRAMES, close_frames=CLOSE_FRAMES, skip=()):
    """An "Open" anime fading every bone in (the movers also slide in from offset) and a "Close" fading out."""
    bones = [b for b in frame.all_bones() if b.name not in skip]
    opening = frame.anime(Anime("Open", end=frames))
    fade(opening, 0, bones, 0, 255, frames)
    for b in movers:
        x, y = b.attrs.get("pos") or (0, 0)
        slide(opening, b, 0, (x + offset[0], y + offset[1]), (x, y), frames)
    closing = frame.anime(Anime("Close", end=close_frames))
    fade(closing, 0, bones, 255, 0, close_frames)
    return opening, closing


def rows(prefix, pos, count, size, step, piece="Row"):
    """Row backgrounds under a list: prefix0, prefix1, ..."""
    return [picture("%s%d" % (prefix, i), (pos[0], pos[1] + i * step), piece, size=size) for i in range(count)]


def label_value(name, pos, label, width, value="", value_color=TEXT, font="Font16"):
    """A label on the left and its value bone (name) right-aligned at width."""
    return group(name + "G", pos,
                 text(name + "L", (0, 0), label, color=LABEL),
                 text(name, (width, 0), value, font=font, align="RT", color=value_color))


__all__ = ["Bone"]
