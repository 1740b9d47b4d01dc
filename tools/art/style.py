"""The house style (palette, outline weights, radii) and the render-and-pack machinery.

Every picture is SVG markup written with the names below; `render` turns it into a Pillow image
through rsvg-convert, `pack` lays sprites into one atlas image plus the JSON the runtime reads.
"""
import io
import json
import subprocess
from pathlib import Path

from PIL import Image

# ---------------------------------------------------------------- palette (see README.md)
INK = "#3a2c40"       # every outline, and dark text
PAPER = "#fff6e6"     # panel faces, paper, light fills
CREAM = "#f6e7c8"
SUN = "#f7c548"       # gold, brass, highlights, "won"
ORANGE = "#f08a3c"
RED = "#d9534f"
ROSE = "#f29bb0"
LEAF = "#6bbf59"      # "open", go
FOREST = "#3f8f4f"
SKY = "#8fd3f0"
BLUE = "#3f7fd0"
NAVY = "#2b3f7a"
VIOLET = "#8e6cc9"
BROWN = "#9a6a44"
WOOD = "#c8905a"
STONE = "#a8a8b8"     # "locked", disabled
STEEL = "#7d8ea3"
WHITE = "#ffffff"
SHADOW = "#3a2c40"    # used at 25 % opacity
# muted background tones: backgrounds carry no outline and stay desaturated
BG_WALL = "#e3d3bd"
BG_WALL_DARK = "#cdb89c"
BG_FLOOR = "#b8946e"
BG_SKY = "#bfe3ef"
BG_GRASS = "#a9cf8f"
BG_NIGHT = "#46506e"

# ---------------------------------------------------------------- weights, radii, type
OUTLINE_ICON = 6      # item icons, drawn on a 160 px square
OUTLINE_UI = 5        # buttons, frames, tiles at design size
OUTLINE_OBJECT = 5    # tappable level objects at design size
RADIUS_PANEL = 28
RADIUS_BUTTON = 22
RADIUS_SLOT = 18
FONT = "DejaVu Sans"
FONT_ZH = "WenQuanYi Micro Hei"
TYPE_TITLE = 64
TYPE_HEADING = 40
TYPE_BODY = 28        # the smallest text the game shows
TYPE_BADGE_NUMBER = 44

ICON = 160            # item icon size in the atlas, px


def stroke(width=OUTLINE_UI, colour=INK):
    return f'stroke="{colour}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def svg(width, height, body, view=None):
    view = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{view}">'
            f'<defs>'
            f'<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>'
            f'<radialGradient id="glow"><stop offset="0" stop-color="{SUN}" stop-opacity="0.9"/>'
            f'<stop offset="1" stop-color="{SUN}" stop-opacity="0"/></radialGradient>'
            f'</defs>{body}</svg>')


def render(markup, width, height):
    """SVG markup -> RGBA Pillow image of exactly width x height."""
    png = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
                         input=markup.encode(), stdout=subprocess.PIPE, check=True).stdout
    img = Image.open(io.BytesIO(png)).convert("RGBA")
    if img.size != (width, height):
        img = img.resize((width, height), Image.LANCZOS)
    return img


def save_png(img, path, colours=None):
    """Writes a compact PNG. With `colours`, the image is reduced to a palette of that many
    colours first (flat art loses nothing visible and the file shrinks to a third)."""
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if colours:
        if img.getextrema()[3][0] == 255:
            # opaque (backgrounds): median cut keeps every step of a sky's gradient
            img = img.convert("RGB").quantize(colors=colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        else:
            # Pillow quantises images with alpha by octree only
            img = img.quantize(colors=colours, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    img.save(path, optimize=True)


def pack(sprites, width=1024, pad=4):
    """Shelf-packs {name: (image, extra)} into one image. `extra` holds optional "pivot" and
    "border" entries for the JSON. Returns (atlas image, JSON text)."""
    order = sorted(sprites, key=lambda n: (-sprites[n][0].size[1], n))
    x = y = shelf = 0
    places = {}
    for name in order:
        w, h = sprites[name][0].size
        if w + 2 * pad > width:
            raise ValueError(f"{name}: {w} px is wider than the atlas")
        if x + w + 2 * pad > width:
            x, y, shelf = 0, y + shelf, 0
        places[name] = (x + pad, y + pad)
        x += w + 2 * pad
        shelf = max(shelf, h + 2 * pad)
    height = y + shelf
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    entries = []
    for name in sorted(places):
        img, extra = sprites[name]
        px, py = places[name]
        atlas.alpha_composite(img, (px, py))
        e = {"name": name, "rect": [px, py, img.size[0], img.size[1]]}
        e.update(extra or {})
        entries.append(e)
    lines = ",\n".join("    " + json.dumps(e) for e in entries)
    text = '{"pixelsPerUnit": 100,\n  "sprites": [\n' + lines + "\n  ]\n}\n"
    return atlas, text


def write_atlas(out_dir, path, sprites, width=1024, colours=None):
    atlas, text = pack(sprites, width)
    save_png(atlas, Path(out_dir) / f"{path}.png", colours)
    (Path(out_dir) / f"{path}.json").write_text(text)
    return atlas


def contact_sheet(images, cell, columns, bg=(200, 200, 200, 255)):
    """A grid of images on a grey ground, for looking at a set at once."""
    rows = (len(images) + columns - 1) // columns
    sheet = Image.new("RGBA", (columns * cell, rows * cell), bg)
    for i, img in enumerate(images):
        im = img.copy()
        im.thumbnail((cell - 8, cell - 8))
        sheet.alpha_composite(im, ((i % columns) * cell + (cell - im.size[0]) // 2, (i // columns) * cell + (cell - im.size[1]) // 2))
    return sheet
