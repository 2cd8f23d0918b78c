"""Mission theme 1: E minor, 140 BPM, driving rock: guitars, saw lead, picked bass (48 bars, 82 s)."""
from compose import CRASH, HAT, KICK, OPEN, RIDE, SNARE, TOM_HIGH, TOM_LOW, TOM_MID, Song, pitch

INTRO = "E5 E5 C5 D5"
A = "Em C D Em Em C D B"
B = "C D Em Em C D B B"
BRIDGE = "Am Am C C D D B B"
OUTRO = "C D B B"

MELODY_A = [
    "E5:.5 G5:.5 A5:.5 B5:1 A5:.5 G5:.5 E5:.5",
    "G5:.5 A5:.5 G5:.5 E5:1.5 D5:1",
    "D5:.5 E5:.5 F#5:.5 A5:1 F#5:.5 D5:1",
    "E5:3 r:1",
    "E5:.5 G5:.5 A5:.5 B5:1 D6:.5 B5:.5 A5:.5",
    "G5:1 A5:.5 B5:.5 C6:1 B5:1",
    "A5:.5 B5:.5 A5:.5 F#5:1 D5:.5 E5:.5 F#5:.5",
    "D#5:2 F#5:1 B4:1",
]
MELODY_A2 = MELODY_A[:7] + ["B5:2 A5:1 F#5:1"]
MELODY_B = [
    "E6:1.5 D6:.5 C6:1 B5:1",
    "A5:1.5 B5:.5 D6:2",
    "B5:1.5 A5:.5 G5:1 E5:1",
    "G5:1 A5:1 B5:2",
    "E6:1.5 D6:.5 C6:1 E6:1",
    "F#6:1.5 E6:.5 D6:2",
    "D#6:1 B5:1 F#5:1 B5:1",
    "D#6:4",
]
MELODY_BRIDGE = ["r:4", "r:4", "r:4", "r:4", "A5:1 B5:1 C6:1 D6:1", "E6:2 D6:2", "D#6:1 E6:1 F#6:1 A6:1",
                 "B6:3 r:1"]

ROCK = {KICK: "x.....x.x.......", SNARE: "....X.......X...", HAT: "x.x.x.x.x.x.x.x."}
DRIVE = {KICK: "x.x...x.x.x...x.", SNARE: "....X.......X...", RIDE: "x.x.x.x.x.x.x.x."}
FILL = {KICK: "x.......x.......", SNARE: "....X...XXXX....", TOM_HIGH: "............xx..",
        TOM_LOW: "..............xx"}
CHUG = [(t * 0.5, 0.4, "0") for t in range(8)]
PUSH = [(0, .4, "0"), (.5, .4, "0"), (1, .4, "8"), (1.5, .4, "0"), (2, .4, "0"), (2.5, .4, "0"), (3, .4, "5"),
        (3.5, .4, "8")]


