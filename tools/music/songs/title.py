"""Title theme: D minor, 120 BPM, heroic brass over strings and a rock kit (40 bars, 80 s)."""
from compose import CRASH, HAT, KICK, OPEN, RIDE, SNARE, TOM_HIGH, TOM_LOW, TOM_MID, Song, pitch

INTRO = "Dm Bb C A"
A = "Dm Bb F C Dm Bb C A"
B = "Gm Dm Bb F Gm Dm C A"
OUTRO = "Bb C Dm Dm"

MELODY_A = [
    "A4:.75 D5:.25 D5:1 E5:.5 F5:.5 A5:1",
    "G5:1 F5:.5 G5:.5 D5:2",
    "C5:.75 F5:.25 F5:1 G5:.5 A5:.5 C6:1",
    "Bb5:1 A5:.5 G5:.5 E5:2",
    "A4:.75 D5:.25 D5:1 E5:.5 F5:.5 A5:1",
    "D6:1.5 C6:.5 Bb5:1 A5:.5 G5:.5",
    "E5:1 G5:1 C6:1 Bb5:1",
    "A5:1.5 G5:.5 F5:.5 E5:.5 C#5:1",
]
MELODY_A2 = MELODY_A[:4] + [
    "F5:.75 A5:.25 A5:1 G5:.5 F5:.5 E5:1",
    "D5:1.5 F5:.5 Bb5:2",
    "A5:1 G5:.5 A5:.5 C6:1 E5:1",
    "E5:1 C#5:1 A4:2",
]
MELODY_B = [
    "Bb4:2 D5:1 G5:1",
    "F5:3 E5:1",
    "D5:2 F5:1 Bb5:1",
    "A5:3 r:1",
    "G5:1 A5:1 Bb5:1 D6:1",
    "C6:2 A5:2",
    "G5:1 A5:1 Bb5:1 C6:1",
    "C#6:2 E6:2",
]
MELODY_OUTRO = ["D6:2 C6:1 Bb5:1", "A5:2 G5:2", "F5:1 E5:1 D5:2", "r:4"]

ROCK = {KICK: "x.......x.x.....", SNARE: "....X.......X...", HAT: "x.x.x.x.x.x.x.x."}
ROCK_FILL = {KICK: "x.......x.......", SNARE: "....X...X.XXXXXX", HAT: "x.x.x.x........."}
HALF = {KICK: "x...........x...", SNARE: "........X.......", RIDE: "x...x...x...x..."}


def song():
    s = Song("Title", 120, 40)
    brass = s.part("Brass", 61, volume=103, pan=70, reverb=60)
    horn = s.part("Horn", 60, volume=102, pan=50, reverb=70)
    strings = s.part("Strings", 48, volume=90, pan=58, reverb=80)
    violins = s.part("Violins", 49, volume=94, pan=76, reverb=80)
    bass = s.part("Bass", 33, volume=99, pan=64, reverb=20)
    timp = s.part("Timpani", 47, volume=118, pan=64, reverb=60)
    drums = s.part("Drums", 0, volume=127, reverb=40, drums=True)

    # intro (bars 0-3): strings swell, horn call, timpani, a tom fill into the theme
    strings.pad(0, INTRO, low=pitch("D3"), count=4, velocity=70)
    horn.line(0, "D4:1.5 A4:.5 D5:2 F5:1.5 D5:.5 Bb4:2 C5:1.5 E5:.5 G5:2 A4:2 C#5:2", 84)
    for bar, key in ((0, "D2"), (1, "Bb1"), (2, "C2"), (3, "A1")):
        timp.line(bar, "%s:1 r:2 %s:.5 %s:.5" % (key, key, key), 96)
    bass.bass(0, INTRO, [(0, 4, "0")], octave=1, velocity=90)
    drums.grid(0, {CRASH: "x...............", KICK: "x..............."}, velocity=100)
    drums.grid(3, {TOM_HIGH: "........xx......", TOM_MID: "..........xx....", TOM_LOW: "............xxxx",
                   KICK: "x...x..........."}, velocity=90)

    # A (bars 4-11) and A' (bars 12-19)
    for start, melody, vel in ((4, MELODY_A, 96), (12, MELODY_A2, 104)):
        for i, text in enumerate(melody):
            brass.line(start + i, text, vel)
        strings.pad(start, A, low=pitch("F3"), count=4, velocity=62)
        bass.bass(start, A, [(0, .45, "0"), (.5, .45, "0"), (1, .45, "8"), (1.5, .45, "0"), (2, .45, "0"),
                             (2.5, .45, "5"), (3, .45, "8"), (3.5, .45, "5")], velocity=100)
        drums.grid(start, ROCK, bars=7)
        drums.grid(start + 7, ROCK_FILL)
        drums.grid(start, {CRASH: "x..............."})
    for i, text in enumerate(MELODY_A2):  # the violins answer an octave up the second time
        violins.line(12 + i, text, 70, transpose=12)

    # B (bars 20-27): strings carry the tune, brass rests, the kit goes half time then builds
    for i, text in enumerate(MELODY_B):
        violins.line(20 + i, text, 92, legato=1.0)
        horn.line(20 + i, text, 66, transpose=-12, legato=1.0)
    strings.pad(20, B, low=pitch("D3"), count=4, velocity=70)
    bass.bass(20, B, [(0, 1.9, "0"), (2, 1.9, "5")], velocity=96)
    drums.grid(20, HALF, bars=6)
    drums.grid(20, {CRASH: "x..............."})
    drums.grid(26, ROCK)
    drums.grid(27, {KICK: "x...x...x...x...", SNARE: "x.x.x.x.xxxxXXXX"}, velocity=90)
    timp.line(27, "A1:1 A1:1 A1:.5 A1:.5 A1:.5 A1:.5", 100)

    # A'' (bars 28-35): everyone, the tune doubled
    for i, text in enumerate(MELODY_A):
        brass.line(28 + i, text, 110)
        violins.line(28 + i, text, 84, transpose=12)
    strings.pad(28, A, low=pitch("F3"), count=4, velocity=70)
    strings.stabs(28, A, "x.....x.....x...", low=pitch("D4"), count=3, velocity=70)
    bass.bass(28, A, [(0, .45, "0"), (.5, .45, "0"), (1, .45, "8"), (1.5, .45, "0"), (2, .45, "0"),
                      (2.5, .45, "5"), (3, .45, "8"), (3.5, .45, "5")], velocity=106)
    drums.grid(28, {**ROCK, OPEN: "..............x."}, bars=7)
    drums.grid(28, {CRASH: "x..............."})
    drums.grid(32, {CRASH: "x..............."})
    drums.grid(35, ROCK_FILL)

    # outro (bars 36-39): a cadence that settles, then the intro comes round again
    for i, text in enumerate(MELODY_OUTRO):
        brass.line(36 + i, text, 100)
    strings.pad(36, OUTRO, low=pitch("F3"), count=4, velocity=66)
    bass.bass(36, OUTRO, [(0, 3.9, "0")], velocity=96)
    timp.line(38, "D2:1 r:3", 100)
    drums.grid(36, HALF, bars=2)
    drums.grid(38, {CRASH: "x...............", KICK: "x..............."})
    return s
