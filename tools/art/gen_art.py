#!/usr/bin/python3
"""Draw every texture of the game into Data/Texture/: the sprite atlases with their listings, backgrounds, logo.

  /usr/bin/python3 tools/art/gen_art.py            write the textures
  /usr/bin/python3 tools/art/gen_art.py --check    fail when a committed texture differs from a fresh one
  /usr/bin/python3 tools/art/gen_art.py --sheet F  also write a contact sheet of everything to F (not committed)

Each atlas X.png has a listing X.json beside it: every sprite's rectangle,
pivot, points and, for strips and nine-slice frames, their frames and borders.
Needs rsvg-convert (librsvg2-bin), python3-pil and python3-numpy.
"""
import io
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

try:
    import numpy  # noqa: F401
    from PIL import Image
except ImportError:  # a python without the Debian packages first on PATH: try the system one
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("gen_art.py needs python3-pil and python3-numpy")

import atlas  # noqa: E402
import backgrounds  # noqa: E402
import craft  # noqa: E402
import enemies  # noqa: E402
import icons  # noqa: E402
import interface  # noqa: E402
import particles  # noqa: E402
import photos  # noqa: E402
import shots  # noqa: E402
import terrain  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
OUT_DIR = os.path.join(ROOT, "Data", "Texture")
DATA_DIR = "Data/Texture"  # as the game opens it, relative to the game folder


def build():
    """Every output file: {file name: (kind, payload)} with kind "png" (an image) or "text"."""
    groups = [
        ("Craft", 256, craft.sprites()),
        ("Hostile", 512, enemies.sprites()),
        ("Fortress", 512, enemies.boss_sprites()),
        ("Shots", 128, shots.sprites()),
        ("Particle", 1024, particles.sprites()),
        ("Terrain", 512, terrain.tiles()),
        ("Props", 256, terrain.objects()),
        ("Panel", 512, interface.sprites()),
        ("Icons", 512, icons.sprites()),
    ]
    textures = backgrounds.textures() + [interface.logo()]
    by_name = {}
    for _, _, sprites in groups:
        for s in sprites:
            by_name[s.name] = s.image
    tex_by_name = {t.name: t.image for t in textures}
    groups.append(("Photos", 512, photos.sprites(by_name, tex_by_name)))
    files = {}
    for name, width, sprites in groups:
        image, rects = atlas.pack(sprites, width)
        files[name + ".png"] = ("png", image)
        files[name + ".json"] = ("text", atlas.listing("%s/%s.png" % (DATA_DIR, name), image, sprites, rects))
    for t in textures:
        image = t.image if t.image.mode == "RGB" else atlas.bleed(t.image, 2)
        files[t.name + ".png"] = ("png", image)
    _check_names(files)
    return files, groups, textures


def _check_names(files):
    """The game keys a texture by the first 8 characters of its base name: no two may share them."""
    seen = {}
    for file_name in files:
        if not file_name.endswith(".png"):
            continue
        key = file_name[:-4][:8].lower()
        if key in seen:
            sys.exit("textures %s and %s share the key %r" % (seen[key], file_name, key))
        seen[key] = file_name


def _png_bytes(image):
    buf = io.BytesIO()
    image.save(buf, "PNG", optimize=True)
    return buf.getvalue()


def _same_pixels(path, image):
    try:
        old = Image.open(path)
        old.load()
    except OSError:
        return False
    if old.mode != image.mode or old.size != image.size:
        return False
    return old.tobytes() == image.tobytes()


def contact_sheet(groups, textures, path):
    """Every atlas on a checkered backdrop, then every theme's layers stacked as on screen."""
    import sheet
    sheet.write(groups, textures, path)


def main():
    args = sys.argv[1:]
    check = "--check" in args
    sheet_path = args[args.index("--sheet") + 1] if "--sheet" in args else None
    files, groups, textures = build()
    stale = []
    if not check:
        os.makedirs(OUT_DIR, exist_ok=True)
    for file_name, (kind, payload) in sorted(files.items()):
        path = os.path.join(OUT_DIR, file_name)
        if kind == "png":
            if check:
                if not _same_pixels(path, payload):
                    stale.append(path)
            elif not _same_pixels(path, payload):
                with open(path, "wb") as f:
                    f.write(_png_bytes(payload))
        else:
            data = payload.encode("utf-8")
            try:
                with open(path, "rb") as f:
                    current = f.read()
            except OSError:
                current = None
            if current != data:
                if check:
                    stale.append(path)
                else:
                    with open(path, "wb") as f:
                        f.write(data)
    if sheet_path:
        contact_sheet(groups, textures, sheet_path)
    if stale:
        sys.exit("stale textures (run tools/art/gen_art.py): " + ", ".join(os.path.relpath(p, ROOT) for p in stale))
    if not check:
        print("wrote %d files to %s" % (len(files), os.path.relpath(OUT_DIR, ROOT)))


if __name__ == "__main__":
    main()
