#!/usr/bin/env python3
"""Writes the school-book journeys, by object path, from the main interface, one per edition:

  book_<edition>.jsonl          opens the edition's closed book and takes three tests to their
                                results (JOURNEYS: a Romanian, a maths and a writing test), each
                                chosen through a chapter button (a click unfolds the chapter, a
                                click on a subject mark chooses) or the table of contents' buttons,
                                going home after each result
  book_<edition>_restart.jsonl  the next start on the same data folder: the same book open, its
                                table of contents showing the three results
  *.moments                     the frames whose pictures the journey test compares, "FRAME NAME"

Every question is answered once its text is typed (0.025 s a letter) and its answer has grown in
enough to be clicked: the right answer (CORRECT: its slot under the app's --seed 7), except the
questions in WRONG (by default the first), answered with another one. The waits come from the
questions' texts, so after a change of the tests' data run this again:

  python3 tests/e2e/sessions/book_journey.py

and, when the data's answers changed, find the right slots again: "book_journey.py K DIR" writes
sessions that answer every question in slot K (1, 2, 3) into DIR; replay each with --seed 7 and
read the order of "GOOD ANSWER!" and "BAD!" lines on the console (a question right in none of the
three has its right answer in slot 4).
"""

import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.join(HERE, "..", "..", "..", "assets", "Resources", "Tests")

BOOK = "Interface/BookSpot/Book"
SCREEN = "Clasa2Tests/TestCanvas/SpawnContainer/QuestionScreen/Root"
CONTINUE = "Clasa2Tests/TestCanvas/Continue/Root/Button"
READ_CLOSE = "Clasa2Tests/TestCanvas/TextRead/Root/Close"
HOME = "Clasa2Tests/TestCanvas/Finish/Root/Panel/Home"

SUBJECTS = {1: ("ROMANA", "ro", "Romana"), 2: ("MATE", "mate", "Mate"), 3: ("SCRIS", "scris", "Scris")}

# Frames at 60 per second.
LOAD = 110           # from the choice to the test scene shown (the loading screen in and out)
READING = 40         # the reading text up before its close button is pressed
TYPED = 1.5          # frames a letter (0.025 s)
SHOWN = 55           # the answers grown in (0.5 s, the last 0.3 s later): the first question's picture
GROWING = 20         # the first answer clickable, still growing in; each next one grows
GROW_STEP = 6        # 0.1 s later
PROMPT = 80          # from an answer to its continue prompt, grown in (1 s, then 0.25 s)
FEEDBACK = 30        # the feedback's picture: half a second after the answer
RESULT = 130         # from the last answer to the result shown (1 s, then its panel)
HOME_LOAD = 120      # from the home button to the main interface shown with its book
BOOK_OPEN = 45       # a closed book's press, then its open page
UNFOLD = 15          # a chapter's marks unfolded
CONTENTS = 30        # the table of contents up

SLOT = 0             # finding the right answers: every question answered in this slot
# The slot of each question's right answer under the journey's seed, and the questions answered
# wrong (by default the first one).
CORRECT = {
    "2025_Cap3Test1": [4, 3, 3, 4, 4, 2, 3, 3, 4],
    "2025_Cap5Test2": [3, 4, 3, 2, 2, 1, 3, 2, 3],
    "2025_Cap4Test3": [3, 3, 1, 4, 3, 2, 3, 4],
    "2026_Cap6Test1": [4, 2, 2, 1, 1, 2, 2, 3, 1],
    "2026_Cap2Test2": [4, 4, 2, 4, 2, 2, 1, 2, 4],
    "2026_Cap4Test3": [3, 2, 4, 2, 4, 3, 1, 2],
}
WRONG = {"2025_Cap5Test2": (0, 6), "2026_Cap6Test1": (0, 3), "2026_Cap2Test2": (4,)}


class Session:
    def __init__(self):
        self.lines = []
        self.moments = []
        self.frame = 30

    def event(self, kind, path, frame=None, **extra):
        line = {"frame": self.frame if frame is None else frame, "type": kind}
        if kind != "PointerMove":
            line["button"] = 0
        line["path"] = path
        line.update(extra)
        self.lines.append(line)

    def click(self, path):
        """Moved there, pressed, released two frames later; the clock moves on past it."""
        self.event("PointerMove", path)
        self.event("PointerDown", path, self.frame + 1)
        self.event("PointerUp", path, self.frame + 3)
        self.frame += 3

    def wait(self, frames):
        self.frame += frames

    def picture(self, name, frame=None):
        self.moments.append((self.frame if frame is None else frame, name))

    def write(self, name):
        """Writes the session and its moments; returns the number of frames to run."""
        with open(os.path.join(HERE, name + ".jsonl"), "w", encoding="utf-8") as out:
            for line in self.lines:
                out.write(json.dumps(line, ensure_ascii=False) + "\n")
        with open(os.path.join(HERE, name + ".moments"), "w", encoding="utf-8") as out:
            for frame, moment in self.moments:
                out.write(f"{frame} {moment}\n")
        return self.frame + 1


