"""Ending theme: C major, 90 BPM, warm and looking back: piano, strings, flute, acoustic bass, brushed kit
(36 bars, 96 s)."""
from compose import CRASH, KICK, RIDE, RIM, SNARE, Song, pitch

INTRO = "Fmaj7 G C C"
A = "C G/B Am F C G F G"
B = "Am Em F C Dm G C C"

MELODY_A = [
    "G5:1.5 E5:.5 C6:2",
    "B5:1 A5:.5 G5:.5 D5:2",
    "E5:1 A5:1 C6:1 B5:1",
    "A5:3 r:1",
    "G5:1.5 E5:.5 C6:1 D6:1",
    "B5:1.5 G5:.5 D6:2",
    "C6:1 A5:1 F5:1 A5:1",
    "G5:3 r:1",
]
MELODY_A2 = MELODY_A[:7] + ["G5:2 F5:1 D5:1"]
MELODY_B = [
    "C6:2 B5:1 A5:1",
    "G5:2 E5:2",
    "F5:1 A5:1 C6:1 E6:1",
    "D6:2 C6:2",
    "D6:1.5 C6:.5 A5:2",
    "B5:1 C6:1 D6:2",
    "E6:2 D6:1 C6:1",
    "C6:3 r:1",
]

SOFT = {KICK: "x.........x.....", RIM: "....x.......x...", RIDE: "x..x..x.x..x..x."}


def song():
    s = Song("Ending", 90, 36)
    flute = s.part("Flute", 73, volume=83, pan=70, reverb=80)
    piano = s.part("Piano", 0, volume=117, pan=54, reverb=60)
    strings = s.part("Strings", 49, volume=70, pan=64, reverb=90)
    violin = s.part("Violin", 40, volume=90, pan=80, reverb=80)
    bass = s.part("Bass", 32, volume=101, pan=64, reverb=30)
    drums = s.part("Drums", 0, volume=127, reverb=50, drums=True)

    # intro (0-3): piano alone
    piano.arp(0, INTRO, [0, 1, 2, 3, 2, 1, 2, 3], rate=0.5, low=pitch("C4"), count=4, velocity=70)
    piano.pad(0, INTRO, low=pitch("C3"), count=1, velocity=64)

    def section(start, chords, melody, with_drums, violin_too=False):
        piano.arp(start, chords, [0, 1, 2, 3, 2, 1, 2, 3], rate=0.5, low=pitch("C4"), count=4, velocity=66)
        strings.pad(start, chords, low=pitch("E3"), count=4, velocity=58)
        bass.bass(start, chords, [(0, 1.4, "0"), (1.5, .45, "5"), (2, 1.9, "8")], velocity=88)
        for i, text in enumerate(melody):
            flute.line(start + i, text, 92)
            if violin_too:
                violin.line(start + i, text, 70, transpose=-12, legato=1.0)
        if with_drums:
            drums.grid(start, SOFT, bars=8, velocity=70)

    section(4, A, MELODY_A, False)
    section(12, A, MELODY_A2, True)
    section(20, B, MELODY_B, True, violin_too=True)
    drums.grid(27, {KICK: "x.......x.......", SNARE: "........o.o.oooo", RIDE: "x..x..x........."}, velocity=70)
    section(28, A, MELODY_A, True, violin_too=True)
    drums.grid(28, {CRASH: "x..............."}, velocity=60)
    return s
