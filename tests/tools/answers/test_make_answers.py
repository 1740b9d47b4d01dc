#!/usr/bin/python3
"""The answer pictures' page table: what a bad row says, which shot a row picks, and the
fallback to the even spread."""
import contextlib
import io
import json
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools/answers"))
import make_answers  # noqa: E402

try:
    from PIL import Image
except ImportError:  # the pictures need it; the table checks do not
    Image = None

HEADER = "# level\tpage\twalk\tstep\twhen\tstep text\tband centre\n"
PAGES = {1: ["Answers/a1_1", "Answers/a1_2"], 2: ["Answers/a2_1"]}
WALK = {1: {"text": "tap Lamp"}, 2: {"text": "wait 2"}, 3: {"text": "tap Door"}}


def table(tmp: Path, *rows):
    path = tmp / "pages.tsv"
    path.write_text(HEADER + "".join(r + "\n" for r in rows), encoding="utf-8")
    return path


def quiet(f, *args):
    with contextlib.redirect_stdout(io.StringIO()) as out:
        status = f(*args)
    return status, out.getvalue()


class PageTable(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp())

    def test_a_bad_row_is_named_with_its_line_and_left_out(self):
        cases = [
            ("1\t1\twin\t3\tbefore", "columns"),
            ("1\t1\twin\tthree\tbefore\ttap Door", "whole numbers"),
            ("1\t1\twon\t3\tbefore\ttap Door", "\"win\" or \"lose\""),
            ("1\t1\twin\t3\tduring\ttap Door", "\"before\" or \"after\""),
            ("1\t1\twin\t3\tbefore\ttap Door\t1200", "band centre"),
            ("1\t3\twin\t3\tbefore\ttap Door", "level 1 has 2 answer page(s)"),
            ("7\t1\twin\t3\tbefore\ttap Door", "level 7 has 0 answer page(s)"),
            ("1\t1\twin\t0\tbefore\ttap Door", "count from 1"),
        ]
        for row, why in cases:
            with self.subTest(row=row):
                problems = []
                rows = make_answers.read_pages(table(self.tmp, row), PAGES, problems)
                self.assertEqual(rows, {})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith("pages.tsv:2: "), problems[0])
                self.assertIn(why, problems[0])

    def test_a_second_row_for_a_page_is_refused(self):
        problems = []
        rows = make_answers.read_pages(
            table(self.tmp, "1\t1\twin\t1\tbefore\ttap Lamp", "1\t1\twin\t3\tafter\ttap Door\t500"), PAGES, problems)
        self.assertEqual(rows[1, 1].step, 1)
        self.assertEqual(problems, ["pages.tsv:3: page 1 of level 1 already has a row (line 2)"])

    def test_a_row_must_fit_its_walk(self):
        problems = []
        rows = make_answers.read_pages(table(self.tmp, "1\t1\twin\t3\tafter\ttap Door\t500", "1\t2\tlose\t2\tbefore\twait 2",
                                             "2\t1\twin\t4\tbefore\ttap Door"), PAGES, problems)
        self.assertEqual(problems, [])
        good, lose, past = rows[1, 1], rows[1, 2], rows[2, 1]
        self.assertEqual((good.when, good.centre, lose.walk_name), ("after", 500, "s1.lose"))
        self.assertIsNone(make_answers.row_problem(good, WALK, "pages.tsv"))
        self.assertIn("has no walk", make_answers.row_problem(lose, {}, "pages.tsv"))
        self.assertIn("has 3 steps, no step 4", make_answers.row_problem(past, WALK, "pages.tsv"))
        moved = make_answers.Row(9, 1, 1, "win", 2, "before", "tap Door", None)
        self.assertIn("step 2 of s1 is \"wait 2\", the row says \"tap Door\"", make_answers.row_problem(moved, WALK, "pages.tsv"))

    def test_walk_files_number_their_steps_as_the_walkthrough_does(self):
        walk = self.tmp / "s1.walk"
        walk.write_text("# L1\n1. tap Lamp\n\n2. wait 1.15  # a comment\ndrag #3→Door\n", encoding="utf-8")
        self.assertEqual(make_answers.walk_file_steps(walk),
                         {1: {"text": "tap Lamp"}, 2: {"text": "wait 1.15"}, 3: {"text": "drag #3→Door"}})

    def test_check_reports_stale_and_missing_rows(self):
        content = self.tmp / "content"
        (content / "Resources/Configs").mkdir(parents=True)
        records = [{"LevelID": level, "TipImg": name} for level, names in PAGES.items() for name in names]
        (content / "Resources/Configs/AnswerCfg.json").write_text(json.dumps(records), encoding="utf-8")
        walks = self.tmp / "walks"
        walks.mkdir()
        (walks / "s1.walk").write_text("tap Lamp\nwait 2\ntap Door\n", encoding="utf-8")
        pages = table(self.tmp, "1\t1\twin\t1\tbefore\ttap Lamp", "1\t2\twin\t3\tafter\ttap Cat")
        status, out = quiet(make_answers.check, content, walks, pages)
        self.assertEqual(status, 1)
        self.assertIn("pages.tsv:3: step 3 of s1 is \"tap Door\", the row says \"tap Cat\"", out)
        self.assertIn("no row for page 1 of level 2 (Answers/a2_1)", out)
        self.assertNotIn("pages.tsv:2", out)


