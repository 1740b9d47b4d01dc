#!/usr/bin/python3
"""Answer page pictures from the level scenes themselves.

    make_answers.py SHOTS RESOURCES [PAGES]
    make_answers.py --check CONTENT WALKS [PAGES]

SHOTS is a walkthrough-shots folder: per walk a shot before each step (`sN-step0.png` before the
first, `sN-stepK.png` after step K; `sN.lose-stepK.png` on a lose walk) and `steps.tsv`, one line
per step: walk, step number, verb, text, then the screen point the step acts on and, for a drag
or a swipe, the point it starts from (pixels, origin top left; empty when it acts on nothing).

PAGES (default: pages.tsv beside this file) names the moment of each answer page (the level's
records in Configs/AnswerCfg, in order): a step of the level's walk and whether the picture is
the scene before it (where to act: a ring on the point the step acts on and, for a drag or a
swipe, a dotted path to it) or after it (its result, without marks). A page the table does not
name explains one of the walk's acting steps, spread evenly: page k of P shows the scene before
acting step ceil(k * C / P) of C, so the last page shows the last one.

The picture is a 3:2 band across the screen around the point the step acts on (around the
whole drag when it fits, or at the row's own height), scaled to 480 x 320 and written to
RESOURCES/Answers/aN_k.png. A level that has no shots keeps its pictures.

--check reads no shots: it proves against Configs/AnswerCfg and the walk files that every page
has a row and every row names a step its walk has, with that step's text.

A bad row is reported with its line and that page falls back to the even spread; the exit
status is then 1. A page without a row is reported too.
"""
import csv
import json
import math
import sys
from collections import defaultdict
from pathlib import Path

OUT_W, OUT_H = 480, 320
SCREEN_W, SCREEN_H = 640, 1136
BAND_H = SCREEN_W * OUT_H // OUT_W
INK = (58, 44, 64)
SUN = (247, 197, 72)
PAGES = Path(__file__).with_name("pages.tsv")


class Row:
    """One line of the page table: which shot shows the page, and where the band sits."""

    def __init__(self, line, level, page, walk, step, when, text, centre):
        self.line, self.level, self.page, self.walk, self.step = line, level, page, walk, step
        self.when, self.text, self.centre = when, text, centre

    @property
    def walk_name(self):
        return f"s{self.level}" + (".lose" if self.walk == "lose" else "")


def read_pages(path: Path, pages, problems):
    """The rows of the page table by (level, page). What cannot be used is added to `problems`
    ("pages.tsv:LINE: why") and left out; `pages` (level -> image names) says which pages exist."""
    rows = {}
    with open(path, newline="", encoding="utf-8") as f:
        for line, raw in enumerate(f, 1):
            if not raw.strip() or raw.startswith("#"):
                continue
            where = f"{path.name}:{line}"
            cells = raw.rstrip("\n").split("\t")
            if len(cells) not in (6, 7):
                problems.append(f"{where}: {len(cells)} columns; a row is level, page, walk, step, before/after, step text[, band centre]")
                continue
            level, page, walk, step, when, text = (c.strip() for c in cells[:6])
            centre = cells[6].strip() if len(cells) == 7 else ""
            if not (level.isdigit() and page.isdigit() and step.isdigit()):
                problems.append(f"{where}: level, page and step are whole numbers (got {level!r}, {page!r}, {step!r})")
                continue
            level, page, step = int(level), int(page), int(step)
            if walk not in ("win", "lose"):
                problems.append(f"{where}: the walk is \"win\" or \"lose\", not {walk!r}")
                continue
            if when not in ("before", "after"):
                problems.append(f"{where}: the moment is \"before\" or \"after\" the step, not {when!r}")
                continue
            if centre and not (centre.isdigit() and int(centre) < SCREEN_H):
                problems.append(f"{where}: the band centre is a screen row from 0 to {SCREEN_H - 1}, not {centre!r}")
                continue
            if level not in pages or not 1 <= page <= len(pages[level]):
                have = len(pages.get(level, []))
                problems.append(f"{where}: level {level} has {have} answer page(s) in Configs/AnswerCfg, no page {page}")
                continue
            if step < 1:
                problems.append(f"{where}: steps count from 1")
                continue
            if (level, page) in rows:
                problems.append(f"{where}: page {page} of level {level} already has a row (line {rows[level, page].line})")
                continue
            rows[level, page] = Row(line, level, page, walk, step, when, text, int(centre) if centre else None)
    return rows


def row_problem(row: Row, walk_steps, name):
    """Why the row does not fit its walk (`walk_steps`: its steps by number, each with "text"),
    or None."""
    where = f"{name}:{row.line}"
    if not walk_steps:
        return f"{where}: {row.walk_name} has no walk"
    if row.step not in walk_steps:
        return f"{where}: {row.walk_name} has {max(walk_steps)} steps, no step {row.step}"
    actual = walk_steps[row.step]["text"]
    if actual != row.text:
        return f"{where}: step {row.step} of {row.walk_name} is \"{actual}\", the row says \"{row.text}\"; the walk changed, so choose the step again"
    return None


def walk_file_steps(path: Path):
    """The steps of a walk file by number, as the walkthrough reads them: "# " starts a comment, "n." numbering
    is dropped, empty lines are not steps."""
    steps = {}
    for raw in path.read_text(encoding="utf-8").splitlines():
        s = raw
        for i, c in enumerate(s):
            if c == "#" and (i + 1 == len(s) or s[i + 1] == " ") and (i == 0 or s[i - 1] == " "):
                s = s[:i]
                break
        s = s.strip()
        digits = len(s) - len(s.lstrip("0123456789"))
        if 0 < digits < len(s) and s[digits] == ".":
            s = s[digits + 1:].strip()
        if s:
            steps[len(steps) + 1] = {"text": s}
    return steps


