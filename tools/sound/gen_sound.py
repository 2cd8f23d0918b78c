#!/usr/bin/python3
"""Synthesise the game's sound effects into Data/Se/ (16-bit mono WAVE, 44.1 kHz, peaks at -3 dBFS).

  /usr/bin/python3 tools/sound/gen_sound.py           render every effect and stamp it
  /usr/bin/python3 tools/sound/gen_sound.py --check   fail when an effect is missing or older than its recipe
  /usr/bin/python3 tools/sound/gen_sound.py --stats   print each effect's length, peak and loop seam

Each effect is one recipe below. Effects whose name ends in "Lp" are loops:
built periodic and started on a rising zero crossing. Render stamps are kept
in tools/sound/rendered.txt (see stamp.py). Needs python3-numpy.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

try:
    import numpy as np
except ImportError:  # a python without the Debian packages first on PATH: try the system one
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("gen_sound.py needs python3-numpy")

import stamp  # noqa: E402
from synth import (RATE, adsr, bandpass, bell, circular_band, db, decay, fade_edges, highpass, length,  # noqa: E402
                   lowpass, noise, normalise, place, saw, seconds, sine, square, sweep, to_zero_crossing, triangle,
                   wave_bytes)

ROOT = os.path.dirname(os.path.dirname(HERE))
OUT_DIR = "Data/Se"
STAMPS = os.path.join(HERE, "rendered.txt")
SOURCES = [os.path.join(HERE, "synth.py"), os.path.abspath(__file__)]


# --- weapons

def shot_vulcan():
    n = length(0.13)
    crack = bandpass(noise(n, 1), sweep(3200, 900, n), 1.2) * decay(n, 0.025) * 2.5
    tone = square(sweep(950, 280, n), n) * decay(n, 0.03) * 0.5
    return crack + tone


def shot_cannon():
    n = length(0.55)
    boom = sine(sweep(140, 42, n), n) * decay(n, 0.14)
    blast = lowpass(noise(n, 2), sweep(2400, 300, n)) * decay(n, 0.07) * 2.2
    click = highpass(noise(n, 3), 3000) * decay(n, 0.004)
    return boom + blast + click


def shot_spread():
    parts = []
    for i, (start, f) in enumerate(((0.0, 1500), (0.028, 1300), (0.056, 1650))):
        n = length(0.06)
        parts.append((start, square(sweep(f, f * 0.45, n), n, 3.0) * decay(n, 0.018)))
    return place(0.14, parts)


def shot_laser():
    n = length(0.34)
    f = sweep(2600, 260, n) * (1 + 0.02 * sine(38, n))
    body = saw(f, n, 8) * decay(n, 0.12)
    return lowpass(body, sweep(9000, 1500, n))


def shot_rail():
    n = length(0.7)
    crack = highpass(noise(n, 4), 2500) * decay(n, 0.006) * 1.5
    whine = sine(sweep(5200, 2400, n), n) * decay(n, 0.16) * 0.45
    ring = sine(sweep(900, 700, n), n) * decay(n, 0.25) * 0.35
    thump = sine(sweep(110, 45, n), n) * decay(n, 0.09)
    return crack + whine + ring + thump


def shot_flak():
    n = length(0.24)
    pop = bandpass(noise(n, 5), 520, 1.0) * decay(n, 0.04) * 3.0
    tone = triangle(sweep(260, 90, n), n) * decay(n, 0.06)
    return pop + tone


def shot_enemy():
    n = length(0.16)
    return triangle(sweep(720, 330, n), n) * decay(n, 0.05) + bandpass(noise(n, 6), 1800) * decay(n, 0.01)


def missile():
    n = length(0.85)
    ignite = highpass(noise(n, 7), 1500) * decay(n, 0.012) * 1.2
    whoosh = bandpass(noise(n, 8), sweep(300, 2600, n), 1.8) * adsr(n, 0.03, 0.25, 0.55, 0.35) * 3.0
    rumble = lowpass(noise(n, 9), 350) * adsr(n, 0.01, 0.2, 0.3, 0.3) * 1.6
    return ignite + whoosh + rumble


def beam_loop():
    n = length(1.0)  # one second: every partial a whole number of hertz
    t = seconds(1.0)
    hum = (np.sin(2 * np.pi * 110 * t) + 0.5 * np.sin(2 * np.pi * 220 * t) + 0.3 * np.sin(2 * np.pi * 330 * t))
    hum *= 1 + 0.25 * np.sin(2 * np.pi * 6 * t)
    shimmer = np.sin(2 * np.pi * 1760 * t + 0.8 * np.sin(2 * np.pi * 8 * t)) * (0.5 + 0.5 * np.sin(2 * np.pi * 4 * t))
    hiss = circular_band(n, 2500, 7000, 10)
    return hum * 0.55 + shimmer * 0.25 + hiss * 0.25


def bomb_drop():
    n = length(1.0)
    whistle = sine(sweep(2100, 650, n) * (1 + 0.01 * sine(7, n)), n)
    return whistle * adsr(n, 0.15, 1.0, 1.0, 0.25) * np.linspace(0.7, 1.0, n)


def napalm():
    n = length(0.95)
    roar = lowpass(noise(n, 11), sweep(3000, 600, n)) * adsr(n, 0.04, 0.3, 0.5, 0.4) * 2.0
    rng = np.random.default_rng(12)
    crackle = np.zeros(n)
    for pos in rng.integers(0, n - 400, 70):
        crackle[pos:pos + 300] += highpass(noise(300, int(pos)), 2000) * decay(300, 0.002) * rng.uniform(0.3, 1)
    return roar + crackle * np.linspace(1, 0.2, n)


# --- hits and explosions

def hit_metal():
    n = length(0.32)
    out = np.zeros(n)
    for ratio, level, time in ((1.0, 1.0, 0.09), (2.76, 0.6, 0.06), (5.4, 0.4, 0.04), (8.93, 0.25, 0.025)):
        out += level * sine(780 * ratio, n) * decay(n, time)
    return out + highpass(noise(n, 13), 3000) * decay(n, 0.004) * 1.5


def hit_small():
    n = length(0.15)
    return lowpass(noise(n, 14), 1400) * decay(n, 0.03) * 2.0 + sine(sweep(190, 85, n), n) * decay(n, 0.04)


def guard():
    n = length(0.42)
    ping = sine(sweep(3100, 2300, n) + 120 * sine(45, n), n) * decay(n, 0.12)
    return ping * 0.8 + highpass(noise(n, 15), 4000) * decay(n, 0.003)


def damage():
    n = length(0.36)
    crunch = lowpass(noise(n, 16), 2500) * decay(n, 0.08) * 2.0
    buzz = square(sweep(160, 90, n), n, 6.0) * decay(n, 0.1) * 0.6
    x = np.tanh((crunch + buzz) * 2.5)
    return np.round(x * 24) / 24  # a little crushing


def _explosion(total, seed, body, rumble_time, crack=1.0, low=90):
    n = length(total)
    burst = lowpass(noise(n, seed), sweep(5000, 220, n)) * decay(n, body) * 2.2
    rumble = lowpass(noise(n, seed + 1), 260) * decay(n, rumble_time) * 3.0
    thump = sine(sweep(low, low * 0.4, n), n) * decay(n, body * 0.8)
    snap = highpass(noise(n, seed + 2), 2500) * decay(n, 0.006) * crack
    return burst + rumble + thump + snap


def exp_small():
    return _explosion(0.75, 20, 0.09, 0.18, 0.8, 110)


def exp_large():
    base = _explosion(1.9, 30, 0.2, 0.6, 1.2, 70)
    rng = np.random.default_rng(33)
    debris = np.zeros(len(base))
    for pos in rng.integers(length(0.2), len(base) - 2000, 28):
        m = 1500
        debris[pos:pos + m] += bandpass(noise(m, int(pos)), rng.uniform(800, 3000), 2.0) * decay(m, 0.01) * 0.8
    return base + debris * np.linspace(1.0, 0.3, len(base))


def exp_boss():
    parts = [(0.0, _explosion(1.6, 40, 0.2, 0.5, 1.0, 70)),
             (0.35, _explosion(1.6, 43, 0.18, 0.5, 0.8, 60) * 0.9),
             (0.8, _explosion(2.4, 46, 0.3, 0.9, 1.2, 50) * 1.2)]
    return place(3.2, parts)


def splash():
    n = length(0.8)
    body = bandpass(noise(n, 50), sweep(2500, 700, n), 0.9) * adsr(n, 0.005, 0.12, 0.25, 0.45) * 2.5
    rng = np.random.default_rng(51)
    bubbles = np.zeros(n)
    for pos in rng.integers(length(0.08), n - 3000, 14):
        m = int(rng.integers(1200, 2600))
        f0 = rng.uniform(500, 1300)
        bubbles[pos:pos + m] += sine(sweep(f0, f0 * 1.9, m), m) * decay(m, 0.015) * 0.35
    return body + bubbles


# --- craft

def engine_loop():
    n = length(2.0)  # two seconds: partials on half-hertz steps
    t = seconds(2.0)
    hum = np.zeros(n)
    for k, level in ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (6, 0.1)):
        hum += level * np.sin(2 * np.pi * 55.5 * k * t + k)
    hum *= 1 + 0.15 * np.sin(2 * np.pi * 3 * t)
    jet = circular_band(n, 120, 1200, 60, tilt=-0.6)
    whine = np.sin(2 * np.pi * 1380 * t) * (0.6 + 0.4 * np.sin(2 * np.pi * 0.5 * t))
    return hum * 0.4 + jet * 0.55 + whine * 0.06


def boost_loop():
    n = length(1.0)
    t = seconds(1.0)
    roar = circular_band(n, 250, 3500, 61, tilt=-0.3)
    low = np.sin(2 * np.pi * 82 * t) * (1 + 0.3 * np.sin(2 * np.pi * 5 * t))
    return roar * 0.8 + low * 0.35


def landing():
    n = length(0.65)
    thump = sine(sweep(75, 38, n), n) * decay(n, 0.12)
    clank = np.zeros(n)
    for ratio, level in ((1.0, 1.0), (2.4, 0.5), (4.1, 0.3)):
        clank += level * sine(310 * ratio, n) * decay(n, 0.05)
    hiss = highpass(noise(n, 70), 3500) * adsr(n, 0.05, 0.2, 0.2, 0.25) * 0.5
    return thump + clank * 0.5 + place(0.65, [(0.08, hiss[:length(0.57)])])


# --- warnings and lock-on

def warning():
    parts = []
    for i in range(3):
        n = length(0.16)
        parts.append((i * 0.36, square(880, n, 3.0) * adsr(n, 0.005, 0.1, 0.8, 0.03)))
        parts.append((i * 0.36 + 0.18, square(660, n, 3.0) * adsr(n, 0.005, 0.1, 0.8, 0.03)))
    return place(1.1, parts)


def alarm_loop():
    n = length(1.0)
    t = seconds(1.0)
    # a siren whose pitch swings 650..1150 Hz once a second: 900 whole cycles per loop
    phase = 2 * np.pi * (900 * t - 250 / (2 * np.pi) * np.cos(2 * np.pi * t))
    tone = np.tanh(2.5 * np.sin(phase))
    return tone


def lock_on():
    n = length(0.07)
    return sine(1760, n) * adsr(n, 0.002, 0.03, 0.6, 0.02) + 0.3 * sine(3520, n) * decay(n, 0.02)


def lock_ok():
    parts = []
    for i, f in enumerate((2093, 2637)):
        n = length(0.09)
        parts.append((i * 0.1, (sine(f, n) + 0.25 * square(f, n)) * adsr(n, 0.002, 0.05, 0.5, 0.03)))
    return place(0.24, parts)


# --- menus and jingles

def menu_move():
    n = length(0.05)
    return sine(1250, n) * decay(n, 0.012) + 0.4 * triangle(2500, n) * decay(n, 0.006)


def menu_decide():
    return place(0.32, [(0.0, bell(988, length(0.25), 1.5, 0.12)), (0.06, bell(1480, length(0.26), 1.5, 0.14))])


def menu_cancel():
    return place(0.26, [(0.0, bell(740, length(0.2), 1.0, 0.09)), (0.07, bell(494, length(0.19), 1.0, 0.1))])


def menu_error():
    parts = []
    for i in range(2):
        n = length(0.08)
        parts.append((i * 0.1, square(150, n, 5.0) * adsr(n, 0.003, 0.05, 0.7, 0.02)))
    return lowpass(place(0.2, parts), 2500)


def medal():
    notes = [(0.0, 1047), (0.09, 1319), (0.18, 1568), (0.27, 2093)]
    parts = [(s, bell(f, length(0.8), 2.2, 0.35)) for s, f in notes]
    parts.append((0.27, bell(1568, length(0.9), 1.0, 0.5) * 0.6))
    sparkle = highpass(noise(length(0.6), 80), 6000) * decay(length(0.6), 0.15) * 0.15
    parts.append((0.27, sparkle))
    return place(1.25, parts)


def upgrade():
    notes = [(0.0, 523), (0.08, 659), (0.16, 784), (0.24, 1047), (0.32, 1319)]
    parts = [(s, bell(f, length(0.6), 1.8, 0.25)) for s, f in notes]
    for f in (1047, 1319, 1568):
        parts.append((0.42, bell(f, length(1.1), 1.2, 0.45) * 0.55))
    n = length(0.5)
    parts.append((0.0, sine(sweep(400, 1600, n), n) * adsr(n, 0.05, 0.3, 0.3, 0.2) * 0.2))
    return place(1.55, parts)


def type_blip():
    n = length(0.03)
    return square(1900, n, 2.0) * decay(n, 0.008)


RECIPES = [
    ("ShotVulc", shot_vulcan, "vulcan shot"),
    ("ShotCann", shot_cannon, "cannon shot"),
    ("ShotSprd", shot_spread, "spread shot"),
    ("ShotLasr", shot_laser, "laser shot"),
    ("ShotRail", shot_rail, "rail gun shot"),
    ("ShotFlak", shot_flak, "flak shot"),
    ("ShotEnmy", shot_enemy, "enemy shot"),
    ("Missile", missile, "missile launch"),
    ("BeamLp", beam_loop, "beam, loop"),
    ("BombDrop", bomb_drop, "bomb release and fall"),
    ("Napalm", napalm, "napalm burst"),
    ("HitMetal", hit_metal, "hit on metal"),
    ("HitSmall", hit_small, "small hit"),
    ("Guard", guard, "shot turned away (guard, reject)"),
    ("Damage", damage, "the player's craft takes damage"),
    ("ExpSmall", exp_small, "small explosion"),
    ("ExpLarge", exp_large, "large explosion"),
    ("ExpBoss", exp_boss, "the boss blowing up"),
    ("Splash", splash, "splash into water"),
    ("EngineLp", engine_loop, "engine, loop"),
    ("BoostLp", boost_loop, "afterburner, loop"),
    ("Landing", landing, "touch-down"),
    ("Warning", warning, "warning alarm (three two-tone beeps)"),
    ("AlarmLp", alarm_loop, "siren, loop"),
    ("LockOn", lock_on, "lock-on beep (a target enters the sight)"),
    ("LockOK", lock_ok, "target locked"),
    ("MenuMove", menu_move, "menu cursor move"),
    ("MenuDecide", menu_decide, "menu decide"),
    ("MenuCancel", menu_cancel, "menu cancel"),
    ("MenuError", menu_error, "menu refusal"),
    ("Medal", medal, "medal jingle"),
    ("Upgrade", upgrade, "upgrade jingle"),
    ("Type", type_blip, "text typing blip"),
]


# saturation before levelling: thickens the sounds whose first transient would otherwise set the level
DRIVE = {"ExpSmall": 2.0, "ExpLarge": 2.5, "ExpBoss": 2.5, "ShotCann": 1.5, "ShotVulc": 1.5, "HitSmall": 1.5,
         "Napalm": 1.5, "Splash": 1.2}
LOUDEST = -9.0  # dBFS: the loudest tenth of a second of any effect is held down to this


def loudest(x, window=RATE // 10):
    if len(x) <= window:
        return db(np.sqrt(np.mean(x * x)))
    c = np.cumsum(np.concatenate([[0.0], x * x]))
    return db(np.sqrt(np.max(c[window:] - c[:-window]) / window))


def render(name, fn):
    x = fn()
    drive = DRIVE.get(name)
    if drive:
        x = np.tanh(drive * x / np.max(np.abs(x))) / np.tanh(drive)
    if name.endswith("Lp"):
        x = to_zero_crossing(x)
    else:
        x = fade_edges(x)
    x = normalise(x)
    level = loudest(x)
    if level > LOUDEST:
        x = x * 10 ** ((LOUDEST - level) / 20.0)
    return x


def _out_name(name):
    return "%s/%s.wav" % (OUT_DIR, name)


def _source_digest(name):
    return stamp.digest_files(SOURCES, name.encode("utf-8"))


def _stats(name, data):
    pcm = np.frombuffer(data[44:], "<i2").astype(np.float64) / 32768.0
    peak = np.max(np.abs(pcm))
    if name.endswith("Lp"):
        # across the seam the wave should bend no more than it does anywhere inside
        bend = abs(pcm[0] - 2 * pcm[-1] + pcm[-2])
        inside = np.max(np.abs(pcm[2:] - 2 * pcm[1:-1] + pcm[:-2]))
        seam = "first %+.4f last %+.4f seam bend %.4f (inside up to %.4f)" % (pcm[0], pcm[-1], bend, inside)
    else:
        seam = "first %+.4f last %+.4f" % (pcm[0], pcm[-1])
    return "%-11s %5.2f s  peak %6.2f dBFS  loudest %6.1f dB  %s" % (name, len(pcm) / RATE, db(peak),
                                                                  loudest(pcm), seam)


def main():
    args = sys.argv[1:]
    names = [n for n, _, _ in RECIPES]
    keys = {}
    for n in names:
        key = n[:8].lower()
        if key in keys:
            sys.exit("effects %s and %s share the key %r" % (keys[key], n, key))
        keys[key] = n
    expected = {_out_name(n): _source_digest(n) for n in names}
    if "--check" in args:
        problems = stamp.check(ROOT, STAMPS, expected)
        if problems:
            sys.exit("sound effects are stale (run tools/sound/gen_sound.py):\n  " + "\n  ".join(problems))
        return
    if "--stats" in args:
        for n in names:
            with open(os.path.join(ROOT, _out_name(n)), "rb") as f:
                print(_stats(n, f.read()))
        return
    os.makedirs(os.path.join(ROOT, OUT_DIR), exist_ok=True)
    stamps = {}
    for name, fn, _ in RECIPES:
        data = wave_bytes(render(name, fn))
        with open(os.path.join(ROOT, _out_name(name)), "wb") as f:
            f.write(data)
        stamps[_out_name(name)] = (stamp.digest_bytes(data), expected[_out_name(name)])
        print(_stats(name, data))
    stamp.write(STAMPS, stamps, "written by tools/sound/gen_sound.py")


if __name__ == "__main__":
    main()
