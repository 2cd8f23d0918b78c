"""Mission theme 2: C minor, 112 BPM, tense and stealthy: pizzicato ostinato, pulsing synth bass, square lead
(40 bars, 86 s)."""
from compose import CRASH, HAT, KICK, OPEN, RIM, SNARE, TOM_LOW, TOM_MID, Song, pitch

A = "Cm Cm Ab Ab Fm Fm G G"
B = "Cm Bb Ab G Cm Bb Ab G"
C = "Fm Ab Cm G Fm Ab Bb G"

MELODY_A = [
    "G4:2 C5:1 Eb5:1",
    "D5:3 C5:1",
    "Eb5:2 G5:1 F5:1",
    "Eb5:3 r:1",
    "F5:1.5 Ab5:.5 G5:1 F5:1",
    "Eb5:2 C5:2",
    "D5:1.5 Eb5:.5 F5:1 D5:1",
    "B4:4",
]
MELODY_B = [
    "C6:2 Bb5:1 G5:1",
    "F5:2 D5:2",
    "Eb5:1 F5:1 G5:1 Ab5:1",
    "B5:4",
    "C6:1 D6:1 Eb6:2",
    "D6:2 Bb5:2",
    "C6:1 Bb5:1 Ab5:1 G5:1",
    "G5:2 F5:1 D5:1",
]

GROOVE = {KICK: "x.....x...x.....", SNARE: "........X.......", HAT: "x.xxx.xxx.xxx.xx", RIM: "....o.......o..."}
GROOVE_B = {KICK: "x.....x...x...x.", SNARE: "........X.......", HAT: "xxxxxxxxxxxxxxxx", OPEN: "......x.......x."}


def song():
    s = Song("Mission2", 112, 40)
    lead = s.part("Lead", 80, volume=55, pan=72, reverb=60, chorus=20)
    pizz = s.part("Pizzicato", 45, volume=84, pan=46, reverb=60)
    strings = s.part("Strings", 50, volume=42, pan=64, reverb=90)
    choir = s.part("Choir", 91, volume=55, pan=64, reverb=100)
    bass = s.part("Bass", 39, volume=58, pan=64, reverb=10)
    drums = s.part("Drums", 0, volume=127, reverb=40, drums=True)

    pulse = [(t * 0.5, 0.3, "0") for t in range(8)]
    ostinato = [0, 2, 1, 2, 0, 2, 1, 3]
    sections = [(0, A, None), (8, A, MELODY_A), (16, B, MELODY_B), (24, A, MELODY_A), (32, C, None)]
    for start, chords, melody in sections:
        pizz.arp(start, chords, ostinato, rate=0.5, low=pitch("G3"), count=4, velocity=84, length=0.6)
        bass.bass(start, chords, pulse, octave=1, velocity=96)
        strings.pad(start, chords, low=pitch("C3"), count=3, velocity=58)
        if melody:
            for i, text in enumerate(melody):
                lead.line(start + i, text, 90)
    # the strings answer the lead in the second A, the choir hangs over the last part
    for i, text in enumerate(MELODY_A):
        strings.line(24 + i, text, 60, transpose=-12, legato=1.0)
    choir.pad(32, C, low=pitch("G3"), count=3, velocity=70)
    lead.line(36, "C5:2 Eb5:2 F5:2 Ab5:2 G5:2 Bb5:2 B5:4", 76)

    drums.grid(4, {HAT: "x.x.x.x.x.x.x.x.", KICK: "x..............."}, bars=3, velocity=70)
    drums.grid(7, {TOM_MID: "........x.x.....", TOM_LOW: "............x.x.", KICK: "x..............."}, velocity=84)
    drums.grid(8, {**GROOVE, CRASH: "x..............."})
    drums.grid(9, GROOVE, bars=7)
    drums.grid(16, {**GROOVE_B, CRASH: "x..............."})
    drums.grid(17, GROOVE_B, bars=7)
    drums.grid(24, {**GROOVE, CRASH: "x..............."})
    drums.grid(25, GROOVE, bars=7)
    drums.grid(32, {KICK: "x.......x.......", HAT: "x...x...x...x...", RIM: "......x.......x."}, bars=7, velocity=76)
    drums.grid(39, {SNARE: "x.x.x.x.xxxxxxxx", KICK: "x...x...x...x..."}, velocity=70)
    return s
