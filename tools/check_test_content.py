#!/usr/bin/env python3
"""Checks the grade-2 test content in assets/Resources/Tests before it is committed.

For every edition folder (2025, 2026, ...) and subject (ROMANA, MATE, SCRIS) it reads Tests.json,
Sprites.json and Texts.json and reports, with file and place:
  - fields missing, misspelt or of the wrong type (the field names are the data model's own,
    misspellings such as "spritesArrayDefintion" included);
  - test identifiers that are not "Cap<chapter>Test<1|2|3>" for the subject, duplicates, gaps in the
    chapters, fewer than six chapters, chapters that one subject has and another lacks;
  - tests with fewer than 6 or more than 10 questions, questions with fewer than 3 or more than 4
    answers, empty or repeated answers, authoring numbers out of order;
  - texts with cedilla letters (ş ţ instead of ș ț), straight quotes, double blanks, unknown or
    unbalanced tags, "â" at the edge of a word;
  - pictures: every path must lie under Tests/<edition>/ and name a PNG; picture answers must be as
    many as the text answers that describe them; every test needs at least one question with
    pictures; every chapter needs its reading page (ROMANA);
  - maths: every MATE question's correct answer is computed here (from the question's own
    expression, or from the table FACTS below, which may use the value drawn in the question's
    picture) and no wrong answer may have the same value.
It prints "tests: N, questions: N, pictures: N" per subject, per edition and in total, and exits with
1 when anything is wrong. Usage: tools/check_test_content.py [repository root]
"""

import json
import os
import re
import struct
import sys

SUBJECTS = {"ROMANA": 1, "MATE": 2, "SCRIS": 3}
DAYS = ["luni", "marți", "miercuri", "joi", "vineri", "sâmbătă", "duminică"]
MONTHS = ["ianuarie", "februarie", "martie", "aprilie", "mai", "iunie", "iulie", "august", "septembrie",
          "octombrie", "noiembrie", "decembrie"]
VOWELS = set("aăâeiîou")


def day(name, offset):
    return DAYS[(DAYS.index(name) + offset) % 7]


def month(number):
    return MONTHS[number - 1]


