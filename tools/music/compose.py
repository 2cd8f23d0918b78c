"""Writing music as notes: songs of parts (General MIDI instruments), note lines, chords, patterns; MIDI out.

A song is a number of 4/4 bars at one tempo. Parts are filled by hand-written
note lines ("D5:1.5 E5:.5 r:2", durations in beats) and by the pattern
helpers (pads, bass lines, arpeggios, drum grids) that follow a chord list
("Dm Bb F C", one chord a bar, or "Dm:2 C:2" to split a bar).
"""
import mido

TICKS = 480
BEATS = 4  # beats in a bar
DRUM_CHANNEL = 9

_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

CHORDS = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
    "sus4": (0, 5, 7), "sus2": (0, 2, 7), "dim": (0, 3, 6), "5": (0, 7), "add9": (0, 4, 7, 14),
    "m9": (0, 3, 7, 10, 14), "aug": (0, 4, 8), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "7sus4": (0, 5, 7, 10),
}

# General MIDI drum keys
KICK, RIM, SNARE, CLAP, SNARE2 = 36, 37, 38, 39, 40
HAT, PEDAL, OPEN = 42, 44, 46
TOM_LOW, TOM_MID, TOM_HIGH = 45, 47, 50
CRASH, RIDE, CHINA, SPLASH, TAMB, COWBELL = 49, 51, 52, 55, 54, 56
CRASH2 = 57


def pitch(name):
    """MIDI key of a note name such as "C4" (middle C, 60), "F#3", "Bb5"."""
    step = _STEPS[name[0].upper()]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return step + 12 * (int(rest) + 1)


def chord_root(symbol):
    """(root pitch class, intervals, bass pitch class) of a chord symbol such as "F#m7" or "C/G"."""
    bass = None
    if "/" in symbol:
        symbol, slash = symbol.split("/")
        bass = pitch(slash + "0") % 12
    root = _STEPS[symbol[0]]
    i = 1
    while i < len(symbol) and symbol[i] in "#b":
        root += 1 if symbol[i] == "#" else -1
        i += 1
    quality = symbol[i:]
    return root % 12, CHORDS[quality], (root % 12 if bass is None else bass)


def chord_list(text):
    """[(chord symbol, beats)] of a chord list: one chord a bar unless a length is given."""
    out = []
    for token in text.split():
        if ":" in token:
            sym, beats = token.split(":")
            out.append((sym, float(beats)))
        else:
            out.append((token, float(BEATS)))
    return out


def voicing(symbol, low, count=None):
    """The chord's tones stacked upward from the first one at or above the key low."""
    root, intervals, _ = chord_root(symbol)
    base = low + ((root - low) % 12)
    notes = [base + i for i in intervals]
    if count:
        while len(notes) < count:
            notes.append(notes[len(notes) - len(intervals)] + 12)
        notes = notes[:count]
    return notes


