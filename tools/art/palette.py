"""The game's one palette: every art script takes its colours from here.

Sky and scenery are dark blue-greys, the player's craft warm metal (brass and
bronze with a cyan canopy), enemies red-orange with gunmetal, the interface
dark translucent panels with a cyan accent. Light falls from the top left.
Colours are "#rrggbb" text (what SVG wants); rgb() and rgba() give tuples for PIL.
"""

# Sky and atmosphere
SKY_TOP = "#141b27"
SKY_HIGH = "#1f2a3b"
SKY_MID = "#2d3b50"
SKY_LOW = "#46586c"
SKY_HAZE = "#6f8091"
CLOUD_LIGHT = "#aab6c2"
CLOUD_MID = "#7b8999"
CLOUD_DARK = "#4a5768"

# Player craft: warm metal
PLAYER_HI = "#fbe6b4"
PLAYER_LIGHT = "#e6b865"
PLAYER_MID = "#c08a3e"
PLAYER_DARK = "#7c5220"
PLAYER_DEEP = "#4a2f12"
PLAYER_LINE = "#2a1a0a"
STEEL_HI = "#d5dbe2"
STEEL_LIGHT = "#a3acb7"
STEEL_MID = "#6f7884"
STEEL_DARK = "#434a55"
STEEL_LINE = "#1c2027"
GLASS_HI = "#d8fbff"
GLASS_LIGHT = "#7fe3f0"
GLASS_MID = "#2f9fb8"
GLASS_DARK = "#154f63"
THRUST_CORE = "#fffbe8"
THRUST_HOT = "#ffd77a"
THRUST_WARM = "#ff9a3c"
THRUST_COOL = "#e0502a"

# Enemies: red-orange with gunmetal
ENEMY_HI = "#ffb08a"
ENEMY_LIGHT = "#f2703f"
ENEMY_MID = "#c9451f"
ENEMY_DARK = "#842712"
ENEMY_DEEP = "#4f140a"
ENEMY_LINE = "#220805"
GUN_HI = "#b9bdc4"
GUN_LIGHT = "#868b94"
GUN_MID = "#5b6069"
GUN_DARK = "#3a3e46"
GUN_LINE = "#16181c"
EYE_HI = "#fff6c0"
EYE = "#ffd84a"
EYE_DARK = "#c7781a"
CORE_HI = "#ffffff"
CORE = "#ff5ab4"
CORE_DARK = "#8c1f66"

# Shots
SHOT_PLAYER_CORE = "#fffef0"
SHOT_PLAYER = "#ffe07a"
SHOT_PLAYER_EDGE = "#ff9a2a"
SHOT_ENEMY_CORE = "#fff0f0"
SHOT_ENEMY = "#ff6a4a"
SHOT_ENEMY_EDGE = "#c0203a"
BEAM_CORE = "#ffffff"
BEAM = "#8ff4ff"
BEAM_EDGE = "#1fa8d8"
PELLET = "#b8ff8a"
PELLET_EDGE = "#3cae3a"

# Ground and map objects
ROCK_HI = "#a89680"
ROCK_LIGHT = "#85735f"
ROCK_MID = "#62533f"
ROCK_DARK = "#41372a"
ROCK_DEEP = "#2a231b"
MOSS = "#5f7046"
MOSS_HI = "#8a9a5c"
METAL_HI = "#a9b4c2"
METAL_LIGHT = "#7c8796"
METAL_MID = "#576170"
METAL_DARK = "#39404b"
METAL_DEEP = "#22272e"
HAZARD = "#e8b23a"
CRATE_HI = "#c9a774"
CRATE = "#9a7649"
CRATE_DARK = "#5e4427"
FUEL_HI = "#f09070"
FUEL = "#c0442e"
FUEL_DARK = "#6e2216"

# Scenery themes
SAND_HI = "#e7c894"
SAND = "#c9a26a"
SAND_MID = "#a57f4c"
SAND_DARK = "#6f5232"
DUSK_HIGH = "#2a2433"
DUSK_MID = "#5a3f48"
DUSK_LOW = "#a86a4e"
DUSK_SUN = "#f2b46a"
SEA_HI = "#6fa8c0"
SEA = "#2f6784"
SEA_MID = "#1f4a63"
SEA_DEEP = "#0f2a3d"
FOAM = "#d6ecf2"
NIGHT_TOP = "#070b14"
NIGHT_MID = "#111a2c"
NIGHT_LOW = "#24304a"
CITY_FAR = "#1a2336"
CITY_MID = "#131b2a"
CITY_NEAR = "#0b111c"
WINDOW_WARM = "#ffd98a"
WINDOW_COOL = "#8fe6f2"
NEON_RED = "#ff5a5a"
MOUNT_FAR = "#4d5d6f"
MOUNT_MID = "#35424f"
MOUNT_NEAR = "#252e38"
SNOW = "#d3dde6"
SNOW_SHADE = "#9aabbb"

# Interface
UI_ACCENT = "#5ff0ff"
UI_ACCENT_MID = "#2ab8d0"
UI_ACCENT_DARK = "#136878"
UI_PANEL = "#0c1520"
UI_PANEL_LIGHT = "#1a2a3a"
UI_PANEL_EDGE = "#2c4458"
UI_TEXT = "#e8f4f8"
UI_WARN = "#ffb040"
UI_DANGER = "#ff4a4a"
MEDAL_HI = "#fff3b0"
MEDAL = "#f2c230"
MEDAL_DARK = "#9a6a10"
SILVER_HI = "#ffffff"
SILVER = "#c8d2dc"
SILVER_DARK = "#6e7a88"


def rgb(colour):
    """(r, g, b) of a "#rrggbb" colour."""
    c = colour.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgba(colour, alpha=255):
    """(r, g, b, a) of a "#rrggbb" colour."""
    return rgb(colour) + (alpha,)


def mix(a, b, t):
    """The colour a fraction t of the way from a to b, as "#rrggbb"."""
    ca, cb = rgb(a), rgb(b)
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(ca, cb))