def song():
    s = Song("Mission1", 140, 48)
    lead = s.part("Lead", 81, volume=52, pan=70, reverb=50, chorus=30)
    guitar = s.part("Guitar", 29, volume=96, pan=40, reverb=30)
    guitar2 = s.part("Guitar2", 29, volume=103, pan=90, reverb=30)
    bass = s.part("Bass", 34, volume=106, pan=64, reverb=10)
    pad = s.part("Pad", 50, volume=45, pan=64, reverb=80)
    drums = s.part("Drums", 0, volume=127, reverb=30, drums=True)

    # intro (0-3): power chords ring, the kit counts in
    guitar.stabs(0, INTRO, "X.........x.x...", low=pitch("E3"), count=3, velocity=96)
    guitar2.stabs(0, INTRO, "X.........x.x...", low=pitch("B3"), count=3, velocity=90)
    bass.bass(0, INTRO, [(0, 2.4, "0"), (2.5, .4, "0"), (3, .9, "0")], velocity=100)
    drums.grid(0, {CRASH: "x...............", KICK: "x.........x.x..."}, bars=3)
    drums.grid(3, {KICK: "x.........x.x...", SNARE: "....x...x.x.xxxx", CRASH: "x..............."})

    def verse(start, melody, chords=A):
        for i, text in enumerate(melody):
            lead.line(start + i, text, 98)
        guitar.bass(start, chords, CHUG, octave=2, velocity=92)
        guitar.bass(start, chords, [(t * 0.5, 0.4, "5") for t in range(8)], octave=2, velocity=86)
        guitar2.stabs(start, chords, "x.....x.....x...", low=pitch("E4"), count=3, velocity=70)
        bass.bass(start, chords, PUSH, velocity=104)
        drums.grid(start, ROCK, bars=7)
        drums.grid(start + 7, FILL)
        drums.grid(start, {CRASH: "x..............."})

    verse(4, MELODY_A)
    verse(12, MELODY_A2)
    # chorus (20-27): the lead goes high, the ride drives
    for i, text in enumerate(MELODY_B):
        lead.line(20 + i, text, 104)
    guitar.stabs(20, B, "X.x.x.x.X.x.x.x.", low=pitch("E3"), count=3, velocity=90)
    guitar2.stabs(20, B, "X.x.x.x.X.x.x.x.", low=pitch("B3"), count=3, velocity=84)
    pad.pad(20, B, low=pitch("G3"), count=4, velocity=60)
    bass.bass(20, B, PUSH, velocity=106)
    drums.grid(20, {**DRIVE, CRASH: "x..............."}, bars=1)
    drums.grid(21, DRIVE, bars=6)
    drums.grid(24, {CRASH: "x..............."})
    drums.grid(27, FILL)
    # bridge (28-35): half time, arpeggios, the lead climbs back
    for i, text in enumerate(MELODY_BRIDGE):
        lead.line(28 + i, text, 100)
    guitar2.arp(28, BRIDGE, [0, 1, 2, 3, 2, 1], rate=0.25, low=pitch("E4"), count=4, velocity=74)
    pad.pad(28, BRIDGE, low=pitch("E3"), count=4, velocity=66)
    bass.bass(28, BRIDGE, [(0, 1.9, "0"), (2, 1.9, "5")], velocity=100)
    drums.grid(28, {KICK: "x.........x.....", SNARE: "........X.......", HAT: "x.x.x.x.x.x.x.x."}, bars=4)
    drums.grid(32, {KICK: "x.....x.x.x.....", SNARE: "....X.......X...", HAT: "xxxxxxxxxxxxxxxx"}, bars=3)
    drums.grid(35, {KICK: "x.x.x.x.x.x.x.x.", SNARE: "xxxxxxxxXXXXXXXX"}, velocity=86)
    # chorus again (36-43), then the turn back to the intro (44-47)
    for i, text in enumerate(MELODY_B):
        lead.line(36 + i, text, 108)
    guitar.stabs(36, B, "X.x.x.x.X.x.x.x.", low=pitch("E3"), count=3, velocity=94)
    guitar2.stabs(36, B, "X.x.x.x.X.x.x.x.", low=pitch("B3"), count=3, velocity=88)
    pad.pad(36, B, low=pitch("G3"), count=4, velocity=64)
    bass.bass(36, B, PUSH, velocity=108)
    drums.grid(36, {**DRIVE, CRASH: "x..............."})
    drums.grid(37, DRIVE, bars=7)
    drums.grid(40, {CRASH: "x..............."})
    lead.line(44, "C6:1 B5:1 G5:1 E5:1 D6:1 C6:1 A5:1 F#5:1 D#5:2 F#5:2 B5:4", 100)
    guitar.stabs(44, OUTRO, "X.....x.X.....x.", low=pitch("E3"), count=3, velocity=92)
    bass.bass(44, OUTRO, CHUG, velocity=104)
    drums.grid(44, ROCK, bars=3)
    drums.grid(47, {KICK: "x...x...x...x...", TOM_HIGH: "x.x.............", TOM_MID: "....x.x.........",
                    TOM_LOW: "........x.x.x.x.", OPEN: "x..............."})
    return s
