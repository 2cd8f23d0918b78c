"""Effect files built in code: particle definitions, their time keys and their emitters."""
import math
import os
import wave

from atlas import ART, ROOT
from ndx import N, Node
from sframe import base_key


def sound_frames(path):
    """How many 60 Hz frames a sound file plays (a sound particle must live that long, or its
    death cuts the sound)."""
    with wave.open(os.path.join(ROOT, path), "rb") as w:
        seconds = w.getnframes() / float(w.getframerate())
    return int(math.ceil(seconds * 60.0)) + 2


def tk(channel, frame, intp=None, **values):
    """A time key: tk("Alpha", 10, Alpha=0)."""
    return N(channel, Frame=frame, Intp=intp, **values)


def alpha(*pairs):
    return [tk("Alpha", f, Alpha=a) for f, a in pairs]


def scale(*pairs):
    return [tk("Scale", f, Scale=(s, s) if not isinstance(s, tuple) else s) for f, s in pairs]


def color(*pairs):
    return [tk("Color", f, Color=c) for f, c in pairs]


def frames(last_frame, count, start=0):
    """Index keys that step through a strip of `count` pictures over the particle's life."""
    return [tk("Index", start, ID=0, Index=0), tk("Index", last_frame, ID=0, Index=count - 1)]


class EffectFile:
    def __init__(self, path, end=0, loop=False, loop_frame=None, remain=None):
        self.path = path
        self.end = end
        self.loop = loop
        self.loop_frame = loop_frame
        self.remain = remain
        self.textures = []
        self.pieces = {}
        self.particles = {}
        self.appears = []
        self.refs = []  # files named by particles (effects, sprite frames, sounds)

    def piece(self, art_name):
        art = ART[art_name]
        if art_name not in self.pieces:
            if art.texture_path not in self.textures:
                self.textures.append(art.texture_path)
            tex = base_key(art.texture_path)
            if art.frame:
                self.pieces[art_name] = N("Page", Name=art_name, Tex=tex, Rect=art.frame, Stride=art.stride)
            else:
                self.pieces[art_name] = N("Rect", Name=art_name, Tex=tex, Rect=art.rect)
        return art_name

    def _particle(self, kind, name, end, keys, collide=None, **attrs):
        if name in self.particles:
            raise ValueError("%s: particle %s twice" % (self.path, name))
        children = []
        if keys:
            children.append(N("TimeKey", keys))
        if collide:
            children.append(N("Collide", **collide))
        self.particles[name] = N(kind, children, Name=name, End=end, **attrs)
        return name

    def sprite(self, name, art_name, end, blend="ADD", color=None, keys=None, phase=200, target=None,
               index=None, loop=None, remain=None, collide=None):
        art = ART[art_name]
        self.piece(art_name)
        return self._particle("Sprite", name, end, keys, collide=collide, Remain=remain, Loop=loop,
                              Color=color, Blend=blend, Phase=phase, Target=target, Piece=art_name,
                              Center=art.cell_pivot, Index=index)

    def frame(self, name, sprite_path, end, anime=None, keys=None, remain=None, loop=None, color=None):
        self.refs.append(sprite_path)
        return self._particle("Frame", name, end, keys, Remain=remain, Loop=loop, Color=color,
                              Path=sprite_path, Anime=anime)

    def sound(self, name, path, vol=1.0, end=None, loop=None):
        self.refs.append(path)
        return self._particle("Sound", name, end if end is not None else sound_frames(path), None, Loop=loop,
                              Path=path, Vol=vol)

    def child(self, name, path, end):
        self.refs.append(path)
        return self._particle("Effect", name, end, None, Path=path)

    def emit(self, particle, frame=(0, 0), interval=None, num=None, dir_type=None, mover=None, name=None):
        """mover: None (stays where emitted), or ("Velocity" | "Follow" | "Circular", {attrs})."""
        if particle not in self.particles:
            raise ValueError("%s: emitter of no particle %s" % (self.path, particle))
        children = []
        if mover is not None:
            kind, attrs = mover
            children.append(Node(kind, attrs))
        self.appears.append(N("Appear", children, Name=name, Particle=particle, Interval=interval, Num=num,
                              Frame=frame, DirType=dir_type))

    def nodes(self):
        out = [N("Effect", End=self.end, Loop=True if self.loop else None, LoopFrame=self.loop_frame,
                 Remain=self.remain)]
        if self.textures:
            out.append(N("Tex", [N("T", Path=p) for p in self.textures]))
        if self.pieces:
            out.append(N("Piece", list(self.pieces.values())))
        out.append(N("Particle", list(self.particles.values())))
        out.append(N("Appear", self.appears))
        return out


def velocity(**attrs):
    return ("Velocity", attrs)


def follow(**attrs):
    return ("Follow", attrs)


def circular(**attrs):
    return ("Circular", attrs)
