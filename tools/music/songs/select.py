"""Selection theme: E minor, 100 BPM, calm and thoughtful: electric piano, vibraphone, pad, light kit (32 bars, 77 s)."""
from compose import HAT, KICK, OPEN, RIM, SNARE, TAMB, Song, pitch

A = "Em7 Cmaj7 Am7 D Em7 Cmaj7 Am7 Bm7"
B = "Cmaj7 D Bm7 Em7 Am7 D Gmaj7 B7"

MELODY_A = [
    "B4:1.5 D5:.5 E5:1 G5:1",
    "F#5:1.5 E5:.5 B4:2",
    "C5:1 E5:1 G5:1 A5:.5 G5:.5",
    "F#5:3 r:1",
    "B5:1.5 A5:.5 G5:1 E5:1",
    "G5:1.5 F#5:.5 E5:1 B4:1",
    "C5:1 D5:1 E5:1 G5:1",
    "F#5:2 D5:2",
]
MELODY_B = [
    "E5:2 G5:1 B5:1",
    "A5:2 F#5:2",
    "D5:1 F#5:1 A5:1 B5:1",
    "G5:3 r:1",
    "A5:1 C6:1 B5:1 A5:1",
    "F#5:2 A5:2",
    "B5:1 A5:1 G5:1 F#5:1",
    "D#5:2 F#5:2",
]
MELODY_A2 = MELODY_A[:7] + ["F#5:1 E5:1 D5:1 B4:1"]

GROOVE = {KICK: "x.....x...x.....", RIM: "....x.......x...", HAT: "x.xxx.xxx.xxx.xx", TAMB: "....x.......x..."}
GROOVE_B = {KICK: "x.....x...x...x.", SNARE: "....x.......x...", HAT: "x.x.x.x.x.x.x.x.", OPEN: "..............x."}


def song():
    s = Song("Select", 100, 32)
    vibes = s.part("Vibes", 11, volume=127, pan=74, reverb=70, chorus=20)
    epiano = s.part("EPiano", 4, volume=59, pan=52, reverb=50, chorus=40)
    pad = s.part("Pad", 89, volume=52, pan=64, reverb=90)
    bass = s.part("Bass", 33, volume=70, pan=64, reverb=20)
    drums = s.part("Drums", 0, volume=90, reverb=40, drums=True)

    sections = [(0, A, None), (8, A, MELODY_A), (16, B, MELODY_B), (24, A, MELODY_A2)]
    for start, chords, melody in sections:
        pad.pad(start, chords, low=pitch("E3"), count=4, velocity=56)
        epiano.arp(start, chords, [0, 2, 1, 3, 2, 1, 3, 2], rate=0.5, low=pitch("E4"), count=4, velocity=62)
        bass.bass(start, chords, [(0, 1.4, "0"), (1.5, .45, "0"), (2, 1, "5"), (3, .45, "8"), (3.5, .45, "-1")],
                  velocity=92)
        if melody:
            for i, text in enumerate(melody):
                vibes.line(start + i, text, 92)
    # the kit enters softly in the second half of the opening, opens up in B
    drums.grid(4, {HAT: "x.xxx.xxx.xxx.xx", KICK: "x.........x....."}, bars=4, velocity=70)
    drums.grid(8, GROOVE, bars=8, velocity=78)
    drums.grid(16, GROOVE_B, bars=7, velocity=80)
    drums.grid(23, {KICK: "x.....x.........", SNARE: "....x.....x.xxxx", HAT: "x.x.x.x.x......."}, velocity=80)
    drums.grid(24, GROOVE, bars=8, velocity=78)
    return s