# The correct answer of every question whose value cannot be read from the question itself.
# key: (edition, test, question number from 1) -> expression. In an expression, `pic` is the value of
# the question's picture (a count, a length, a sum of money in lei, a number in tens and units) and
# `answers` the text answers. A tuple ("pictures", value) says that the first answer picture shows
# that value and no other answer picture does; ("value", v) that the first text answer, computed,
# gives v and no other does; ("ascending",) that the first answer lists its numbers in increasing
# order and no other does; a plain string is the expected text.
FACTS = {
    # ---- 2025
    ("2025", "Cap1Test2", 3): "pic",
    ("2025", "Cap1Test2", 4): "6 * 10 + 3",
    ("2025", "Cap1Test2", 5): "49 + 1",
    ("2025", "Cap1Test2", 7): ("ascending",),
    ("2025", "Cap1Test2", 8): ("pictures", 32),
    ("2025", "Cap1Test2", 9): "23 + 15",
    ("2025", "Cap2Test2", 5): "45 + 19",
    ("2025", "Cap2Test2", 7): "pic",
    ("2025", "Cap2Test2", 8): "37 + 26",
    ("2025", "Cap2Test2", 9): "48 + 9",
    ("2025", "Cap3Test2", 5): "74 - 38",
    ("2025", "Cap3Test2", 7): "pic - 6",
    ("2025", "Cap3Test2", 8): "50 - 24",
    ("2025", "Cap3Test2", 9): "82 - 47",
    ("2025", "Cap4Test2", 1): "pic",
    ("2025", "Cap4Test2", 2): "100",
    ("2025", "Cap4Test2", 3): ("pictures", "3:00"),
    ("2025", "Cap4Test2", 4): "'kilogramul'",
    ("2025", "Cap4Test2", 5): "'litrul'",
    ("2025", "Cap4Test2", 6): "24",
    ("2025", "Cap4Test2", 7): "25 + 18",
    ("2025", "Cap4Test2", 8): "10 - 4",
    ("2025", "Cap4Test2", 9): "100 - 30",
    ("2025", "Cap5Test2", 1): ("value", 4 + 4 + 4),
    ("2025", "Cap5Test2", 4): "pic * 2",
    ("2025", "Cap5Test2", 6): "pic",
    ("2025", "Cap5Test2", 8): "3 * 10",
    ("2025", "Cap5Test2", 9): ("value", 2 * 5),
    ("2025", "Cap6Test2", 1): "100",
    ("2025", "Cap6Test2", 2): ("pictures", 5),
    ("2025", "Cap6Test2", 3): "day('miercuri', 1)",
    ("2025", "Cap6Test2", 4): "len(DAYS)",
    ("2025", "Cap6Test2", 5): "month(3)",
    ("2025", "Cap6Test2", 6): "18 + 6",
    ("2025", "Cap6Test2", 7): "10 - 7",
    ("2025", "Cap6Test2", 8): "pic",
    ("2025", "Cap6Test2", 9): "day('vineri', -1)",
    ("2025", "Cap2Test3", 2): "3",   # pi-si-că
    ("2025", "Cap2Test3", 8): "2",   # ghioz-dan
    ("2025", "Cap3Test3", 9): "3",
    # ---- 2026
    ("2026", "Cap1Test2", 3): "8 * 10 + 5",
    ("2026", "Cap1Test2", 4): "max(int(a) for a in answers)",
    ("2026", "Cap1Test2", 5): "50 + 10",
    ("2026", "Cap1Test2", 6): ("pictures", 45),
    ("2026", "Cap1Test2", 7): "pic",
    ("2026", "Cap1Test2", 8): "56 + 32",
    ("2026", "Cap1Test2", 9): "79 - 45",
    ("2026", "Cap2Test2", 7): "29 + 43",
    ("2026", "Cap2Test2", 8): "38 + 24",
    ("2026", "Cap2Test2", 6): "pic",
    ("2026", "Cap2Test2", 9): ("value", 60),
    ("2026", "Cap3Test2", 5): "53 - 28",
    ("2026", "Cap3Test2", 6): "pic - 7",
    ("2026", "Cap3Test2", 7): "64 - 37",
    ("2026", "Cap3Test2", 8): "72 - 9",
    ("2026", "Cap4Test2", 1): ("pictures", "8:30"),
    ("2026", "Cap4Test2", 2): "60",
    ("2026", "Cap4Test2", 3): "pic",
    ("2026", "Cap4Test2", 4): "'pepenele'",
    ("2026", "Cap4Test2", 5): "'metrul'",
    ("2026", "Cap4Test2", 6): "10 - 3 * 1",
    ("2026", "Cap4Test2", 7): "12 - 4",
    ("2026", "Cap4Test2", 8): "5 + 2",
    ("2026", "Cap4Test2", 9): "100 + 20",
    ("2026", "Cap5Test2", 1): ("value", 3 * 5),
    ("2026", "Cap5Test2", 5): "pic * 4",
    ("2026", "Cap5Test2", 7): "pic",
    ("2026", "Cap5Test2", 8): "5 * 3",
    ("2026", "Cap5Test2", 9): "12 + 4",
    ("2026", "Cap6Test2", 1): "50 // 10",
    ("2026", "Cap6Test2", 2): ("pictures", 10),
    ("2026", "Cap6Test2", 3): "DAYS[0]",
    ("2026", "Cap6Test2", 4): "month(12)",
    ("2026", "Cap6Test2", 5): "len(MONTHS)",
    ("2026", "Cap6Test2", 6): "3 * 4",
    ("2026", "Cap6Test2", 7): "pic",
    ("2026", "Cap6Test2", 8): "day('luni', 2)",
    ("2026", "Cap6Test2", 9): "50 - 5 - 12",
    ("2026", "Cap6Test1", 6): ("pictures", 20),
    ("2026", "Cap2Test3", 2): "2",   # toam-na
    ("2026", "Cap2Test3", 9): "5",   # în-vă-ță-toa-re
    ("2026", "Cap3Test3", 8): "2",   # the comma and the question mark
}


class Report:
    def __init__(self):
        self.errors = 0
        self.warnings = 0

    def error(self, where, text):
        self.errors += 1
        print(f"error: {where}: {text}")

    def warn(self, where, text):
        self.warnings += 1
        print(f"warning: {where}: {text}")