class Part:
    def __init__(self, name, program, channel, volume, pan, reverb, chorus):
        self.name = name
        self.program = program
        self.channel = channel
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.notes = []  # (start beat, length in beats, key, velocity)

    def note(self, beat, length, key, velocity):
        self.notes.append((float(beat), float(length), int(key), max(1, min(127, int(velocity)))))

    def line(self, bar, text, velocity=96, transpose=0, legato=0.92):
        """Plays a note line from the start of bar; returns the bar where it ended."""
        beat = bar * BEATS
        for token in text.split():
            name, _, length = token.partition(":")
            length = float(length) if length else 1.0
            accent = 0
            while name.endswith(">"):
                accent += 12
                name = name[:-1]
            if name != "r":
                keys = [pitch(n) for n in name.split("+")]  # "C4+E4+G4" is a chord
                for key in keys:
                    self.note(beat, length * legato, key + transpose, velocity + accent)
            beat += length
        return beat / BEATS

    def pad(self, bar, chords, low=pitch("F3"), count=4, velocity=64, length=1.0):
        beat = bar * BEATS
        for sym, beats in chord_list(chords):
            for key in voicing(sym, low, count):
                self.note(beat, beats * length, key, velocity)
            beat += beats

    def stabs(self, bar, chords, rhythm, low=pitch("F3"), count=4, velocity=90):
        """Chord hits on the steps of rhythm (16ths: "x" hit, "X" accent, "." rest) through each chord."""
        beat = bar * BEATS
        for sym, beats in chord_list(chords):
            steps = int(beats * 4)
            for s in range(steps):
                mark = rhythm[s % len(rhythm)]
                if mark in "xX":
                    for key in voicing(sym, low, count):
                        self.note(beat + s * 0.25, 0.22, key, velocity + (14 if mark == "X" else 0))
            beat += beats

    def bass(self, bar, chords, pattern, octave=2, velocity=100):
        """A bass line: pattern is (beat, length, tone) tuples over one bar, tone "0" the chord's bass note,
        "8" its octave, "5", "3" and "7" the chord's fifth, third and seventh above it, "b" the octave
        below, "-1" the note a half step below the next chord's bass (a chromatic lead-in)."""
        beat = bar * BEATS
        items = chord_list(chords)
        for idx, (sym, beats) in enumerate(items):
            root, intervals, bass = chord_root(sym)
            base = 12 * (octave + 1) + bass
            third = intervals[1] if len(intervals) > 1 else 4
            seventh = intervals[3] if len(intervals) > 3 else 10

            def above(interval):  # a chord tone (from the root) in the octave above the bass note
                return base + (root + interval - bass) % 12

            nxt = chord_root(items[(idx + 1) % len(items)][0])[2]
            for at, length, tone in pattern:
                if at >= beats:
                    continue
                key = {"0": base, "5": above(7), "8": base + 12, "3": above(third), "7": above(seventh),
                       "-1": 12 * (octave + 1) + nxt - 1, "b": base - 12}[tone]
                self.note(beat + at, min(length, beats - at), key, velocity)
            beat += beats

    def arp(self, bar, chords, order, rate=0.5, low=pitch("C4"), count=4, velocity=80, length=0.9):
        """An arpeggio through each chord: order indexes its voicing (from low), one note every rate beats."""
        beat = bar * BEATS
        for sym, beats in chord_list(chords):
            tones = voicing(sym, low, count)
            steps = int(round(beats / rate))
            for s in range(steps):
                i = order[s % len(order)]
                key = tones[i % len(tones)] + 12 * (i // len(tones))
                self.note(beat + s * rate, rate * length, key, velocity)
            beat += beats

    def grid(self, bar, rows, bars=1, velocity=96):
        """Drum hits: rows map a drum key to 16 steps a bar ("x" hit, "X" accent, "o" ghost, "." rest);
        a row shorter than a bar repeats."""
        for b in range(bars):
            for key, row in rows.items():
                for s in range(16):
                    mark = row[(b * 16 + s) % len(row)]
                    if mark == ".":
                        continue
                    v = velocity + {"x": 0, "X": 20, "o": -40}[mark]
                    self.note((bar + b) * BEATS + s * 0.25, 0.2, key, v)

    def roll(self, bar, beat, beats, key, start_velocity, end_velocity, rate=0.125):
        steps = int(round(beats / rate))
        for s in range(steps):
            v = start_velocity + (end_velocity - start_velocity) * s / max(1, steps - 1)
            self.note(bar * BEATS + beat + s * rate, rate * 0.8, key, v)


class Song:
    def __init__(self, name, bpm, bars):
        self.name = name
        self.bpm = bpm
        self.bars = bars
        self.parts = []

    def part(self, name, program, volume=100, pan=64, reverb=40, chorus=0, drums=False):
        channel = DRUM_CHANNEL if drums else len([p for p in self.parts if p.channel != DRUM_CHANNEL])
        if channel >= DRUM_CHANNEL and not drums:
            channel += 1
        p = Part(name, program, channel, volume, pan, reverb, chorus)
        self.parts.append(p)
        return p

    def beats(self):
        return self.bars * BEATS

    def seconds(self):
        return self.beats() * 60.0 / self.bpm

    def midi(self, repeats, tail_beats=8):
        """The song played repeats times in a row, then tail_beats of silence for the reverb to die."""
        mid = mido.MidiFile(type=1, ticks_per_beat=TICKS)
        meta = mido.MidiTrack()
        meta.append(mido.MetaMessage("track_name", name=self.name, time=0))
        meta.append(mido.MetaMessage("set_tempo", tempo=int(round(60000000 / self.bpm)), time=0))
        meta.append(mido.MetaMessage("time_signature", numerator=4, denominator=4, time=0))
        end_tick = int(round((self.beats() * repeats + tail_beats) * TICKS))
        meta.append(mido.MetaMessage("end_of_track", time=end_tick))
        mid.tracks.append(meta)
        for p in self.parts:
            track = mido.MidiTrack()
            track.append(mido.MetaMessage("track_name", name=p.name, time=0))
            ch = p.channel
            setup = [mido.Message("control_change", channel=ch, control=7, value=p.volume),
                     mido.Message("control_change", channel=ch, control=10, value=p.pan),
                     mido.Message("control_change", channel=ch, control=91, value=p.reverb),
                     mido.Message("control_change", channel=ch, control=93, value=p.chorus)]
            if ch != DRUM_CHANNEL:
                setup.insert(0, mido.Message("program_change", channel=ch, program=p.program))
            events = []
            for r in range(repeats):
                offset = r * self.beats()
                for beat, length, key, vel in p.notes:
                    on = int(round((beat + offset) * TICKS))
                    off = max(on + 1, int(round((beat + offset + length) * TICKS)))
                    events.append((on, 1, key, vel))
                    events.append((off, 0, key, 0))
            events.sort()  # note-offs before note-ons at the same tick
            now = 0
            for msg in setup:
                track.append(msg)
            for tick, kind, key, vel in events:
                msg_type = "note_on" if kind else "note_off"
                track.append(mido.Message(msg_type, channel=ch, note=key, velocity=vel, time=tick - now))
                now = tick
            track.append(mido.MetaMessage("end_of_track", time=max(0, end_tick - now)))
            mid.tracks.append(track)
        return mid
