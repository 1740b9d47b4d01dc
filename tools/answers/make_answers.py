#!/usr/bin/python3
"""Answer page pictures from the level scenes themselves.

    make_answers.py SHOTS RESOURCES

SHOTS is a walkthrough-shots folder: per level a shot before each step of its winning walk
(`sN-step0.png` before the first, `sN-stepK.png` after step K) and `steps.tsv`, one line per
step: walk, step number, verb, text, then the screen point the step acts on and, for a drag, the
point it starts from (pixels, origin top left; empty when the step acts on nothing).

Page k of a level's P pages (the level's records in Configs/AnswerCfg, in order) explains one
of the walk's acting steps, the taps and drags on the scene (the stage arrows only when a walk
has nothing else: a picture of an arrow shows little, and the camera is still moving in the
shot after one). The walk's C such steps are shared out in order, page k taking those from
floor((k - 1) * C / P): a page shows the first step of its share, which is what a page's text
begins with, since the texts follow the walk; the last page shows the walk's last step, the one
that wins. The
picture is the scene just before that step, framed 3:2 around the point the step acts on
(around the whole drag when it fits),
with a ring on that point (and, for a drag, a dotted path from the bag), scaled to 480 x 320
and written to RESOURCES/Answers/aN_k.png. A level that has no shots keeps its pictures.
"""
import csv
import json
import math
import sys
from collections import defaultdict
from pathlib import Path

from PIL import Image, ImageDraw

OUT_W, OUT_H = 480, 320
SCREEN_W, SCREEN_H = 640, 1136
INK = (58, 44, 64)
SUN = (247, 197, 72)
PAPER = (255, 246, 230)


def read_steps(shots: Path):
    steps = defaultdict(list)
    with open(shots / "steps.tsv", newline="", encoding="utf-8") as f:
        for row in csv.reader(f, delimiter="\t"):
            if len(row) < 6:
                continue
            walk, k, verb, text, tx, ty = row[:6]
            fx, fy = (row[6], row[7]) if len(row) >= 8 else ("", "")
            if walk.endswith(".lose"):
                continue
            steps[walk].append({
                "k": int(k), "verb": verb, "text": text,
                "to": (float(tx), float(ty)) if tx else None,
                "from": (float(fx), float(fy)) if fx else None,
            })
    return steps


def pages_per_level(resources: Path):
    pages = defaultdict(list)
    for record in json.loads((resources / "Configs/AnswerCfg.json").read_text(encoding="utf-8")):
        pages[int(record["LevelID"])].append(record["TipImg"])
    return pages


# the walk steps that tap the HUD's stage arrows (the step log gives the verb as a number)
ARROWS = {"next", "prev"}


def page_steps(acting, pages):
    """The step each of `pages` pages shows, from a walk's acting steps (in walk order): each page
    the first of its share of the steps on the scene, the last page the last step."""
    steps = [s for s in acting if s["text"].strip() not in ARROWS] or acting
    if not steps:
        return []
    return [steps[-1] if k == pages - 1 else steps[k * len(steps) // pages] for k in range(pages)]


def dotted(draw, a, b, colour, width, gap=14):
    length = math.dist(a, b)
    n = max(1, int(length // gap))
    for i in range(0, n, 2):
        p = (a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n)
        q = (a[0] + (b[0] - a[0]) * (i + 1) / n, a[1] + (b[1] - a[1]) * (i + 1) / n)
        draw.line([p, q], fill=colour, width=width)


def picture(shot: Path, step) -> Image.Image:
    with Image.open(shot) as img:
        scene = img.convert("RGB").resize((SCREEN_W, SCREEN_H)) if img.size != (SCREEN_W, SCREEN_H) else img.convert("RGB")
    draw = ImageDraw.Draw(scene)
    to = step["to"]
    if step["from"] and to:
        dotted(draw, step["from"], to, INK, 9)
        dotted(draw, step["from"], to, SUN, 5)
    if to:
        for r, colour, w in ((46, INK, 11), (46, SUN, 6)):
            draw.ellipse((to[0] - r, to[1] - r, to[0] + r, to[1] + r), outline=colour, width=w)
    # a 3:2 window across the whole width, centred on the point the step acts on
    h = SCREEN_W * OUT_H // OUT_W
    cy = to[1] if to else SCREEN_H / 2
    if to and step["from"] and abs(step["from"][1] - to[1]) < h - 120:
        cy = (step["from"][1] + to[1]) / 2  # the bag and the target both in the picture
    top = int(min(max(cy - h / 2, 0), SCREEN_H - h))
    framed = scene.crop((0, top, SCREEN_W, top + h)).resize((OUT_W, OUT_H), Image.LANCZOS)
    ImageDraw.Draw(framed).rounded_rectangle((2, 2, OUT_W - 3, OUT_H - 3), radius=16, outline=INK, width=5)
    return framed


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    shots, resources = Path(sys.argv[1]), Path(sys.argv[2])
    steps = read_steps(shots)
    written = 0
    for level, images in sorted(pages_per_level(resources).items()):
        walk = steps.get(f"s{level}")
        acting = [s for s in walk or [] if s["to"]]
        if not acting:
            continue
        for name, step in zip(images, page_steps(acting, len(images))):
            shot = shots / f"s{level}-step{step['k'] - 1}.png"
            if not shot.exists():
                print(f"s{level}: no shot before step {step['k']}; {name} is kept")
                continue
            out = resources / f"{name}.png"
            out.parent.mkdir(parents=True, exist_ok=True)
            picture(shot, step).quantize(colors=128, method=Image.MEDIANCUT, dither=Image.NONE).save(out, optimize=True)
            written += 1
    print(f"{written} answer pictures written")


if __name__ == "__main__":
    main()