def strip_tags(text):
    return re.sub(r"</?[a-z]+>", "", text)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def expect_fields(report, where, obj, fields):
    """fields: name -> type or tuple of types. Reports missing, extra and mistyped fields."""
    if not isinstance(obj, dict):
        report.error(where, "expected an object")
        return False
    ok = True
    for name, kind in fields.items():
        if name not in obj:
            report.error(where, f"missing field \"{name}\"")
            ok = False
        elif not isinstance(obj[name], kind) or (kind is int and isinstance(obj[name], bool)):
            report.error(where, f"field \"{name}\" has the wrong type")
            ok = False
    for name in obj:
        if name not in fields:
            report.error(where, f"unknown field \"{name}\" (misspelt?)")
    return ok


def check_text(report, where, text, answer=False, spelling=True):
    if not text.strip():
        report.error(where, "empty text")
        return
    if text != text.strip():
        report.error(where, "blank at the start or the end")
    if "  " in text:
        report.error(where, "two blanks in a row")
    if re.search("[şţŞŢ]", text):
        report.error(where, f"cedilla letter in '{text}': write ș ț (comma below)")
    if re.search("[\"']", text):
        report.error(where, f"straight quote in '{text}': Romanian quotes are „…”")
    tags = re.findall(r"<(/?)([^<>]*)>", text)
    depth = 0
    for closing, name in tags:
        if name not in ("b", "i"):
            report.error(where, f"unknown tag <{closing}{name}>")
        depth += -1 if closing else 1
        if depth < 0 or depth > 1:
            report.error(where, "unbalanced tags")
            break
    if depth not in (0,) and depth >= 0:
        report.error(where, "a tag is not closed")
    plain = strip_tags(text)
    for word in re.findall(r"[A-Za-zĂÂÎȘȚăâîșț]+", plain) if spelling else ():
        low = word.lower()
        if len(low) > 1 and (low.startswith("â") or low.endswith("â")) and low not in ("â",):
            report.error(where, f"'â' at the edge of the word '{word}' (write î)")
    if answer and plain.endswith(" "):
        report.error(where, "answer ends with a blank")


def number_of(text):
    """The value written in an answer: 17 from "17 lei", 3.5 from "3 lei și 50 de bani"."""
    plain = strip_tags(text)
    m = re.match(r"\D*?(\d+)", plain)
    if not m:
        return None
    value = int(m.group(1))
    bani = re.search(r"și (\d+) (?:de )?bani", plain)
    if bani:
        value += int(bani.group(1)) / 100
    return value


def arithmetic(expr):
    expr = expr.replace("−", "-").replace("×", "*").replace("–", "-")
    if not re.fullmatch(r"[\d\s+\-*]+", expr):
        return None
    return eval(expr)  # digits and + - * only


class Pictures:
    """The picture list of an edition: what each picture shows, for the maths checks."""

    def __init__(self, report, folder):
        self.recipes = {}
        manifest = os.path.join(folder, "Pictures", "pictures.txt")
        if os.path.exists(manifest):
            for number, raw in enumerate(open(manifest, encoding="utf-8"), 1):
                line = raw.split("#", 1)[0].split()
                if line:
                    if line[0] in self.recipes:
                        report.error(f"{manifest}:{number}", f"picture '{line[0]}' is listed twice")
                    self.recipes[line[0]] = line[1:]

    def value(self, path):
        recipe = self.recipes.get(path.rsplit("/", 1)[-1])
        if not recipe:
            return None
        kind, args = recipe[0], recipe[1:]
        if kind in ("count", "row"):
            return int(args[1])
        if kind == "groups":
            return int(args[1]) * int(args[2])
        if kind == "tens":
            return int(args[0]) * 10 + int(args[1])
        if kind == "tensadd":
            return int(args[0]) * 10 + int(args[1]) + int(args[2]) * 10 + int(args[3])
        if kind == "ruler":
            return int(args[2]) - int(args[1])
        if kind == "clock":
            return args[0]
        if kind == "money":
            total = 0
            for token in args:
                m = re.fullmatch(r"(\d+)(leu|lei|ban|bani)", token)
                total += int(m.group(1)) * (100 if m.group(2) in ("leu", "lei") else 1)
            return total / 100 if total % 100 else total // 100
        return None