def load(edition, folder, name):
    with open(os.path.join(TESTS, edition, folder, name), encoding="utf-8") as f:
        return json.load(f)


def questions(edition, chapter, number):
    """(letters, picture answers) of each question of the test."""
    folder = SUBJECTS[number][0]
    test_id = f"Cap{chapter}Test{number}"
    test = next(t for t in load(edition, folder, "Tests.json")["tests"] if t["ID"] == test_id)
    pictures = set()
    for d in load(edition, folder, "Sprites.json")["spritesArrayDefintion"]:
        if d["DefinitionID"] == test_id:
            pictures = {e["exerciseID"] for e in d["ExerciceDefinitions"] if e["answerSprites"]}
    return [(len(re.sub(r"<[^>]*>", "", q["question"])), i + 1 in pictures)
            for i, q in enumerate(test["testsDefinitions"])]


def take_test(s, edition, chapter, number):
    """From the moment the test was chosen to the main interface back, after its result."""
    name = f"{edition}_Cap{chapter}Test{number}"
    right = CORRECT.get(name)
    s.wait(LOAD)
    if number == 1:
        s.wait(READING)
        s.click(READ_CLOSE)
    qs = questions(edition, chapter, number)
    for i, (letters, pictures) in enumerate(qs):
        if SLOT:
            slot = SLOT
        elif i in WRONG.get(name, (0,)):
            slot = right[i] % 3 + 1  # a plausible mistake: another answer
        else:
            slot = right[i]
        s.wait(math.ceil(letters * TYPED) + (SHOWN if i == 0 else GROWING + GROW_STEP * (slot - 1)))
        if i == 0:
            s.picture(name + "_question", s.frame - 1)
        s.click(f"{SCREEN}/Answers/{'Pictures' if pictures else 'Text'}/Answer{slot}")
        if i == 0:
            s.picture(name + "_feedback", s.frame + FEEDBACK)
        if i + 1 < len(qs):
            s.wait(PROMPT)
            s.click(CONTINUE)
    s.wait(RESULT)
    s.picture(name + "_result")
    s.click(HOME)
    s.wait(HOME_LOAD)


def by_chapter(s, edition, chapter, number, picture=None):
    page = f"{BOOK}/Edition{edition}/Page/Set_{chapter}"
    s.click(page)
    s.wait(UNFOLD)
    if picture:
        s.picture(picture)
    s.click(f"{page}/Subjects/{SUBJECTS[number][1]}")
    take_test(s, edition, chapter, number)


def by_contents(s, edition, chapter, number, picture=None):
    s.click(f"{BOOK}/Edition{edition}/Page/Contents")
    s.wait(CONTENTS)
    if picture:
        s.picture(picture)
    s.click(f"{BOOK}/Edition{edition}/Contents/Panel/Set_{chapter}/{SUBJECTS[number][2]}")
    take_test(s, edition, chapter, number)


# Each edition's journey: (how the test is chosen, chapter, test number), from its closed book.
JOURNEYS = {
    "2025": [(by_chapter, 3, 1), (by_chapter, 5, 2), (by_contents, 4, 3)],
    "2026": [(by_contents, 6, 1), (by_chapter, 2, 2), (by_chapter, 4, 3)],
}


def journey(edition):
    s = Session()
    s.click(f"{BOOK}/Shelf/Book{edition}")
    s.wait(BOOK_OPEN)
    for k, (choose, chapter, number) in enumerate(JOURNEYS[edition]):
        picture = None
        if k == 0:
            picture = f"{edition}_book_unfolded" if choose is by_chapter else f"{edition}_book_contents"
        choose(s, edition, chapter, number, picture)
    s.picture(f"{edition}_book_back")
    return s.write(f"book_{edition}")


def restart(edition):
    """The next start: the same book open again, and its table of contents with the results."""
    s = Session()
    s.click(f"{BOOK}/Edition{edition}/Page/Contents")
    s.wait(CONTENTS)
    s.picture(f"{edition}_restart_contents")
    return s.write(f"book_{edition}_restart")


if __name__ == "__main__":
    import sys
    if len(sys.argv) > 1:  # finding the right answers: every question answered in this slot
        SLOT = int(sys.argv[1])
        HERE = sys.argv[2]
    for edition in JOURNEYS:
        print(f"book_{edition}:", journey(edition), "frames;", f"book_{edition}_restart:", restart(edition))
