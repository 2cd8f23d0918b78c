"""Writing SVG drawings in code and rendering them to PIL images with rsvg-convert.

A Drawing collects definitions (gradients, filters) and shapes; render() pipes
the text through rsvg-convert and returns an RGBA image. Gradients default to
the game's light: bright at the top left, dark at the bottom right.
"""
import io
import subprocess

from PIL import Image, ImageChops, ImageFilter


def _num(v):
    text = ("%.3f" % v).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    """SVG points text of (x, y) pairs."""
    return " ".join("%s,%s" % (_num(x), _num(y)) for x, y in points)


def poly_path(points, close=True):
    d = "M" + " L".join("%s %s" % (_num(x), _num(y)) for x, y in points)
    return d + (" Z" if close else "")


class Drawing:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._next = 0

    def _id(self, prefix):
        self._next += 1
        return "%s%d" % (prefix, self._next)

    # --- paints

    def linear(self, stops, x1=0.0, y1=0.0, x2=1.0, y2=1.0, user=False):
        """A linear gradient; stops are (offset, colour) or (offset, colour, opacity)."""
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        text = '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>' % (
            gid, _num(x1), _num(y1), _num(x2), _num(y2), units)
        text += self._stops(stops) + "</linearGradient>"
        self.defs.append(text)
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        text = '<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>' % (
            gid, _num(cx), _num(cy), _num(r), _num(fx), _num(fy), units)
        text += self._stops(stops) + "</radialGradient>"
        self.defs.append(text)
        return "url(#%s)" % gid

    @staticmethod
    def _stops(stops):
        out = ""
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1.0
            out += '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (_num(offset), colour, _num(opacity))
        return out

    def lit(self, hi, light, mid, dark, angle="tl"):
        """The standard body shading: light from the top left."""
        if angle == "top":
            return self.linear([(0, hi), (0.3, light), (0.7, mid), (1, dark)], 0, 0, 0, 1)
        return self.linear([(0, hi), (0.28, light), (0.68, mid), (1, dark)], 0.1, 0, 0.55, 1)

    def blur(self, std):
        fid = self._id("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, _num(std)))
        return "url(#%s)" % fid

    def clip(self, shape_text):
        cid = self._id("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape_text))
        return "url(#%s)" % cid

    # --- shapes

    @staticmethod
    def _style(fill, stroke, width, opacity, extra):
        s = ' fill="%s"' % (fill or "none")
        if stroke:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, _num(width))
        if opacity != 1.0:
            s += ' opacity="%s"' % _num(opacity)
        if extra:
            s += " " + extra
        return s

    def add(self, text):
        self.body.append(text)

    def path(self, d, fill=None, stroke=None, width=1.0, opacity=1.0, extra=""):
        self.body.append('<path d="%s"%s/>' % (d, self._style(fill, stroke, width, opacity, extra)))

    def poly(self, points, fill=None, stroke=None, width=1.0, opacity=1.0, extra=""):
        self.path(poly_path(points), fill, stroke, width, opacity, extra)

    def line(self, points, stroke, width=1.0, opacity=1.0, extra=""):
        self.path(poly_path(points, close=False), None, stroke, width, opacity, extra)

    def rect(self, x, y, w, h, fill=None, stroke=None, width=1.0, rx=0.0, opacity=1.0, extra=""):
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (
            _num(x), _num(y), _num(w), _num(h), _num(rx), self._style(fill, stroke, width, opacity, extra)))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, width=1.0, opacity=1.0, extra=""):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            _num(cx), _num(cy), _num(rx), _num(ry), self._style(fill, stroke, width, opacity, extra)))

    def circle(self, cx, cy, r, fill=None, stroke=None, width=1.0, opacity=1.0, extra=""):
        self.ellipse(cx, cy, r, r, fill, stroke, width, opacity, extra)

    def text(self, x, y, content, size, fill, weight="bold", family="DejaVu Sans", anchor="middle", extra=""):
        self.body.append('<text x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" '
                         'text-anchor="%s" fill="%s" %s>%s</text>' % (
                             _num(x), _num(y), family, _num(size), weight, anchor, fill, extra, content))

    def group(self, inner, extra=""):
        self.body.append("<g %s>%s</g>" % (extra, "".join(inner)))

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>' % (self.width, self.height, self.width, self.height,
                                             "".join(self.defs), "".join(self.body)))


def render(drawing):
    """The drawing as an RGBA image of its size."""
    result = subprocess.run(["rsvg-convert", "--format=png"], input=drawing.svg().encode("utf-8"),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    if result.returncode != 0:
        raise RuntimeError("rsvg-convert failed: " + result.stderr.decode("utf-8", "replace"))
    image = Image.open(io.BytesIO(result.stdout)).convert("RGBA")
    if image.size != (drawing.width, drawing.height):
        raise RuntimeError("rsvg-convert gave %s for %dx%d" % (image.size, drawing.width, drawing.height))
    return image


def outline(image, colour, width=1):
    """The image with a dark rim of width pixels drawn around its silhouette, beneath it."""
    alpha = image.getchannel("A")
    grown = alpha
    for _ in range(width):
        grown = grown.filter(ImageFilter.MaxFilter(3))
    rim = Image.new("RGBA", image.size, colour + (0,) if len(colour) == 3 else colour)
    rim.putalpha(grown)
    return Image.alpha_composite(rim, image)


def crop_to_content(image, margin=0):
    """The image cut to its visible pixels (plus margin) and the offset of the cut."""
    box = image.getchannel("A").point(lambda a: 255 if a > 0 else 0).getbbox()
    if box is None:
        return image, (0, 0)
    x0, y0, x1, y1 = box
    x0, y0 = max(0, x0 - margin), max(0, y0 - margin)
    x1, y1 = min(image.width, x1 + margin), min(image.height, y1 + margin)
    return image.crop((x0, y0, x1, y1)), (x0, y0)


def multiply_alpha(image, factor):
    r, g, b, a = image.split()
    a = a.point(lambda v: int(v * factor + 0.5))
    return Image.merge("RGBA", (r, g, b, a))


def difference_is_zero(a, b):
    return a.size == b.size and ImageChops.difference(a, b).getbbox() is None