def check_maths(report, where, key, question, answers, sprite_def, pictures):
    text = strip_tags(question)
    bold = re.findall(r"<b>(.*?)</b>", question)
    fact = FACTS.get(key)
    expected = None
    if fact is not None:
        if isinstance(fact, tuple):
            kind = fact[0]
            if kind == "pictures":
                shown = (sprite_def or {}).get("answerSprites") or []
                values = [pictures.value(p) for p in shown]
                if not shown or values[0] != fact[1] or fact[1] in values[1:]:
                    report.error(where, f"the answer pictures show {values}; the first, and only the first, should show {fact[1]}")
                return True
            if kind == "value":
                values = [arithmetic(a) for a in answers]
                if values[0] != fact[1] or fact[1] in values[1:]:
                    report.error(where, f"the answers compute to {values}; the first, and only the first, should give {fact[1]}")
                return True
            if kind == "ascending":
                def ordered(a):
                    nums = [int(n) for n in re.findall(r"\d+", a)]
                    return nums == sorted(nums)
                flags = [ordered(a) for a in answers]
                if not flags[0] or any(flags[1:]):
                    report.error(where, "only the first answer should be in increasing order")
                return True
        pic = None
        qs = (sprite_def or {}).get("questionSprite")
        if qs:
            pic = pictures.value(qs)
        if "pic" in fact and pic is None:
            report.error(where, "the fact uses the picture's value, but the question has no picture that shows one")
            return True
        expected = eval(fact, {"pic": pic, "answers": answers, "day": day, "month": month, "DAYS": DAYS,
                               "MONTHS": MONTHS, "max": max, "int": int, "len": len})
    if all("=" in a for a in answers):
        truth = []
        for a in answers:
            left, right = a.split("=")
            truth.append(arithmetic(left) == arithmetic(right))
        if not truth[0] or any(truth[1:]):
            report.error(where, f"only the first equation should be true: {truth}")
        if expected is not None and arithmetic(answers[0].split("=")[1]) != expected:
            report.error(where, f"the first equation should give {expected}")
        return True
    if expected is not None:
        pass
    elif bold and "…" in bold[0] and "=" in bold[0]:
        sums = []
        for a in answers:
            left, right = bold[0].replace("…", a).split("=")
            sums.append(arithmetic(left) == arithmetic(right))
        if not sums[0] or any(sums[1:]):
            report.error(where, f"only the first answer should complete '{bold[0]}': {sums}")
        return True
    elif bold and "…" in bold[0] and all(a in ("<", ">", "=") for a in answers):
        a_, b_ = (int(x) for x in bold[0].split("…"))
        right = "<" if a_ < b_ else ">" if a_ > b_ else "="
        if answers[0] != right:
            report.error(where, f"'{bold[0]}' needs '{right}'")
        return True
    elif text.startswith("Cât face") and bold:
        expected = arithmetic(bold[0])
        if expected is None:
            report.error(where, f"cannot compute '{bold[0]}'")
            return True
    else:
        return False
    if isinstance(expected, str):
        if strip_tags(answers[0]) != expected:
            report.error(where, f"the correct answer is '{expected}', not '{answers[0]}'")
        if expected in answers[1:]:
            report.error(where, f"a wrong answer is also '{expected}'")
        return True
    got = number_of(answers[0])
    if got != expected:
        report.error(where, f"the correct answer is {expected}, but the first answer says '{answers[0]}'")
    unit = lambda a: re.sub(r"[\d\s]+", " ", strip_tags(a)).strip()  # noqa: E731
    for wrong in answers[1:]:
        if number_of(wrong) == expected and unit(wrong) == unit(answers[0]):
            report.error(where, f"the wrong answer '{wrong}' has the correct value {expected}")
    return True


