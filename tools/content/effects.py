"""Effect files: explosions, smoke, sparks, muzzle flashes, shot looks and trails, hit marks, lights.

Explosions and flashes are built from several particle kinds: additive glows and sparks (white
art tinted by the particle colour), the blast strip and smoke puffs in their own colours, debris
on gravity, a light glow drawn into the light pass for night maps, and the sound.
"""
from common import EFFECT, PHASE_FX, PHASE_SHOT, SE, SPRITE, register
from efx import EffectFile, alpha, follow, frames, scale, tk, velocity

ORANGE = (255, 170, 90, 255)
YELLOW = (255, 230, 140, 255)
WHITE = (255, 255, 255, 255)
CYAN = (140, 230, 255, 255)
RED = (255, 110, 80, 255)


def _flash(e, name, size, end, tint=ORANGE, light=True):
    e.sprite(name, "Glow", end, color=tint, keys=scale((0, size * 0.5), (end, size)) + alpha((0, 255), (end, 0)))
    e.emit(name)
    if light:
        lit = name + "L"
        e.sprite(lit, "Glow", end + 6, color=tint, target="Light",
                 keys=scale((0, size * 1.6), (end + 6, size * 2.2)) + alpha((0, 255), (end + 6, 0)))
        e.emit(lit)


def _sparks(e, name, num, speed, end, tint=YELLOW, gravity=0.12, frame=(0, 0), spread=180):
    e.sprite(name, "Spark", end, color=tint, keys=alpha((0, 255), (end, 0)) + scale((0, 1.0), (end, 0.4)))
    e.emit(name, frame=frame, num=num, dir_type="FOLLOW",
           mover=velocity(Dir=(180, spread), Speed=(speed, speed * 0.5), Rot=(90, 0), Decel=0.9, Gravity=gravity))


def _smoke(e, name, num, end, size, frame=(0, 0), rise=0.8, index=0, tint=(190, 190, 190, 200), pos_range=(8, 8),
           interval=None):
    e.sprite(name, "Smoke", end, blend="ALPHA", color=tint, index=index, phase=PHASE_FX - 5,
             keys=scale((0, size * 0.5), (end, size * 1.3)) + alpha((0, 200), (end, 0)))
    e.emit(name, frame=frame, num=num, interval=interval,
           mover=velocity(PosRange=pos_range, Dir=(180, 40), Speed=(rise, rise * 0.6), Rot=(0, 180), RotSpeed=(0, 2),
                          Decel=0.97))


def _blast(e, name, end, s0, s1, frame=(0, 0), pos_range=None):
    e.sprite(name, "Blast", end, blend="ALPHA",
             keys=frames(end - 4, 8) + scale((0, s0), (end, s1)) + alpha((0, 255), (end - 6, 255), (end, 0)))
    e.emit(name, frame=frame,
           mover=velocity(PosRange=pos_range, Rot=(0, 180)) if pos_range else None)