def read_steps(shots: Path):
    steps = defaultdict(list)
    with open(shots / "steps.tsv", newline="", encoding="utf-8") as f:
        for row in csv.reader(f, delimiter="\t"):
            if len(row) < 6:
                continue
            walk, k, verb, text, tx, ty = row[:6]
            fx, fy = (row[6], row[7]) if len(row) >= 8 else ("", "")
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


def spread_step(acting, k, count):
    """The acting step that page k of `count` explains when the table does not say."""
    return acting[max(0, math.ceil(k * len(acting) / count) - 1)] if acting else None


def dotted(draw, a, b, colour, width, gap=14):
    length = math.dist(a, b)
    n = max(1, int(length // gap))
    for i in range(0, n, 2):
        p = (a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n)
        q = (a[0] + (b[0] - a[0]) * (i + 1) / n, a[1] + (b[1] - a[1]) * (i + 1) / n)
        draw.line([p, q], fill=colour, width=width)


def band_top(step, centre=None):
    """The top row of the 3:2 band: at `centre` when given, else around the point the step acts on
    (around the whole drag when it fits), else the screen's middle."""
    to = step["to"] if step else None
    cy = SCREEN_H / 2
    if centre is not None:
        cy = centre
    elif to:
        cy = to[1]
        if step["from"] and abs(step["from"][1] - to[1]) < BAND_H - 120:
            cy = (step["from"][1] + to[1]) / 2  # the bag and the target both in the picture
    return int(min(max(cy - BAND_H / 2, 0), SCREEN_H - BAND_H))


def picture(shot: Path, step, marks=True, centre=None):
    from PIL import Image, ImageDraw

    with Image.open(shot) as img:
        scene = img.convert("RGB").resize((SCREEN_W, SCREEN_H)) if img.size != (SCREEN_W, SCREEN_H) else img.convert("RGB")
    draw = ImageDraw.Draw(scene)
    to = step["to"] if step else None
    if marks and to:
        if step["from"]:
            dotted(draw, step["from"], to, INK, 9)
            dotted(draw, step["from"], to, SUN, 5)
        for r, colour, w in ((46, INK, 11), (46, SUN, 6)):
            draw.ellipse((to[0] - r, to[1] - r, to[0] + r, to[1] + r), outline=colour, width=w)
    top = band_top(step, centre)
    framed = scene.crop((0, top, SCREEN_W, top + BAND_H)).resize((OUT_W, OUT_H), Image.LANCZOS)
    ImageDraw.Draw(framed).rounded_rectangle((2, 2, OUT_W - 3, OUT_H - 3), radius=16, outline=INK, width=5)
    return framed


def check(content: Path, walks: Path, pages_path: Path):
    pages = pages_per_level(content / "Resources")
    problems = []
    rows = read_pages(pages_path, pages, problems)
    for row in rows.values():
        path = walks / f"{row.walk_name}.walk"
        problem = row_problem(row, walk_file_steps(path) if path.exists() else {}, pages_path.name)
        if problem:
            problems.append(problem)
    for level, images in sorted(pages.items()):
        for k, name in enumerate(images, 1):
            if (level, k) not in rows:
                problems.append(f"{pages_path.name}: no row for page {k} of level {level} ({name})")
    for p in problems:
        print(p)
    print(f"{len(rows)} rows checked, {len(problems)} problem(s)")
    return 1 if problems else 0


def make(shots: Path, resources: Path, pages_path: Path):
    pages = pages_per_level(resources)
    problems = []
    rows = read_pages(pages_path, pages, problems) if pages_path.exists() else {}
    if not pages_path.exists():
        print(f"no {pages_path}: every page comes from the even spread")
    steps = read_steps(shots)
    written = 0
    for level, images in sorted(pages.items()):
        walk = steps.get(f"s{level}")
        if not walk:
            continue  # not played: its pictures stay
        acting = [s for s in walk if s["to"]]
        for k, name in enumerate(images, 1):
            row = rows.get((level, k))
            logged = {s["k"]: s for s in steps.get(row.walk_name, [])} if row else {}
            problem = row_problem(row, logged, pages_path.name) if row else None
            if problem:
                problems.append(problem)
                row = None
            if row:
                step = logged[row.step]
                shot = shots / f"{row.walk_name}-step{row.step - (row.when == 'before')}.png"
                marks, centre = row.when == "before", row.centre
            else:
                if pages_path.exists() and not problem:
                    print(f"{pages_path.name}: no row for page {k} of level {level} ({name}); it comes from the even spread")
                step = spread_step(acting, k, len(images))
                if not step:
                    print(f"s{level}: its walk acts on nothing; {name} is kept")
                    continue
                shot = shots / f"s{level}-step{step['k'] - 1}.png"
                marks, centre = True, None
            if not shot.exists():
                print(f"s{level}: no shot {shot.name}; {name} is kept")
                continue
            out = resources / f"{name}.png"
            out.parent.mkdir(parents=True, exist_ok=True)
            from PIL import Image

            picture(shot, step, marks, centre).quantize(colors=128, method=Image.MEDIANCUT, dither=Image.NONE).save(out, optimize=True)
            written += 1
    for p in problems:
        print(p + " (that page comes from the even spread)")
    print(f"{written} answer pictures written")
    return 1 if problems else 0


def main(argv):
    if len(argv) in (4, 5) and argv[1] == "--check":
        return check(Path(argv[2]), Path(argv[3]), Path(argv[4]) if len(argv) == 5 else PAGES)
    if len(argv) in (3, 4) and not argv[1].startswith("-"):
        return make(Path(argv[1]), Path(argv[2]), Path(argv[3]) if len(argv) == 4 else PAGES)
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