def check_subject(report, root, edition, subject, pictures, chapters_seen):
    folder = os.path.join(root, "assets", "Resources", "Tests", edition, subject)
    stats = {"tests": 0, "questions": 0, "pictures": set()}
    files = {}
    for name in ("Tests.json", "Sprites.json", "Texts.json"):
        path = os.path.join(folder, name)
        try:
            with open(path, encoding="utf-8") as f:
                files[name] = json.load(f)
        except FileNotFoundError:
            report.error(os.path.relpath(path, root), "missing: a data set needs all three files")
        except json.JSONDecodeError as e:
            report.error(f"{os.path.relpath(path, root)}:{e.lineno}:{e.colno}", f"not valid JSON: {e.msg}")
    if len(files) < 3:
        return stats
    rel = lambda name: os.path.relpath(os.path.join(folder, name), root)  # noqa: E731

    def picture(where, path):
        if not isinstance(path, str):
            report.error(where, "a picture path must be a text")
            return
        if not path.startswith(f"Tests/{edition}/") or ".." in path or path.endswith(".png"):
            report.error(where, f"'{path}': pictures are named Tests/{edition}/... without extension")
        file = os.path.join(root, "assets", "Resources", path + ".png")
        if not os.path.isfile(file):
            report.error(where, f"'{path}': no such picture ({os.path.relpath(file, root)})")
        elif png_size(file) is None:
            report.error(where, f"'{path}': not a PNG")
        stats["pictures"].add(path)

    # questions
    tests = files["Tests.json"]
    by_id = {}
    where = rel("Tests.json")
    if expect_fields(report, where, tests, {"tests": list}):
        for i, test in enumerate(tests["tests"]):
            w = f"{where}: tests[{i}]"
            if not expect_fields(report, w, test, {"ID": str, "testsDefinitions": list}):
                continue
            tid = test["ID"]
            w = f"{where}: {tid}"
            m = re.fullmatch(r"Cap([1-9]\d*)Test([1-9])", tid)
            if not m:
                report.error(w, "the identifier is not Cap<chapter>Test<number>")
                continue
            if int(m.group(2)) != SUBJECTS[subject]:
                report.error(w, f"a {subject} test is numbered Test{SUBJECTS[subject]}")
            if tid in by_id:
                report.error(w, "two tests have this identifier")
            by_id[tid] = test
            chapters_seen.setdefault(subject, set()).add(int(m.group(1)))
            defs = test["testsDefinitions"]
            if not 6 <= len(defs) <= 10:
                report.error(w, f"{len(defs)} questions; a test has 6 to 10")
            stats["tests"] += 1
            stats["questions"] += len(defs)
            for q, item in enumerate(defs, 1):
                wq = f"{w}: question {q}"
                if not expect_fields(report, wq, item, {"testID": int, "question": str, "answers": list}):
                    continue
                if item["testID"] != q:
                    report.error(wq, f"testID is {item['testID']}; number the questions 1, 2, 3, ... in order")
                check_text(report, wq, item["question"])
                answers = item["answers"]
                if not 3 <= len(answers) <= 4:
                    report.error(wq, f"{len(answers)} answers; a question has 3 or 4")
                if not all(isinstance(a, str) for a in answers):
                    report.error(wq, "every answer is a text")
                    continue
                for k, a in enumerate(answers):
                    # wrong answers of spelling questions are misspelt on purpose
                    check_text(report, wq, a, answer=True, spelling=k == 0)
                if len(set(answers)) != len(answers):
                    report.error(wq, f"repeated answer in {answers}")

    # pictures
    sprites = files["Sprites.json"]
    where = rel("Sprites.json")
    sprite_defs = {}
    if expect_fields(report, where, sprites, {"SET": str, "spritesArrayDefintion": list}):
        for i, arr in enumerate(sprites["spritesArrayDefintion"]):
            w = f"{where}: spritesArrayDefintion[{i}]"
            if not expect_fields(report, w, arr, {"DefinitionID": str, "ExerciceDefinitions": list}):
                continue
            tid = arr["DefinitionID"]
            w = f"{where}: {tid}"
            if tid not in by_id:
                report.error(w, "no test has this identifier")
                continue
            if any(k[0] == tid for k in sprite_defs):
                report.error(w, "the test has two picture entries; only the first is used")
                continue
            count = len(by_id[tid]["testsDefinitions"])
            for j, ex in enumerate(arr["ExerciceDefinitions"]):
                wj = f"{w}: ExerciceDefinitions[{j}]"
                if not expect_fields(report, wj, ex, {"exercise": str, "exerciseID": int, "answerSprites": list,
                                                      "questionSprite": (str, type(None))}):
                    continue
                n = ex["exerciseID"]
                wj = f"{w}: exerciseID {n}"
                if not 1 <= n <= count:
                    report.error(wj, f"the test has questions 1 to {count}")
                    continue
                if (tid, n) in sprite_defs:
                    report.error(wj, "two picture entries for one question; only the first is used")
                    continue
                sprite_defs[(tid, n)] = ex
                shown = ex["answerSprites"]
                if not shown and ex["questionSprite"] is None:
                    report.error(wj, "neither answer pictures nor a question picture")
                if shown:
                    answers = by_id[tid]["testsDefinitions"][n - 1]["answers"]
                    if len(shown) != len(answers):
                        report.error(wj, f"{len(shown)} answer pictures for {len(answers)} text answers that describe them")
                    if len(set(shown)) != len(shown):
                        report.error(wj, "the same picture twice among the answers")
                for p in shown:
                    picture(wj, p)
                    size = png_size(os.path.join(root, "assets", "Resources", p + ".png")) if os.path.isfile(
                        os.path.join(root, "assets", "Resources", p + ".png")) else None
                    if size and not (200 <= size[0] <= 320 and 200 <= size[1] <= 320):
                        report.warn(wj, f"answer picture '{p}' is {size[0]} x {size[1]}; answers are about 256 x 256")
                if ex["questionSprite"] is not None:
                    picture(wj, ex["questionSprite"])
    for tid in by_id:
        if not any(k[0] == tid for k in sprite_defs):
            report.error(f"{where}: {tid}", "the test has no question with pictures")

    # reading texts
    texts = files["Texts.json"]
    where = rel("Texts.json")
    if expect_fields(report, where, texts, {"allTexts": list}):
        for i, entry in enumerate(texts["allTexts"]):
            if expect_fields(report, f"{where}: allTexts[{i}]", entry, {"textSprite": str}):
                picture(f"{where}: allTexts[{i}]", entry["textSprite"])
                size = png_size(os.path.join(root, "assets", "Resources", entry["textSprite"] + ".png")) \
                    if os.path.isfile(os.path.join(root, "assets", "Resources", entry["textSprite"] + ".png")) else None
                if size and size != (1000, 700):
                    report.warn(f"{where}: allTexts[{i}]", f"reading page is {size[0]} x {size[1]}, not 1000 x 700")
        if subject == "ROMANA":
            for chapter in sorted(chapters_seen.get(subject, ())):
                if chapter > len(texts["allTexts"]):
                    report.error(where, f"chapter {chapter} has no reading text (entry {chapter - 1})")

    # maths and counted answers
    for tid, test in by_id.items():
        for q, item in enumerate(test["testsDefinitions"], 1):
            if not isinstance(item, dict) or not isinstance(item.get("answers"), list) or len(item["answers"]) < 2:
                continue
            key = (edition, tid, q)
            w = f"{rel('Tests.json')}: {tid}: question {q}"
            checked = False
            if subject == "MATE" or key in FACTS:
                checked = check_maths(report, w, key, item["question"], item["answers"], sprite_defs.get((tid, q)), pictures)
            m = re.match(r"Câte (vocale|consoane) are cuvântul <b>(\w+)</b>\?", item["question"])
            if m:
                letters = [c for c in m.group(2).lower()]
                n = sum((c in VOWELS) == (m.group(1) == "vocale") for c in letters)
                if number_of(item["answers"][0]) != n or any(number_of(a) == n for a in item["answers"][1:]):
                    report.error(w, f"'{m.group(2)}' has {n} {m.group(1)}")
                checked = True
            if subject == "MATE" and not checked:
                report.error(w, "no check computes this maths answer: add it to FACTS in tools/check_test_content.py")
    for key in FACTS:
        if key[0] == edition and key[1] in by_id and key[2] > len(by_id[key[1]]["testsDefinitions"]):
            report.error(rel("Tests.json"), f"FACTS names question {key[2]} of {key[1]}, which has fewer questions")
    return stats