def explosions():
    e = EffectFile(EFFECT("ExpSmall"), end=50)
    _flash(e, "Flash", 1.6, 10)
    _blast(e, "Blast", 26, 0.7, 1.2)
    _sparks(e, "Sparks", 8, 5.0, 18)
    _smoke(e, "Smoke", 2, 45, 1.0, frame=(6, 6))
    e.sound("Boom", SE("ExpSmall"), vol=0.8)
    e.emit("Boom")
    register(e.path, e.nodes())

    e = EffectFile(EFFECT("ExpLarge"), end=90)
    _flash(e, "Flash", 2.8, 14)
    _blast(e, "Blast", 30, 1.4, 2.2)
    _blast(e, "Blast2", 26, 0.8, 1.4, frame=(6, 14), pos_range=(26, 18))
    e.sprite("Ring", "Ring", 20, color=(255, 220, 180, 255), keys=scale((0, 0.4), (20, 3.0)) + alpha((0, 220), (20, 0)))
    e.emit("Ring")
    _sparks(e, "Sparks", 14, 7.0, 24)
    e.sprite("Debris", "Debris", 50, blend="ALPHA", index=1, keys=alpha((0, 255), (40, 255), (50, 0)))
    e.emit("Debris", num=6, mover=velocity(Dir=(180, 70), Speed=(6, 3), Rot=(0, 180), RotSpeed=(0, 18),
                                           Gravity=0.3, Decel=0.98))
    _smoke(e, "Smoke", 3, 70, 1.6, frame=(8, 8), index=1, pos_range=(20, 14))
    _smoke(e, "Smoke2", 2, 60, 1.3, frame=(16, 16), index=3, pos_range=(24, 14))
    e.sound("Boom", SE("ExpLarge"), vol=0.9)
    e.emit("Boom")
    register(e.path, e.nodes())

    e = EffectFile(EFFECT("ExpBoss"), end=220)
    e.child("Burst", EFFECT("ExpLarge"), 90)
    e.emit("Burst", frame=(0, 150), interval=12, mover=velocity(PosRange=(130, 70)))
    _flash(e, "Flash", 7.0, 40, tint=(255, 240, 210, 255))
    e.sprite("Ring", "Ring", 40, color=WHITE, keys=scale((0, 1.0), (40, 9.0)) + alpha((0, 255), (40, 0)))
    e.emit("Ring", frame=(150, 150))
    _sparks(e, "Sparks", 30, 10.0, 40, frame=(150, 150))
    e.sound("Boom", SE("ExpBoss"), vol=1.0)
    e.emit("Boom", frame=(140, 140))
    register(e.path, e.nodes())


def hits():
    e = EffectFile(EFFECT("HitSpark"), end=14)
    e.sprite("Star", "Star", 6, color=YELLOW, keys=scale((0, 0.3), (6, 0.7)) + alpha((0, 255), (6, 0)))
    e.emit("Star")
    _sparks(e, "Sparks", 4, 4.0, 12, spread=50)
    e.sound("Tick", SE("HitSmall"), vol=0.45)
    e.emit("Tick")
    register(e.path, e.nodes())

    e = EffectFile(EFFECT("HitBig"), end=24)
    e.sprite("Star", "Star", 10, color=ORANGE, keys=scale((0, 0.6), (10, 1.3)) + alpha((0, 255), (10, 0)))
    e.emit("Star")
    _sparks(e, "Sparks", 9, 6.0, 20, spread=70)
    e.sound("Clang", SE("HitMetal"), vol=0.7)
    e.emit("Clang")
    register(e.path, e.nodes())

    e = EffectFile(EFFECT("HitGuard"), end=18)
    e.sprite("Ring", "Ring", 12, color=CYAN, keys=scale((0, 0.2), (12, 0.7)) + alpha((0, 255), (12, 0)))
    e.emit("Ring")
    _sparks(e, "Sparks", 5, 5.0, 14, tint=CYAN, spread=60)
    e.sound("Ting", SE("Guard"), vol=0.6)
    e.emit("Ting")
    register(e.path, e.nodes())

    e = EffectFile(EFFECT("HitDirt"), end=30)
    _smoke(e, "Dust", 2, 26, 0.5, tint=(170, 150, 120, 200), rise=1.2)
    _sparks(e, "Grit", 3, 3.0, 14, tint=(230, 200, 150, 255), gravity=0.25, spread=50)
    e.sound("Tick", SE("HitSmall"), vol=0.3)
    e.emit("Tick")
    register(e.path, e.nodes())

    e = EffectFile(EFFECT("Scorch"), end=300)
    e.sprite("Mark", "Smoke", 300, blend="ALPHA", color=(40, 30, 25, 160), index=2, phase=5,
             keys=scale((0, 0.9), (300, 1.1)) + alpha((0, 160), (220, 160), (300, 0)))
    e.emit("Mark")
    register(e.path, e.nodes())

    # Thruster dust while a craft stands on the ground (the contact runs every grounded frame).
    e = EffectFile(EFFECT("Dust"), end=14)
    e.sprite("Puff", "Smoke", 14, blend="ALPHA", color=(180, 165, 140, 90), index=2, phase=PHASE_FX - 5,
             keys=scale((0, 0.25), (14, 0.6)) + alpha((0, 90), (14, 0)))
    e.emit("Puff", mover=velocity(PosRange=(14, 2), Dir=(180, 70), Speed=(1.0, 0.6), Decel=0.92))
    register(e.path, e.nodes())

    e = EffectFile(EFFECT("Splash"), end=40)
    e.sprite("Drop", "Bubble", 36, color=(200, 235, 255, 255), keys=alpha((0, 255), (36, 0)))
    e.emit("Drop", num=10, mover=velocity(Dir=(180, 35), Speed=(5, 2.5), Gravity=0.3, Decel=0.98))
    e.sound("Splash", SE("Splash"), vol=0.7)
    e.emit("Splash")
    register(e.path, e.nodes())


