"""The game's palette: every art script takes its colours from here (RGB tuples)."""

SKY_DEEP = (18, 24, 38)  # dark blue-grey, the night sky and panel backs
SKY = (38, 50, 72)
SKY_LIGHT = (70, 88, 118)
CRAFT_DARK = (92, 62, 34)  # warm metallic player craft, shade to light
CRAFT = (176, 124, 64)
CRAFT_LIGHT = (238, 200, 136)
ACCENT = (64, 220, 240)  # cyan interface accent
ACCENT_DARK = (20, 110, 140)
OUTLINE = (8, 10, 16)