def spell(report, base, editions):
    """Words the Romanian dictionary does not know, in the questions, the correct answers and the
    reading texts (wrong answers of spelling questions are misspelt on purpose). Needs hunspell
    with its Romanian dictionary (Debian: hunspell hunspell-ro); names come up too, read the list."""
    import subprocess
    for edition in editions:
        words = {}
        for subject in SUBJECTS:
            try:
                tests = json.load(open(os.path.join(base, edition, subject, "Tests.json"), encoding="utf-8"))["tests"]
            except (OSError, ValueError, KeyError):
                continue
            for test in tests:
                for q, item in enumerate(test.get("testsDefinitions", []), 1):
                    syllables = "silabe" in item.get("question", "")
                    for text in [item.get("question", "")] + item.get("answers", [])[:1]:
                        for word in re.findall(r"[\wăâîșțĂÂÎȘȚ]+(?:-[\wăâîșț]+)*", strip_tags(text)):
                            if syllables and "-" in word:
                                continue
                            words.setdefault(word, f"{edition} {test.get('ID')} question {q}")
        texts = os.path.join(base, edition, "Texts")
        for name in sorted(os.listdir(texts)) if os.path.isdir(texts) else ():
            if name.endswith(".txt"):
                for line in open(os.path.join(texts, name), encoding="utf-8").read().splitlines()[2:]:
                    for word in re.findall(r"[\wăâîșțĂÂÎȘȚ]+(?:-[\wăâîșț]+)*", line):
                        words.setdefault(word, f"{edition} Texts/{name}")
        try:
            out = subprocess.run(["hunspell", "-d", "ro_RO", "-l"], input="\n".join(words), capture_output=True,
                                 text=True, check=True).stdout
        except (OSError, subprocess.CalledProcessError) as e:
            report.warn("spell", f"hunspell with ro_RO is not available ({e})")
            return
        for word in sorted(set(out.split())):
            report.warn(words.get(word, edition), f"the dictionary does not know '{word}'")


