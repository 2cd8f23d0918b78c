#!/usr/bin/python3
"""Render the game's bitmap fonts: a font definition (NDX), its glyph lists and its texture.

For each size in SIZES this writes, under Data/Font/:
  NAME.ndx    the font definition: Header{Tex Size; Letter pages}, Width{entries}
  NAME.png    white glyphs on transparent black
  NAMEA.txt   the single-byte page's characters in grid order (Shift-JIS, CR LF rows)
  NAMEJ.txt   the double-byte page's characters in grid order

Printable ASCII is always included; every other character comes from
tools/font_chars.txt (UTF-8). ASCII is drawn with DejaVu Sans (proportional,
widths in the Width section), everything else with IPA Gothic in square cells.
The top-left cell holds an outlined box: characters without a glyph are drawn
from there. Run from anywhere: /usr/bin/python3 tools/gen_font.py [--check]
"""
import os
import sys

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:  # a python without PIL first on PATH: try the system one
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("gen_font.py needs python3-pil")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "Data", "Font")
CHARS_FILE = os.path.join(ROOT, "tools", "font_chars.txt")
DATA_DIR = "Data/Font"  # as the game opens it, relative to the game folder

ASCII_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
WIDE_FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
TEX_WIDTH = 512

# name, line height (= cell height and full-width cell width), ASCII point size, wide point size
SIZES = [
    ("Font16", 16, 12, 15),
    ("Font24", 24, 18, 22),
]


def read_chars(path):
    seen = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            for ch in line.rstrip("\r\n"):
                if ord(ch) < 0x7F or ch in seen:
                    continue
                try:
                    code = ch.encode("cp932")
                except UnicodeEncodeError:
                    sys.exit("%s: %r has no Shift-JIS form" % (path, ch))
                if len(code) != 2:
                    sys.exit("%s: %r is not a two-byte Shift-JIS character" % (path, ch))
                seen.append(ch)
    return seen


def ndx_node(depth, name, attrs, children=None):
    """One node in the exact text the engine's NDX writer produces."""
    tabs = "\t" * depth
    text = tabs + "{" + name
    count = 0
    for key, value in attrs:
        quote = "'" if '"' in value else '"'
        if quote in value and quote == "'":
            sys.exit("value %r holds both quote characters" % value)
        text += " %s = %s%s%s" % (key, quote, value, quote)
        count += len(key.encode("cp932")) + len(value.encode("cp932"))
        if count >= 80:
            text += "\r\n" + "\t" * (depth + 1)
            count = 0
    if children:
        text += "\r\n" + "".join(children) + tabs + "}\r\n"
    else:
        text += " }\r\n"
    return text


def fmt(v):
    return ("%f" % v).rstrip("0").rstrip(".")


def grid_rows(chars, columns):
    return [chars[i : i + columns] for i in range(0, len(chars), columns)]