@unittest.skipIf(Image is None, "python3-pil is not installed")
class Pictures(unittest.TestCase):
    """Each shot is one flat colour, so the picture's colour tells which shot a page was made from."""

    COLOURS = [(200, 0, 0), (0, 200, 0), (0, 0, 200), (200, 200, 0)]

    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp())
        self.shots, self.res = self.tmp / "shots", self.tmp / "res"
        self.shots.mkdir()
        (self.res / "Configs").mkdir(parents=True)
        (self.res / "Configs/AnswerCfg.json").write_text(json.dumps(
            [{"LevelID": 1, "TipImg": "Answers/a1_1"}, {"LevelID": 1, "TipImg": "Answers/a1_2"}]), encoding="utf-8")
        for k, colour in enumerate(self.COLOURS):
            Image.new("RGB", (640, 1136), colour).save(self.shots / f"s1-step{k}.png")
        # the points sit in a corner, away from the sampled middle
        (self.shots / "steps.tsv").write_text(
            "s1\t1\t0\ttap Lamp\t600\t40\t\t\ns1\t2\t5\twait 2\t\t\t\t\ns1\t3\t0\ttap Door\t600\t40\t\t\n", encoding="utf-8")

    def colour(self, name):
        with Image.open(self.res / f"Answers/{name}.png") as img:
            return img.convert("RGB").getpixel((240, 160))

    def test_before_and_after_pick_the_shots_around_the_step(self):
        pages = table(self.tmp, "1\t1\twin\t3\tbefore\ttap Door", "1\t2\twin\t2\tafter\twait 2")
        status, _ = quiet(make_answers.make, self.shots, self.res, pages)
        self.assertEqual(status, 0)
        self.assertEqual(self.colour("a1_1"), self.COLOURS[2])  # before step 3: the shot after step 2
        self.assertEqual(self.colour("a1_2"), self.COLOURS[2])  # after step 2

    def test_a_stale_row_falls_back_to_the_even_spread_and_fails(self):
        pages = table(self.tmp, "1\t1\twin\t2\tafter\twait 2", "1\t2\twin\t3\tafter\ttap Cat")
        status, out = quiet(make_answers.make, self.shots, self.res, pages)
        self.assertEqual(status, 1)
        self.assertIn("pages.tsv:3: step 3 of s1 is \"tap Door\"", out)
        self.assertEqual(self.colour("a1_2"), self.COLOURS[2])  # the last acting step (3), before it

    def test_a_page_without_a_row_is_reported_and_spread(self):
        pages = table(self.tmp, "1\t2\twin\t1\tafter\ttap Lamp")
        status, out = quiet(make_answers.make, self.shots, self.res, pages)
        self.assertEqual(status, 0)
        self.assertIn("no row for page 1 of level 1 (Answers/a1_1)", out)
        self.assertEqual(self.colour("a1_1"), self.COLOURS[0])  # before acting step 1 of 2
        self.assertEqual(self.colour("a1_2"), self.COLOURS[1])


if __name__ == "__main__":
    unittest.main()