def main():
    args = [a for a in sys.argv[1:] if a != "--spell"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    base = os.path.join(root, "assets", "Resources", "Tests")
    report = Report()
    totals = {"tests": 0, "questions": 0, "pictures": 0}
    editions = sorted(e for e in os.listdir(base) if re.fullmatch(r"\d{4}", e) and os.path.isdir(os.path.join(base, e)))
    if not editions:
        report.error(base, "no edition folders")
    for edition in editions:
        pictures = Pictures(report, os.path.join(base, edition))
        chapters = {}
        used = set()
        ed = {"tests": 0, "questions": 0}
        for subject in SUBJECTS:
            stats = check_subject(report, root, edition, subject, pictures, chapters)
            used |= stats["pictures"]
            ed["tests"] += stats["tests"]
            ed["questions"] += stats["questions"]
            print(f"{edition} {subject}: tests: {stats['tests']}, questions: {stats['questions']}, pictures: {len(stats['pictures'])}")
        all_chapters = set().union(*chapters.values()) if chapters else set()
        if all_chapters and sorted(all_chapters) != list(range(1, max(all_chapters) + 1)):
            report.error(edition, f"the chapters {sorted(all_chapters)} have gaps")
        if len(all_chapters) < 6:
            report.error(edition, f"{len(all_chapters)} chapters; an edition has at least six")
        for subject in SUBJECTS:
            missing = all_chapters - chapters.get(subject, set())
            if missing:
                report.error(f"{edition} {subject}", f"no test for chapters {sorted(missing)}")
        folder = os.path.join(base, edition, "Pictures")
        if os.path.isdir(folder):
            for name in sorted(os.listdir(folder)):
                if name.endswith(".png") and f"Tests/{edition}/Pictures/{name[:-4]}" not in used:
                    report.warn(f"{edition}/Pictures/{name}", "no question uses this picture")
                if name.endswith(".png") and name[:-4] not in pictures.recipes:
                    report.warn(f"{edition}/Pictures/{name}", "not in pictures.txt: the picture script will not remake it")
            for name in pictures.recipes:
                if not os.path.isfile(os.path.join(folder, name + ".png")):
                    report.error(f"{edition}/Pictures/pictures.txt", f"'{name}' has no PNG: run tools/gfx/make_test_pictures.sh")
        print(f"{edition}: tests: {ed['tests']}, questions: {ed['questions']}, pictures: {len(used)}")
        totals["tests"] += ed["tests"]
        totals["questions"] += ed["questions"]
        totals["pictures"] += len(used)
    print(f"tests: {totals['tests']}, questions: {totals['questions']}, pictures: {totals['pictures']}")
    if "--spell" in sys.argv:
        spell(report, base, editions)
    if report.errors or report.warnings:
        print(f"{report.errors} errors, {report.warnings} warnings")
    return 1 if report.errors else 0


if __name__ == "__main__":
    sys.exit(main())
