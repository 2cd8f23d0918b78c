#!/usr/bin/python3
"""Render the game's music from notes into Data/Sound/ as looping Ogg Vorbis.

  /usr/bin/python3 tools/music/gen_music.py [SONG...]   render every song (or the named ones) and stamp them
  /usr/bin/python3 tools/music/gen_music.py --check     fail when a song's Ogg is missing or older than its notes
  /usr/bin/python3 tools/music/gen_music.py --stats     decode each Ogg and print its length, peak and loop seam

Each song is a module in tools/music/songs/ (see compose.py). It is written to
MIDI twice over, rendered by fluidsynth with the General MIDI sound font, and
the second pass is cut out on its bar lines (at most 10 ms early, where
both channels cross nearest zero): so the loop starts with the reverb of its
own end, and its last few milliseconds are blended into what led up to its
first bar, so the seam joins without a click. Peaks are set
to -3 dBFS and the loop is encoded with oggenc at quality 3.
Needs python3-mido, python3-numpy, fluidsynth, fluid-soundfont-gm, vorbis-tools.
"""
import importlib
import os
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "sound"))

try:
    import mido  # noqa: F401
    import numpy as np
except ImportError:  # a python without the Debian packages first on PATH: try the system one
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("gen_music.py needs python3-mido and python3-numpy")

import stamp  # noqa: E402

SONGS = ["Title", "Select", "Mission1", "Mission2", "Mission3", "Boss", "Ending"]
OUT_DIR = "Data/Sound"
STAMPS = os.path.join(HERE, "rendered.txt")
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
GAIN = "0.45"
QUALITY = "3"
SERIAL = "2718"  # a fixed stream serial: the same loop encodes to the same bytes
BLEND = 0.03  # seconds blended at the seam
EARLY = 0.01  # the cut may come this many seconds before the bar line
PEAK_DB = -3.0

# everything here decides how a song sounds, so it is part of every song's source
RENDER_SETTINGS = ("fluidsynth %s -r %d -g %s; oggenc -q %s -s %s; blend %s; early %s; peak %s" % (
    os.path.basename(SOUND_FONT), RATE, GAIN, QUALITY, SERIAL, BLEND, EARLY, PEAK_DB)).encode("utf-8")


def _song_path(name):
    return os.path.join(HERE, "songs", name.lower() + ".py")


def _sources(name):
    return [os.path.join(HERE, "compose.py"), os.path.abspath(__file__), _song_path(name)]


def _source_digest(name):
    if not os.path.exists(_song_path(name)):
        return "no-source"
    return stamp.digest_files(_sources(name), RENDER_SETTINGS)


def _out_name(name):
    return "%s/%s.ogg" % (OUT_DIR, name)


def load_song(name):
    module = importlib.import_module("songs." + name.lower())
    return module.song()


def _read_wave(path):
    with wave.open(path, "rb") as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        data = w.readframes(w.getnframes())
    if width != 2 or rate != RATE:
        raise RuntimeError("fluidsynth wrote %d-byte samples at %d Hz" % (width, rate))
    return np.frombuffer(data, "<i2").astype(np.float64).reshape(-1, channels) / 32768.0


def _write_wave(path, x):
    pcm = np.clip(np.round(x * 32767.0), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(x.shape[1])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def cut_loop(render, loop_samples):
    """The second pass of a render of two passes, its end blended into what led up to its start.

    The cut falls on the bar line, moved back by at most EARLY seconds to where
    both channels are nearest zero, so the loop also starts and ends near silence.
    """
    L = loop_samples
    early = int(EARLY * RATE)
    window = render[L - early:L + 1]
    quiet = np.abs(window).sum(axis=1) + np.abs(np.diff(render[L - early - 1:L + 1], axis=0)).sum(axis=1)
    start = L - early + int(np.argmin(quiet))
    loop = render[start:start + L].copy()
    m = int(BLEND * RATE)
    t = np.linspace(0.0, 1.0, m)[:, None]
    lead_in = render[start - m:start]
    loop[-m:] = loop[-m:] * (1 - t) + lead_in * t
    return loop


def render_song(name, tmp):
    song = load_song(name)
    mid_path = os.path.join(tmp, name + ".mid")
    wav_path = os.path.join(tmp, name + ".wav")
    loop_path = os.path.join(tmp, name + "Loop.wav")
    song.midi(repeats=2).save(mid_path)
    subprocess.run(["fluidsynth", "-ni", "-q", "-F", wav_path, "-r", str(RATE), "-g", GAIN, SOUND_FONT, mid_path],
                   check=True, stdout=subprocess.DEVNULL)
    audio = _read_wave(wav_path)
    loop_samples = int(round(song.seconds() * RATE))
    if len(audio) < 2 * loop_samples:
        audio = np.concatenate([audio, np.zeros((2 * loop_samples - len(audio), audio.shape[1]))])
    loop = cut_loop(audio, loop_samples)
    peak = np.max(np.abs(loop))
    loop *= 10 ** (PEAK_DB / 20.0) / peak
    _write_wave(loop_path, loop)
    out = os.path.join(ROOT, _out_name(name))
    subprocess.run(["oggenc", "-Q", "-q", QUALITY, "-s", SERIAL, "-o", out, loop_path], check=True)
    return song, loop


def decode(path):
    """The Ogg decoded to floats (channels last), through oggdec."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "d.wav")
        subprocess.run(["oggdec", "-Q", "-o", wav, path], check=True)
        return _read_wave(wav)


def stats(name):
    x = decode(os.path.join(ROOT, _out_name(name)))
    peak = np.max(np.abs(x))
    bend = np.max(np.abs(x[0] - 2 * x[-1] + x[-2]))
    inside = np.percentile(np.max(np.abs(x[2:] - 2 * x[1:-1] + x[:-2]), axis=1), 99.9)
    clipped = int(np.sum(np.abs(x) >= 32767 / 32768.0))
    return ("%-9s %6.1f s  peak %6.2f dBFS  clipped %d  first %s last %s  seam bend %.4f (inside, 99.9%%: %.4f)" % (
        name, len(x) / RATE, 20 * np.log10(peak), clipped, np.round(x[0], 4), np.round(x[-1], 4), bend, inside))


def main():
    args = sys.argv[1:]
    expected = {_out_name(n): _source_digest(n) for n in SONGS}
    if "--check" in args:
        problems = stamp.check(ROOT, STAMPS, expected)
        if problems:
            sys.exit("music is stale (run tools/music/gen_music.py):\n  " + "\n  ".join(problems))
        return
    if "--stats" in args:
        for n in SONGS:
            print(stats(n))
        return
    names = [a for a in args if not a.startswith("-")] or SONGS
    os.makedirs(os.path.join(ROOT, OUT_DIR), exist_ok=True)
    stamps = stamp.read(STAMPS)
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            song, _ = render_song(name, tmp)
            with open(os.path.join(ROOT, _out_name(name)), "rb") as f:
                stamps[_out_name(name)] = (stamp.digest_bytes(f.read()), expected[_out_name(name)])
            print("%-9s %d bars at %d BPM, %.1f s" % (name, song.bars, song.bpm, song.seconds()))
    stamp.write(STAMPS, {k: v for k, v in stamps.items() if k in expected}, "written by tools/music/gen_music.py")


if __name__ == "__main__":
    main()
