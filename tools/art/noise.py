"""Seeded value noise that wraps in x (and optionally y), for tiling textures.

Only arithmetic and square roots are used (no library sin or exp), so the
same seed gives the same bytes on any machine.
"""
import numpy as np


def _smooth(t):
    return t * t * (3.0 - 2.0 * t)


def value_noise(width, height, cells_x, cells_y, seed, wrap_y=False):
    """Smooth noise in 0..1 over a width x height grid of cells_x x cells_y lattice cells; wraps in x."""
    rng = np.random.default_rng(seed)
    lattice = rng.random((cells_y + 1, cells_x))
    if wrap_y:
        lattice[cells_y] = lattice[0]
    xs = np.arange(width, dtype=np.float64) * cells_x / width
    ys = np.arange(height, dtype=np.float64) * cells_y / height
    x0 = np.floor(xs).astype(np.int64)
    y0 = np.floor(ys).astype(np.int64)
    tx = _smooth(xs - x0)[None, :]
    ty = _smooth(ys - y0)[:, None]
    x1 = (x0 + 1) % cells_x
    y1 = np.minimum(y0 + 1, cells_y)
    a = lattice[y0][:, x0]
    b = lattice[y0][:, x1]
    c = lattice[y1][:, x0]
    d = lattice[y1][:, x1]
    top = a + (b - a) * tx
    bottom = c + (d - c) * tx
    return top + (bottom - top) * ty


def fractal(width, height, cells_x, cells_y, seed, octaves=4, gain=0.5, wrap_y=False):
    """Octaves of value noise, each with twice the cells of the last, normalised to 0..1."""
    total = np.zeros((height, width))
    amp = 1.0
    norm = 0.0
    for i in range(octaves):
        total += amp * value_noise(width, height, cells_x << i, cells_y << i, seed * 131 + i, wrap_y)
        norm += amp
        amp *= gain
    return total / norm


def ridge_line(width, periods, amplitudes, seed=0):
    """A height profile that wraps in x: a sum of smooth bumps of whole periods (no trigonometry).

    Each term is a periodic smooth pulse made from value noise along x; periods
    are the lattice cells across the width.
    """
    rng = np.random.default_rng(seed)
    xs = np.arange(width, dtype=np.float64)
    out = np.zeros(width)
    for cells, amp in zip(periods, amplitudes):
        lattice = rng.random(cells) * 2.0 - 1.0
        pos = xs * cells / width
        i0 = np.floor(pos).astype(np.int64)
        t = pos - i0
        # cubic (Catmull-Rom) through the lattice: smooth and wrapping
        p0 = lattice[(i0 - 1) % cells]
        p1 = lattice[i0 % cells]
        p2 = lattice[(i0 + 1) % cells]
        p3 = lattice[(i0 + 2) % cells]
        out += amp * 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                            (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t)
    return out


def to_u8(values):
    return np.clip(np.floor(values * 255.0 + 0.5), 0, 255).astype(np.uint8)
