"""Mission theme 3: A major, 128 BPM, bright and adventurous: trumpet and horns over marching strings
(40 bars, 75 s)."""
from compose import CRASH, HAT, KICK, OPEN, RIDE, SNARE, TOM_HIGH, TOM_LOW, TOM_MID, Song, pitch

INTRO = "D E A A"
A = "A E F#m D A E D E"
B = "D E C#m F#m D E A E"
BRIDGE = "F#m D A E F#m D E E"
OUTRO = "D E A E"

MELODY_A = [
    "E5:.5 A5:.5 B5:.5 C#6:1.5 B5:.5 A5:.5",
    "B5:1.5 G#5:.5 E5:2",
    "A5:.5 B5:.5 C#6:.5 E6:1.5 D6:.5 C#6:.5",
    "D6:1 C#6:1 B5:1 A5:1",
    "E5:.5 A5:.5 B5:.5 C#6:1.5 B5:.5 A5:.5",
    "B5:1 E6:2 D6:.5 C#6:.5",
    "B5:1 A5:1 F#5:1 A5:1",
    "B5:3 r:1",
]
MELODY_B = [
    "F#5:1 A5:1 D6:2",
    "E6:1.5 D6:.5 B5:2",
    "C#6:1 E6:1 G#5:2",
    "A5:1.5 B5:.5 C#6:2",
    "D6:1 C#6:1 B5:1 A5:1",
    "G#5:1 A5:1 B5:1 E6:1",
    "C#6:2 A5:2",
    "B5:2 G#5:2",
]
MELODY_BRIDGE = [
    "C#5:2 F#5:2",
    "A5:2 F#5:1 D5:1",
    "E5:2 A5:2",
    "G#5:3 B4:1",
    "C#5:1 E5:1 F#5:1 A5:1",
    "D6:2 A5:2",
    "B5:2 E6:2",
    "G#5:2 B5:2",
]

MARCH = {KICK: "x.......x.......", SNARE: "....X..o....X.o.", HAT: "x.x.x.x.x.x.x.x."}
GALLOP = {KICK: "x..x..x.x..x..x.", SNARE: "....X.......X...", RIDE: "x.x.x.x.x.x.x.x."}
GALLOP_BASS = [(0, .7, "0"), (.75, .2, "0"), (1, .45, "0"), (1.5, .45, "5"), (2, .7, "8"), (2.75, .2, "5"),
               (3, .45, "0"), (3.5, .45, "5")]


def song():
    s = Song("Mission3", 128, 40)
    trumpet = s.part("Trumpet", 56, volume=127, pan=70, reverb=60)
    horns = s.part("Horns", 60, volume=103, pan=50, reverb=70)
    strings = s.part("Strings", 48, volume=94, pan=58, reverb=70)
    bass = s.part("Bass", 33, volume=102, pan=64, reverb=20)
    timp = s.part("Timpani", 47, volume=124, pan=64, reverb=60)
    drums = s.part("Drums", 0, volume=125, reverb=40, drums=True)

    # intro (0-3): a snare roll under rising strings
    strings.stabs(0, INTRO, "X.....x.....x...", low=pitch("E3"), count=4, velocity=84)
    horns.line(0, "A4:2 B4:2 C#5:3 E5:1 A5:4", 84)
    bass.bass(0, INTRO, [(0, 1.9, "0"), (2, 1.9, "5")], velocity=96)
    drums.roll(2, 0, 8, SNARE, 40, 100)
    drums.grid(0, {CRASH: "x...............", KICK: "x..............."})
    timp.line(3, "E2:1 E2:1 E2:.5 E2:.5 A1:1", 100)

    def section(start, chords, melody, melody_part, velocity, kit):
        for i, text in enumerate(melody):
            melody_part.line(start + i, text, velocity)
        strings.stabs(start, chords, "x.x.x.x.x.x.x.x.", low=pitch("E4"), count=3, velocity=70)
        strings.pad(start, chords, low=pitch("A2"), count=2, velocity=60)
        bass.bass(start, chords, GALLOP_BASS, velocity=100)
        drums.grid(start, {**kit, CRASH: "x..............."})
        drums.grid(start + 1, kit, bars=6)
        drums.grid(start + 7, {KICK: "x.......x.......", SNARE: "....X...x.xxXXXX"})

    section(4, A, MELODY_A, trumpet, 100, MARCH)
    section(12, B, MELODY_B, trumpet, 104, GALLOP)
    for i, text in enumerate(MELODY_B):  # horns double an octave below
        horns.line(12 + i, text, 66, transpose=-12)
    section(20, A, MELODY_A, trumpet, 108, GALLOP)
    for i, text in enumerate(MELODY_A):
        horns.line(20 + i, text, 74, transpose=-12)
    # bridge (28-35): the horns sing, the trumpet rests, the kit thins to the march
    for i, text in enumerate(MELODY_BRIDGE):
        horns.line(28 + i, text, 96, legato=1.0)
    strings.pad(28, BRIDGE, low=pitch("C#4"), count=4, velocity=72)
    bass.bass(28, BRIDGE, [(0, 1.9, "0"), (2, 1.9, "5")], velocity=96)
    drums.grid(28, MARCH, bars=7)
    drums.grid(35, {KICK: "x...x...x...x...", SNARE: "xxxxxxxxXXXXXXXX"}, velocity=84)
    # outro (36-39): a cadence that turns back to the intro
    trumpet.line(36, "F#5:1 A5:1 D6:2 E6:1.5 D6:.5 B5:2 C#6:4 B5:2 G#5:2", 104)
    strings.stabs(36, OUTRO, "X.....x.....x...", low=pitch("E3"), count=4, velocity=86)
    bass.bass(36, OUTRO, GALLOP_BASS, velocity=100)
    timp.line(38, "A1:1 r:3 E2:1 E2:1 E2:1 E2:1", 96)
    drums.grid(36, {**GALLOP, CRASH: "x..............."}, bars=3)
    drums.grid(39, {TOM_HIGH: "x.x.............", TOM_MID: "....x.x.........", TOM_LOW: "........x.x.x.x.",
                    KICK: "x...x...x...x..."})
    return s