def lasting():
    # The smoke a wreck trails until it is deleted.
    e = EffectFile(EFFECT("Smoke"), end=0)
    _smoke(e, "Puff", 1, 50, 0.9, frame=(0, -1), rise=1.0, index=0, tint=(90, 90, 95, 190), interval=5)
    e.sprite("Ember", "Fire", 16, color=ORANGE, index=1, keys=scale((0, 0.4), (16, 0.2)) + alpha((0, 200), (16, 0)))
    e.emit("Ember", frame=(0, -1), interval=7, mover=velocity(PosRange=(6, 6), Dir=(180, 30), Speed=(1.5, 0.5)))
    register(e.path, e.nodes())

    # Napalm on the ground: flames while the burning attack lives.
    e = EffectFile(EFFECT("Flames"), end=0)
    for i in range(2):
        n = "Flame%d" % i
        e.sprite(n, "Fire", 28, color=(255, 150, 70, 255), index=i * 2,
                 keys=scale((0, 0.9), (28, 0.4)) + alpha((0, 0), (4, 230), (28, 0)))
        e.emit(n, frame=(i, -1), interval=3,
               mover=velocity(PosRange=(46, 6), Dir=(180, 12), Speed=(1.3, 0.5), Rot=(0, 20)))
    e.sprite("Glow", "Glow", 0, color=(255, 130, 60, 255), target="Light", keys=scale((0, 3.0),))
    e.emit("Glow", mover=follow())
    _smoke(e, "Smoke", 1, 50, 1.2, frame=(0, -1), rise=1.3, index=3, tint=(60, 55, 50, 170), pos_range=(40, 6),
           interval=9)
    e.sound("Whoosh", SE("Napalm"), vol=0.7)
    e.emit("Whoosh")
    register(e.path, e.nodes())

    # Light of the player's craft on night maps.
    e = EffectFile(EFFECT("Headlit"), end=0)
    e.sprite("Beam", "Glow", 0, color=(255, 245, 220, 255), target="Light", keys=scale((0, (5.0, 3.0)),))
    e.emit("Beam", mover=follow(Pos=(-40, 0)))
    e.sprite("Near", "Glow", 0, color=(200, 210, 255, 255), target="Light", keys=scale((0, 2.2),))
    e.emit("Near", mover=follow())
    register(e.path, e.nodes())

    # A lamp of the night city (carried by lamp-post grounds).
    e = EffectFile(EFFECT("Lamp"), end=0)
    e.sprite("Glow", "Glow", 0, color=(255, 210, 140, 255), target="Light", keys=scale((0, 4.0),))
    e.emit("Glow", mover=follow())
    register(e.path, e.nodes())

    # The ring a beacon of the training ground pulses with.
    e = EffectFile(EFFECT("Beacon"), end=0)
    e.sprite("Pulse", "Ring", 40, color=(120, 255, 180, 255), loop=True,
             keys=scale((0, 0.3), (40, 1.6)) + alpha((0, 255), (40, 0)))
    e.emit("Pulse", mover=follow())
    register(e.path, e.nodes())


