#!/usr/bin/python3
"""Which walk step each answer page shows (tools/answers/make_answers.py)."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools" / "answers"))
from make_answers import page_steps  # noqa: E402


def walk(*texts):
    return [{"k": i, "text": t} for i, t in enumerate(texts, 1)]


class PageSteps(unittest.TestCase):
    def test_pages_show_the_first_step_of_their_share_and_the_last_page_the_win(self):
        # the treasure map: beach, cove, then the far right; the arrows are left out
        treasure = walk("tap Crab +OK", "tap Sandcastle +OK", "prev", "tap Bottle +OK", "tap Crate +OK", "next", "next",
                        "tap Parrot +OK +OK", "drag #25→SandPlain", "drag #26→SandX")
        cases = [
            (treasure, 3, ["tap Crab +OK", "tap Bottle +OK", "drag #26→SandX"]),
            (treasure, 1, ["drag #26→SandX"]),
            (walk("tap A", "tap B"), 2, ["tap A", "tap B"]),
            (walk("tap A"), 3, ["tap A", "tap A", "tap A"]),  # more pages than steps
            (walk("next", "prev"), 2, ["next", "prev"]),  # a walk of arrows only still has pictures
        ]
        for steps, pages, shown in cases:
            with self.subTest(pages=pages, steps=len(steps)):
                self.assertEqual([s["text"] for s in page_steps(steps, pages)], shown)

    def test_no_steps_no_pictures(self):
        self.assertEqual(page_steps([], 2), [])


if __name__ == "__main__":
    unittest.main()
