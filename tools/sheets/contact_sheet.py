#!/usr/bin/python3
"""Tiles the walkthrough's screenshots into contact sheets of the whole game.

    contact_sheet.py SHOTS OUT

SHOTS is a walkthrough-shots folder (sN-start.png and sN-won.png per level); OUT receives
levels-start.png (every level's first frame) and levels-won.png (every level at its win), the
levels in their order, each labelled with its id. A level without its picture gets an empty,
labelled cell, so a stalled level shows as a gap.
"""
import re
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

COLUMNS = 6
CELL_W, CELL_H = 200, 355  # 640 x 1136 scaled down, the label above
LABEL_H = 28
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def level_ids(shots: Path):
    ids = set()
    for f in shots.glob("s*-*.png"):
        m = re.fullmatch(r"s(\d+)-(start|won)\.png", f.name)
        if m:
            ids.add(int(m.group(1)))
    return sorted(ids)


def sheet(shots: Path, ids, kind: str) -> Image.Image:
    rows = max(1, (len(ids) + COLUMNS - 1) // COLUMNS)
    img = Image.new("RGB", (COLUMNS * CELL_W, rows * (CELL_H + LABEL_H)), "#24262e")
    draw = ImageDraw.Draw(img)
    try:
        font = ImageFont.truetype(FONT, 20)
    except OSError:
        font = ImageFont.load_default()
    for k, n in enumerate(ids):
        x, y = (k % COLUMNS) * CELL_W, (k // COLUMNS) * (CELL_H + LABEL_H)
        draw.text((x + 8, y + 3), f"s{n}", fill="#f2efe6", font=font)
        f = shots / f"s{n}-{kind}.png"
        if f.exists():
            with Image.open(f) as shot:
                thumb = shot.convert("RGB")
                thumb.thumbnail((CELL_W - 8, CELL_H - 4))
                img.paste(thumb, (x + (CELL_W - thumb.width) // 2, y + LABEL_H))
        else:
            draw.rectangle((x + 4, y + LABEL_H, x + CELL_W - 5, y + LABEL_H + CELL_H - 5), outline="#c0504d", width=3)
    return img


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    shots, out = Path(sys.argv[1]), Path(sys.argv[2])
    ids = level_ids(shots)
    if not ids:
        sys.exit(f"no level screenshots in {shots}")
    out.mkdir(parents=True, exist_ok=True)
    for kind in ("start", "won"):
        sheet(shots, ids, kind).save(out / f"levels-{kind}.png")
    print(f"{len(ids)} levels: {out / 'levels-start.png'} and {out / 'levels-won.png'}")


if __name__ == "__main__":
    main()
