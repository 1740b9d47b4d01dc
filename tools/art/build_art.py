#!/usr/bin/python3
"""Renders the game's art from the SVG drawings in tools/art into PNG sprites and atlases.

Usage: tools/art/build_art.py OUT_DIR [--sheets DIR]
OUT_DIR is normally content/Resources. With --sheets, contact sheets of every set are written
to DIR as well (for looking at the art; they are not part of the game).
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import items  # noqa: E402
import ui  # noqa: E402
import style  # noqa: E402


def build_items(out, sheets):
    sprites = {name: (style.render(items.icon_svg(name), style.ICON, style.ICON), None) for name in items.ITEMS}
    style.write_atlas(out, "SpriteAtlas/ItemAtlas", sprites, width=1024, colours=256)
    if sheets:
        style.contact_sheet([sprites[n][0] for n in items.ITEMS], 176, 8).save(sheets / "items.png")


def build_ui(out, sheets):
    sprites = {}
    for name, (w, h, _, extra) in ui.UI.items():
        sprites[name] = (style.render(ui.ui_svg(name), w, h), extra)
    style.write_atlas(out, "SpriteAtlas/UIAtlas", sprites, width=1024, colours=256)
    if sheets:
        style.contact_sheet([sprites[n][0] for n in ui.UI], 200, 8, (150, 170, 190, 255)).save(sheets / "ui.png")


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = Path(argv[1])
    sheets = Path(argv[3]) if len(argv) > 3 and argv[2] == "--sheets" else None
    if sheets:
        sheets.mkdir(parents=True, exist_ok=True)
    build_items(out, sheets)
    build_ui(out, sheets)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
