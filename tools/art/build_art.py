#!/usr/bin/python3
"""Renders the game's art from the SVG drawings in tools/art into PNG sprites and atlases.

Usage: tools/art/build_art.py OUT_DIR [--sheets DIR]
OUT_DIR is normally content/Resources. With --sheets, contact sheets of every set are written
to DIR as well (for looking at the art; they are not part of the game).
"""
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import grid  # noqa: E402
import items  # noqa: E402
import levels  # noqa: E402
import scenes  # noqa: E402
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


def build_grid(out, sheets):
    sprites = {name: (style.render(grid.grid_svg(name), w, h), extra) for name, (w, h, _, extra) in grid.GRID.items()}
    style.write_atlas(out, "SpriteAtlas/GridAtlas", sprites, width=1024, colours=256)
    if sheets:
        style.contact_sheet([sprites[n][0] for n in grid.GRID], 200, 4, (150, 170, 190, 255)).save(sheets / "grid.png")


def build_pictures(out, sheets):
    shown = []
    for path, (w, h, body, colours) in scenes.pictures().items():
        img = style.render(style.svg(w, h, body), w, h)
        style.save_png(img, out / f"{path}.png", colours)
        shown.append(img)
    if sheets:
        style.contact_sheet(shown, 300, 7, (150, 170, 190, 255)).save(sheets / "pictures.png")


def build_level(out, sheets, n, make):
    level = make()
    folder = f"Levels/L{n}"
    backgrounds = []
    for k, body in enumerate(level["bg"], 1):
        img = style.render(style.svg(levels.BG_W, levels.BG_H, body), levels.BG_W, levels.BG_H)
        style.save_png(img, out / f"{folder}/bg{k}.png", 128)
        backgrounds.append(img)
    pictures = {}
    for name, (w, h, body) in level.get("pictures", {}).items():
        pictures[name] = style.render(style.svg(w, h, body), w, h)
        # overlays are mostly soft alpha: a palette would band them
        style.save_png(pictures[name], out / f"{folder}/{name}.png")
    sprites = {name: (style.render(style.svg(w, h, body), w, h), None) for name, (w, h, body) in level["sprites"].items()}
    if "cut" in level:
        # sprites cut out of a rendered picture (L25's poster scraps)
        _, pieces = level["cut"]()
        sprites.update({name: (img, None) for name, img in pieces.items()})
    style.write_atlas(out, f"{folder}/Atlas", sprites, width=1024, colours=256)
    if sheets:
        # each stage as the design places its objects, cut to the 640 x 1136 view
        views = []
        for k, bg in enumerate(backgrounds, 1):
            view = bg.copy()
            for stage, name, x, y in level.get("layout", []):
                if stage != k:
                    continue
                img = pictures[name[1:]] if name.startswith("@") else sprites[name][0]
                cx, cy = levels.px(x, y)
                view.alpha_composite(img, (int(cx - img.size[0] / 2), int(cy - img.size[1] / 2)))
            views.append(view.crop(((levels.BG_W - 640) // 2, 0, (levels.BG_W + 640) // 2, levels.BG_H)))
        style.contact_sheet(views + [s[0] for s in sprites.values()], 400, 4, (150, 170, 190, 255)).save(sheets / f"level{n}.png")
        return views
    return []


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = Path(argv[1])
    sheets = Path(argv[3]) if len(argv) > 3 and argv[2] == "--sheets" else None
    if sheets:
        sheets.mkdir(parents=True, exist_ok=True)
    # the sets are independent and most of the time goes to rsvg-convert, so a few run at once
    with ThreadPoolExecutor(max_workers=4) as pool:
        jobs = [pool.submit(build_items, out, sheets), pool.submit(build_ui, out, sheets), pool.submit(build_grid, out, sheets),
                pool.submit(build_pictures, out, sheets)]
        level_jobs = [pool.submit(build_level, out, sheets, n, make) for n, make in levels.all_levels().items()]
        for job in jobs:
            job.result()
        stages = [view for job in level_jobs for view in job.result()]
    if sheets:
        # the whole game at a glance: every stage of every level, in order
        style.contact_sheet(stages, 240, 10, (150, 170, 190, 255)).save(sheets / "levels.png")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
