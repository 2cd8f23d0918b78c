"""Boss theme: B minor, 150 BPM, aggressive: distorted guitars, orchestra hits, choir, saw lead over a
double-kick kit (48 bars, 77 s)."""
from compose import CHINA, CRASH, HAT, KICK, OPEN, RIDE, SNARE, TOM_HIGH, TOM_LOW, TOM_MID, Song, pitch

INTRO = "Bm Bm G F#"
A = "Bm G A F# Bm G C F#"
B = "Em Bm G F# Em Bm C F#"
BUILD = "G A Bm Bm G A F# F#"
CLIMAX = "Bm Bm G G A A F# F#"
OUTRO = "Bm G C F#"

MELODY_A = [
    "B4:.5 D5:.5 F#5:.5 B5:1 A5:.5 F#5:.5 D5:.5",
    "G5:1 F#5:.5 E5:.5 D5:1 B4:1",
    "C#5:.5 E5:.5 A5:.5 C#6:1 B5:.5 A5:.5 E5:.5",
    "A#5:2 F#5:2",
    "B5:.5 A5:.5 F#5:.5 D5:.5 B5:.5 C#6:.5 D6:1",
    "D6:1 B5:.5 G5:.5 D6:1 E6:1",
    "E6:1 C6:.5 G5:.5 E5:1 G5:1",
    "F#5:1 A#5:1 C#6:1 F#6:1",
]
MELODY_B = [
    "E5:2 G5:1 B5:1",
    "F#5:2 D5:2",
    "G5:1 A5:1 B5:1 D6:1",
    "C#6:3 A#5:1",
    "E6:2 D6:1 B5:1",
    "D6:2 F#5:2",
    "G5:1 C6:1 E6:1 G6:1",
    "F#6:4",
]

METAL = {KICK: "x.x.x.x.x.x.x.x.", SNARE: "....X.......X...", HAT: "x.x.x.x.x.x.x.x."}
BLAST = {KICK: "xxxxxxxxxxxxxxxx", SNARE: "....X.......X...", RIDE: "x.x.x.x.x.x.x.x.", CHINA: "x.......x......."}
HALF = {KICK: "x..x..x.....x...", SNARE: "........X.......", CRASH: "x.......x......."}
CHUG = [(0, .2, "0"), (.25, .2, "0"), (.5, .45, "0"), (1, .2, "0"), (1.25, .2, "0"), (1.5, .45, "5"),
        (2, .2, "0"), (2.25, .2, "0"), (2.5, .45, "0"), (3, .45, "8"), (3.5, .45, "5")]
RUN = [(t * 0.5, 0.45, "0") for t in range(8)]


def song():
    s = Song("Boss", 150, 48)
    lead = s.part("Lead", 81, volume=56, pan=72, reverb=50, chorus=30)
    brass = s.part("Brass", 61, volume=118, pan=56, reverb=60)
    guitar = s.part("Guitar", 30, volume=95, pan=36, reverb=30)
    guitar2 = s.part("Guitar2", 30, volume=93, pan=92, reverb=30)
    choir = s.part("Choir", 52, volume=89, pan=64, reverb=100)
    hits = s.part("Hits", 55, volume=90, pan=64, reverb=70)
    bass = s.part("Bass", 34, volume=100, pan=64, reverb=10)
    drums = s.part("Drums", 0, volume=111, reverb=30, drums=True)

    def chug(start, chords, velocity=94):
        guitar.bass(start, chords, CHUG, octave=2, velocity=velocity)
        guitar2.bass(start, chords, [(a, l, "5" if t == "0" else "8") for a, l, t in CHUG], octave=2,
                     velocity=velocity - 8)
        bass.bass(start, chords, RUN, octave=1, velocity=106)

    # intro (0-3): hits on the downbeats, the choir rising, a tom run
    hits.stabs(0, INTRO, "X.......x.x.....", low=pitch("B3"), count=3, velocity=100)
    choir.pad(0, INTRO, low=pitch("F#3"), count=3, velocity=80)
    bass.bass(0, INTRO, [(0, 3.9, "0")], octave=1, velocity=100)
    drums.grid(0, {CRASH: "x.......x.x.....", KICK: "x.......x.x....."}, bars=3)
    drums.grid(3, {TOM_HIGH: "x.x.x.x.........", TOM_MID: "........x.x.....", TOM_LOW: "............xxxx",
                   KICK: "x...x...x...x..."})

    for start, melody, kit in ((4, MELODY_A, METAL), (12, MELODY_B, METAL), (20, MELODY_A, BLAST)):
        chords = B if melody is MELODY_B else A
        part = brass if melody is MELODY_B else lead
        for i, text in enumerate(melody):
            part.line(start + i, text, 104)
        if start == 20:
            for i, text in enumerate(melody):
                brass.line(start + i, text, 84, transpose=-12)
        chug(start, chords)
        drums.grid(start, {**kit, CRASH: "x..............."})
        drums.grid(start + 1, kit, bars=6)
        drums.grid(start + 4, {CRASH: "x..............."})
        drums.grid(start + 7, {KICK: "x.x.x.x.x.x.x.x.", SNARE: "....X...XXXXXXXX"})
        hits.stabs(start, chords, "X...............", low=pitch("B3"), count=3, velocity=90)

    # build (28-35): half time, guitars hold, the lead arpeggiates upward, the kit winds up
    lead.arp(28, BUILD, [0, 1, 2, 3, 4, 3, 2, 1], rate=0.25, low=pitch("B4"), count=5, velocity=86)
    guitar.stabs(28, BUILD, "X...............", low=pitch("B2"), count=3, velocity=96)
    choir.pad(28, BUILD, low=pitch("B3"), count=3, velocity=74)
    bass.bass(28, BUILD, [(0, 3.9, "0")], octave=1, velocity=100)
    drums.grid(28, HALF, bars=4)
    drums.grid(32, {KICK: "x.x.x.x.x.x.x.x.", SNARE: "....X.......X...", HAT: "xxxxxxxxxxxxxxxx"}, bars=3)
    drums.grid(35, {KICK: "xxxxxxxxxxxxxxxx", SNARE: "x.x.x.x.xxxxXXXX"}, velocity=96)

    # climax (36-43): choir and brass carry the tune over the blast beat
    for i, text in enumerate(MELODY_A):
        brass.line(36 + i, text, 110)
        lead.line(36 + i, text, 92, transpose=12)
    choir.pad(36, CLIMAX, low=pitch("F#3"), count=4, velocity=86)
    chug(36, CLIMAX, 98)
    hits.stabs(36, CLIMAX, "X.......X.......", low=pitch("B3"), count=3, velocity=96)
    drums.grid(36, {**BLAST, CRASH: "x..............."})
    drums.grid(37, BLAST, bars=7)
    drums.grid(40, {CRASH: "x..............."})

    # outro (44-47): back down to the intro's hits
    lead.line(44, "B5:2 F#5:2 G5:2 D5:2 E5:2 C5:2 C#5:2 A#4:2", 96)
    chug(44, OUTRO, 90)
    hits.stabs(44, OUTRO, "X...............", low=pitch("B3"), count=3, velocity=96)
    drums.grid(44, METAL, bars=3)
    drums.grid(47, {KICK: "xxxxxxxxxxxxxxxx", TOM_HIGH: "x.x.x...........", TOM_MID: "......x.x.x.....",
                    TOM_LOW: "............x.x.", OPEN: "x..............."})
    return s
