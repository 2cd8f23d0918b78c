"""Names the menus share with the game's other data: the pieces the code asks for by a data name.

The pages set pictures by names that come from other files: a weapon's or an
item's "Icon", a weapon photo named by the weapon file's base name, the two
photos of a mission named by its mission code, and the four technologies.
These tables say which atlas sprite each of those names shows; a weapon or
mission added to the lists needs its line here (the data lint reports a name
that no sprite file of the screen that shows it holds).
"""

# Icons a weapon's or an item's "Icon" may name (Data/Texture/Icons.json).
WEAPON_ICONS = ("IcVulcan", "IcCannon", "IcSpread", "IcLaser", "IcRail", "IcMissil", "IcHoming", "IcRocket",
                "IcBomb", "IcNapalm", "IcFlak")
EQUIP_ICONS = ("IcArmor", "IcFuel", "IcBoost", "IcRadar", "IcRepair", "IcCool", "IcAmmo", "IcLock")
TECHNOLOGIES = ("Metal", "Mech", "Chem", "Elec")
TECH_NAMES = {"Metal": "METAL", "Mech": "MECH", "Chem": "CHEM", "Elec": "ELEC"}
# The colours the technology page gives each technology's icons (red, green, blue, alpha).
TECH_COLORS = {"Metal": (255, 180, 180, 255), "Mech": (255, 255, 180, 255), "Chem": (180, 255, 180, 255),
               "Elec": (180, 180, 255, 255)}
MAX_LEVEL = 5  # pips 1..5 on the technology page (Data/List/Technology.ndx "MaxLevel")

# Weapon photos by the weapon file's base name (Data/Weapon/<name>.ndx), from Data/Texture/Photos.json.
WEAPON_PHOTOS = {
    "Vulcan": "WpVulcan",
    "Cannon": "WpCannon",
    "Spread": "WpSpread",
    "Laser": "WpLaser",
    "Railgun": "WpRail",
    "Missile": "WpMissil",
    "Homing": "WpHoming",
    "Rocket": "WpRocket",
    "Bomb": "WpBomb",
    "Napalm": "WpNapalm",
    "Flak": "WpFlak",
}

# The two photos of each mission by its code (the base name of Data/Mission/<code>.ndx): cells 0 and 1.
MISSION_PHOTOS = {
    "Tutorial": ("PhTrain", "PhSky"),
    "M01": ("PhSky", "PhBomber"),
    "M02": ("PhDesert", "PhSky"),
    "M03": ("PhSea", "PhBomber"),
    "M04": ("PhCity", "PhSky"),
    "M05": ("PhBase", "PhDesert"),
    "M06": ("PhBomber", "PhDesert"),
    "M07": ("PhBoss", "PhBase"),
}

# Names of the player's HUD (the player file's "Indicate" and "Radar" sections name them).
HUD_FE_LAYER = "Main"
HUD_BODY_LAYER = "Body"
HUD_CAMERA_LAYER = "Camera"
HUD_RADAR_LAYER = "Radar"
HUD_LONG_OPEN = "LongOpen"
HUD_LONG_CLOSE = "LongClose"
HUD_RADAR_LAYOUT = "Display"
HUD_RADAR_SPIN = "Sweep"
HUD_RADAR_CURSOR = "Aim"
HUD_PHASE = 5000  # above the world's sprites; radar blips ("TargetPhase") go above this
PAUSE_PHASE = 6000
