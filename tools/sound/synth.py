"""Small synthesis kit for the sound effects: oscillators, noise, filters, envelopes, loops, WAVE output.

Signals are float numpy arrays at RATE samples per second, nominally in -1..1.
Loops are built periodic (every partial a whole number of cycles, noise
filtered circularly) and turned to start on a rising zero crossing, so the
last sample runs into the first without a click.
"""
import math
import wave

import numpy as np

RATE = 44100
PEAK_DB = -3.0


def seconds(n):
    return np.arange(int(round(n * RATE))) / RATE


def length(duration):
    return int(round(duration * RATE))


def phase_of(freq, n):
    """Running phase (radians) of a frequency that may change per sample."""
    f = np.broadcast_to(np.asarray(freq, np.float64), (n,))
    return 2 * np.pi * np.cumsum(f) / RATE


def sine(freq, n, phase=0.0):
    return np.sin(phase_of(freq, n) + phase)


def square(freq, n, hardness=4.0):
    """A soft square: few harmonics, so high notes do not alias."""
    return np.tanh(hardness * sine(freq, n)) / np.tanh(hardness)


def saw(freq, n, harmonics=12):
    p = phase_of(freq, n)
    f = np.broadcast_to(np.asarray(freq, np.float64), (n,))
    out = np.zeros(n)
    for k in range(1, harmonics + 1):
        fade = np.clip((RATE / 2 - k * f) / (RATE * 0.05), 0, 1)  # drop partials near Nyquist
        out += fade * np.sin(k * p) / k
    return out * (2 / np.pi)


def triangle(freq, n):
    return (2 / np.pi) * np.arcsin(np.clip(sine(freq, n), -1, 1))


def noise(n, seed):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, n)


def sweep(start, end, n, curve="exp"):
    """A per-sample frequency going from start to end (exponentially by default)."""
    t = np.linspace(0.0, 1.0, n)
    if curve == "exp":
        return start * (end / start) ** t
    return start + (end - start) * t


def decay(n, time):
    return np.exp(-seconds(n / RATE) / time)


def adsr(n, attack, decay_time, sustain, release):
    t = seconds(n / RATE)
    total = n / RATE
    env = np.where(t < attack, t / max(attack, 1e-6), 1.0)
    after = np.clip(t - attack, 0, None)
    env = np.where(t >= attack, sustain + (1 - sustain) * np.exp(-after / max(decay_time, 1e-6)), env)
    rel = np.clip((total - t) / max(release, 1e-6), 0, 1)
    return env * rel


def svf(x, cutoff, q=0.7, mode="low"):
    """A state-variable filter; cutoff may change per sample. mode: low, high or band."""
    n = len(x)
    fc = np.broadcast_to(np.asarray(cutoff, np.float64), (n,))
    g = np.tan(np.pi * np.clip(fc, 10, RATE * 0.45) / RATE)
    k = 1.0 / q
    a1 = 1.0 / (1.0 + g * (g + k))
    out = np.empty(n)
    ic1 = ic2 = 0.0
    xs = x.tolist()
    gs = g.tolist()
    a1s = a1.tolist()
    for i in range(n):
        gi = gs[i]
        v1 = a1s[i] * (ic1 + gi * (xs[i] - ic2))
        v2 = ic2 + gi * v1
        ic1 = 2 * v1 - ic1
        ic2 = 2 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = v1
        else:
            out[i] = xs[i] - k * v1 - v2
    return out


def lowpass(x, cutoff, q=0.7):
    return svf(x, cutoff, q, "low")


def highpass(x, cutoff, q=0.7):
    return svf(x, cutoff, q, "high")


def bandpass(x, cutoff, q=1.5):
    return svf(x, cutoff, q, "band")


def circular_band(n, low, high, seed, tilt=0.0):
    """Periodic noise of n samples holding only low..high Hz (filtered in the frequency domain)."""
    spectrum = np.fft.rfft(noise(n, seed))
    freqs = np.fft.rfftfreq(n, 1.0 / RATE)
    edge = np.clip((freqs - low) / max(low * 0.3, 1.0), 0, 1) * np.clip((high - freqs) / max(high * 0.3, 1.0), 0, 1)
    if tilt:
        edge = edge * (np.maximum(freqs, 1.0) / max(low, 1.0)) ** tilt
    out = np.fft.irfft(spectrum * edge, n)
    return out / max(np.max(np.abs(out)), 1e-9)


def delay(x, seconds_, gain, total=None):
    n = total or len(x)
    out = np.zeros(n)
    out[:min(n, len(x))] += x[:n]
    d = length(seconds_)
    if d < n:
        out[d:] += gain * x[:n - d]
    return out


def place(total, parts):
    """Sums (start seconds, signal) parts into one signal of total seconds."""
    out = np.zeros(length(total))
    for start, sig in parts:
        s = length(start)
        end = min(len(out), s + len(sig))
        if end > s:
            out[s:end] += sig[:end - s]
    return out


def bell(freq, n, brightness=2.0, time=0.4):
    """An FM bell: a carrier at freq, a modulator at 3.5 x freq whose depth decays."""
    t = seconds(n / RATE)
    index = brightness * np.exp(-t / (time * 0.5))
    mod = np.sin(2 * np.pi * freq * 3.5 * t)
    return np.sin(2 * np.pi * freq * t + index * mod) * np.exp(-t / time)


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    x = x.copy()
    a, b = min(len(x), length(fade_in)), min(len(x), length(fade_out))
    if a:
        x[:a] *= np.linspace(0, 1, a)
    if b:
        x[-b:] *= np.linspace(1, 0, b)
    return x


def to_zero_crossing(loop):
    """A periodic loop turned so that it starts where it rises through zero most gently."""
    nxt = np.roll(loop, -1)
    rising = np.where((loop < 0) & (nxt >= 0))[0]
    if len(rising) == 0:
        return loop
    best = rising[np.argmin(np.abs(nxt[rising]) + np.abs(nxt[rising] - loop[rising]))]
    return np.roll(loop, -(best + 1))


def normalise(x, peak_db=PEAK_DB):
    peak = np.max(np.abs(x))
    if peak <= 0:
        return x
    return x * (10 ** (peak_db / 20.0) / peak)


def wave_bytes(x):
    """16-bit mono PCM WAVE file bytes of a signal already normalised."""
    import io
    pcm = np.clip(np.round(x * 32767.0), -32767, 32767).astype("<i2").tobytes()
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)
    return buf.getvalue()


def db(value):
    return 20 * math.log10(max(value, 1e-12))