# Shot looks: the sprite frame of the shot riding on the attack, the muzzle flash where it left,
# the sound of the shot, and for missiles a smoke trail.
SHOTS = {
    # name: (shot sprite, flash size or 0, sound, volume, trail, light)
    "FxVulcan": ("ShBullet", 0.7, "ShotVulc", 0.5, None, None),
    "FxCannon": ("ShCannon", 1.3, "ShotCann", 0.7, None, ORANGE),
    "FxPellet": ("ShPellet", 0.9, "ShotSprd", 0.5, None, None),
    "FxLaser": ("ShLaser", 0.6, "ShotLasr", 0.35, None, CYAN),
    "FxRail": ("ShRail", 1.6, "ShotRail", 0.8, "streak", CYAN),
    "FxMissil": ("ShMissil", 0.8, "Missile", 0.6, "smoke", ORANGE),
    "FxHoming": ("ShHoming", 0.8, "Missile", 0.5, "smoke", ORANGE),
    "FxRocket": ("ShRocket", 0.8, "Missile", 0.45, "smoke", ORANGE),
    "FxBomb": ("ShBomb", 0, "BombDrop", 0.6, None, None),
    "FxNapalm": ("ShNapalm", 0, "BombDrop", 0.6, None, None),
    "FxFlak": ("ShFlak", 0.9, "ShotFlak", 0.6, None, YELLOW),
    "FxEnBul": ("ShEnBul", 0.6, "ShotEnmy", 0.4, None, RED),
    "FxEnShel": ("ShEnShel", 1.1, "ShotCann", 0.45, None, RED),
    "FxEnMsl": ("ShEnMsl", 0.7, "Missile", 0.4, "smoke", ORANGE),
    "FxEnBomb": ("ShEnBomb", 0, "BombDrop", 0.45, None, None),
    "FxDrone": ("ShDrone", 0, "Missile", 0.3, "smoke", RED),
    "FxBsShel": ("ShBsShel", 1.6, "ShotCann", 0.7, None, RED),
}


def shots():
    for name, (sprite, flash, sound, vol, trail, light) in SHOTS.items():
        e = EffectFile(EFFECT(name), end=0)
        e.frame("Shot", SPRITE(sprite), 0, anime="Fly")
        e.emit("Shot", mover=follow())
        if flash:
            e.sprite("Muzzle", "Flash", 5, color=YELLOW if light is None else light, phase=PHASE_SHOT + 5,
                     keys=[tk("Rot", 0, "Fix", Rot=-90)] + scale((0, flash), (5, flash * 0.6)) + alpha((0, 255), (5, 0)))
            e.emit("Muzzle")
            e.sprite("MuzzleL", "Glow", 8, color=YELLOW, target="Light",
                     keys=scale((0, flash * 1.5),) + alpha((0, 255), (8, 0)))
            e.emit("MuzzleL")
        if light is not None:
            e.sprite("Lit", "Glow", 0, color=light, target="Light", keys=scale((0, 1.2),))
            e.emit("Lit", mover=follow())
        if trail == "smoke":
            e.sprite("Trail", "Smoke", 30, blend="ALPHA", color=(210, 210, 210, 160), index=2, phase=PHASE_SHOT - 5,
                     keys=scale((0, 0.15), (30, 0.5)) + alpha((0, 150), (30, 0)))
            e.emit("Trail", frame=(2, -1), interval=2, mover=velocity(Pos=(0, -10), PosRange=(2, 2), Rot=(0, 180)))
            e.sprite("Jet", "Soft", 6, color=ORANGE, keys=scale((0, 0.5), (6, 0.2)) + alpha((0, 255), (6, 0)))
            e.emit("Jet", frame=(0, -1), interval=1, mover=velocity(Pos=(0, -12)))
        elif trail == "streak":
            e.sprite("Trail", "Streak", 16, color=CYAN, keys=[tk("Rot", 0, "Fix", Rot=90)] +
                     scale((0, (2.0, 1.0)), (16, (2.0, 0.2))) + alpha((0, 220), (16, 0)))
            e.emit("Trail", frame=(1, -1), interval=1)
        e.sound("Sound", SE(sound), vol=vol)
        e.emit("Sound")
        register(e.path, e.nodes())


def build():
    explosions()
    hits()
    lasting()
    shots()