def render(name, height, ascii_pt, wide_pt, wide_chars):
    afont = ImageFont.truetype(ASCII_FONT, ascii_pt)
    wfont = ImageFont.truetype(WIDE_FONT, wide_pt)
    ascii_chars = [chr(c) for c in range(0x20, 0x7F)]

    # Single-byte page: cells of one line height square, widths of the same
    # parity as the cell so every glyph rectangle starts on a whole texel.
    cell_a = height
    widths = {}
    for ch in ascii_chars:
        w = max(1, int(round(afont.getlength(ch))))
        if (cell_a - w) % 2:
            w += 1
        widths[ch] = min(w, cell_a)
    cols_a = TEX_WIDTH // cell_a
    rows_a = grid_rows(ascii_chars, cols_a)
    cell_w = height
    cols_w = TEX_WIDTH // cell_w
    rows_w = grid_rows(wide_chars, cols_w)

    offset_a = height  # row 0 holds the missing-glyph box
    offset_w = offset_a + len(rows_a) * height
    tex_height = offset_w + len(rows_w) * height

    image = Image.new("RGBA", (TEX_WIDTH, tex_height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    default_width = height // 2
    draw.rectangle([1, 1, default_width - 2, height - 2], outline=(255, 255, 255, 255))

    # One baseline for both faces, centred on the line.
    a_asc, a_desc = afont.getmetrics()
    baseline = (height - (a_asc + a_desc)) // 2 + a_asc
    w_asc, w_desc = wfont.getmetrics()
    for r, row in enumerate(rows_a):
        for c, ch in enumerate(row):
            x = c * cell_a + (cell_a - widths[ch]) // 2
            draw.text((x, offset_a + r * height + baseline - a_asc), ch, font=afont, fill=(255, 255, 255, 255))
    wide_top = (height - (w_asc + w_desc)) // 2
    for r, row in enumerate(rows_w):
        for c, ch in enumerate(row):
            gw = wfont.getlength(ch)
            x = c * cell_w + (cell_w - gw) / 2.0
            draw.text((int(round(x)), offset_w + r * height + wide_top), ch, font=wfont, fill=(255, 255, 255, 255))
    # Coverage to alpha on white: the sprite colour tints the glyphs.
    alpha = image.getchannel("A")
    image = Image.merge("RGBA", (alpha.point(lambda v: 255 if v else 0),) * 3 + (alpha,))

    def glyph_file(rows):
        return "\r\n".join("".join(row) for row in rows).encode("cp932") + b"\r\n"

    files = {
        name + "A.txt": glyph_file(rows_a),
        name + "J.txt": glyph_file(rows_w),
    }
    letters = [
        ndx_node(
            1,
            "Letter",
            [("Size", "%d,%d" % (cell_a, height)), ("Offset", "0,%d" % offset_a), ("Path", "%s/%sA.txt" % (DATA_DIR, name))],
        ),
        ndx_node(
            1,
            "Letter",
            [("Size", "%d,%d" % (cell_w, height)), ("Offset", "0,%d" % offset_w), ("Path", "%s/%sJ.txt" % (DATA_DIR, name))],
        ),
    ]
    header = ndx_node(
        0, "Header", [("Tex", "%s/%s.png" % (DATA_DIR, name)), ("Size", "%s,%s" % (fmt(default_width), fmt(height)))], letters
    )
    # Width entries, one per width; the quote characters go in entries of their own.
    entries = []
    for w in sorted(set(widths.values())):
        group = "".join(ch for ch in ascii_chars if widths[ch] == w)
        plain = "".join(ch for ch in group if ch not in "\"'")
        for part in [plain] + [q for q in "\"'" if q in group]:
            if part:
                entries.append(ndx_node(1, "Entry", [("Width", str(w)), ("String", part)]))
    width_node = ndx_node(0, "Width", [], entries)
    files[name + ".ndx"] = (header + width_node).encode("cp932")
    return image, files


def main():
    check = "--check" in sys.argv[1:]
    wide_chars = read_chars(CHARS_FILE)
    stale = []
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, height, ascii_pt, wide_pt in SIZES:
        image, files = render(name, height, ascii_pt, wide_pt, wide_chars)
        png_path = os.path.join(OUT_DIR, name + ".png")
        if check:
            try:
                old = Image.open(png_path).convert("RGBA")
                if old.size != image.size or old.tobytes() != image.tobytes():
                    stale.append(png_path)
            except OSError:
                stale.append(png_path)
        else:
            image.save(png_path, optimize=True)
        for file_name, data in files.items():
            path = os.path.join(OUT_DIR, file_name)
            if check:
                try:
                    with open(path, "rb") as f:
                        if f.read() != data:
                            stale.append(path)
                except OSError:
                    stale.append(path)
            else:
                with open(path, "wb") as f:
                    f.write(data)
    if stale:
        sys.exit("stale font files (run tools/gen_font.py): " + ", ".join(stale))
    if not check:
        print("wrote %d fonts with %d wide characters to %s" % (len(SIZES), len(wide_chars), OUT_DIR))


if __name__ == "__main__":
    main()
