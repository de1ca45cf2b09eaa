#!/usr/bin/env python3
"""Writes sessions/arcade_cap4game1.jsonl: from chapter 4's screen to its game (the
bee's meadow, cap4game1) played to the hive, the stars on "Outro" and back to the chapter screen
(the app starts on chapter 4's screen: --chapter 4, with --simulated-media).

The rows of flowers depend on the seed, so the script first replays the way into the game and
reads the rows the game logs ("cap4game1 rows: ..."), then flies the bee with the arrow keys the
way the game moves it (speeds, limits and the touch distance of Layouts/Cap4Game1.json and
Cap4Game1Scene.cpp), touching a wrong flower first in rows 2 and 5. The first steps use the
on-screen arrows by object path. Run it again after changing the game's geography or the seed.
Usage: tests/e2e/make_arcade_session.py build/debug/app/kivapp
"""
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile

SEED = 11
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "sessions", "arcade_cap4game1.jsonl")

# The game's geography and speeds (world units, per second).
FIRST_ROW_X, ROW_SPACING, HIVE_X = 4.0, 9.0, 76.0
FLOWER_Y = [2.2, 0.0, -2.2]
H_SPEED, V_SPEED = 4.5, 3.8
MIN_X, MIN_Y, MAX_Y = -7.6, -3.3, 2.9
TOUCH = 1.15
LEFT, RIGHT, UP, DOWN = 276, 275, 273, 274

GAME = "Cap4Game1/Main Camera/"
PREFIX = [
    (60, "InterfaceCapitol/Capitols/Cap4/2"),
    (120, "InterfaceCapitol/Play"),
]
GAME_FRAME = 320  # the loading screen has gone and the game has been on screen for a while
APP_ARGS = ["--headless", "--fixed-step", "--chapter", "4", "--simulated-media", "--seed", str(SEED)]


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def click(events, frame, path):
    events.append({"frame": frame, "type": "PointerDown", "button": 0, "path": path})
    events.append({"frame": frame + 2, "type": "PointerUp", "button": 0, "path": path})


def read_rows(app):
    events = []
    for frame, path in PREFIX:
        click(events, frame, path)
    with tempfile.TemporaryDirectory() as work:
        prefix = os.path.join(work, "prefix.jsonl")
        with open(prefix, "w") as f:
            for e in events:
                f.write(json.dumps(e, ensure_ascii=False) + "\n")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", ALSOFT_DRIVERS="null", KIV_HTTP_LOOPBACK_ONLY="1")
        out = subprocess.run([app] + APP_ARGS + ["--frames", str(GAME_FRAME), "--replay", prefix,
                                                 "--data-dir", os.path.join(work, "data")],
                             env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=True).stdout
    line = next(l for l in out.splitlines() if l.startswith("cap4game1 rows:"))
    rows = []
    for a, b, answers in re.findall(r"(\d+) × (\d+) = \? \(([\d, ]+)\);", line):
        values = [int(v) for v in answers.split(",")]
        rows.append(values.index(int(a) * int(b)))  # which flower is right
    return events, rows, line


class Bee:
    """The bee as ArrowKeyMover and BeeMeadowGame move it, frame by frame."""

    def __init__(self, rows):
        self.x, self.y = f32(-5.5), f32(0.0)
        self.rows = rows
        self.row = 0
        self.gray = set()
        self.max_x = FIRST_ROW_X
        self.dt = f32(1.0 / 60)

    def touched(self):
        if self.row >= len(self.rows):
            return None
        rx = FIRST_ROW_X + ROW_SPACING * self.row
        for k, fy in enumerate(FLOWER_Y):
            if (self.row, k) in self.gray:
                continue
            if math.hypot(rx - self.x, fy - self.y) <= TOUCH:
                return k
        return None

    def frame(self, keys):
        k = self.touched()
        if k is not None:
            if k == self.rows[self.row]:
                for other in range(3):
                    self.gray.add((self.row, other))
                self.row += 1
                self.max_x = FIRST_ROW_X + ROW_SPACING * self.row if self.row < len(self.rows) else HIVE_X
            else:
                self.gray.add((self.row, k))
        for key in keys:
            if key in (LEFT, RIGHT):
                x = f32(self.x + f32(f32(-H_SPEED if key == LEFT else H_SPEED) * self.dt))
                if (key == LEFT and x >= MIN_X) or (key == RIGHT and x <= self.max_x):
                    self.x = x
            else:
                y = f32(self.y + f32(f32(V_SPEED if key == UP else -V_SPEED) * self.dt))
                if (key == UP and y <= MAX_Y) or (key == DOWN and y >= MIN_Y):
                    self.y = y


def main():
    app = sys.argv[1] if len(sys.argv) > 1 else "build/debug/app/kivapp"
    events, rows, line = read_rows(app)
    bee = Bee(rows)
    frame = GAME_FRAME

    def hold(key, until, margin=0, limit=900, path=None):
        nonlocal frame
        if path:
            events.append({"frame": frame, "type": "PointerDown", "button": 0, "path": GAME + path})
        else:
            events.append({"frame": frame, "type": "KeyDown", "key": key})
        n = 0
        while not until() and n < limit:
            bee.frame([key])
            frame += 1
            n += 1
        for _ in range(margin):
            bee.frame([key])
            frame += 1
        if path:
            events.append({"frame": frame, "type": "PointerUp", "button": 0, "path": GAME + path})
        else:
            events.append({"frame": frame, "type": "KeyUp", "key": key})
        bee.frame([])
        frame += 2
        bee.frame([])

    def line_up(k):
        target = FLOWER_Y[k]
        if abs(bee.y - target) < 0.05:
            return
        rx = FIRST_ROW_X + ROW_SPACING * bee.row
        if rx - bee.x < 1.9:  # away from the row first, so that no other flower is brushed
            hold(LEFT, lambda: rx - bee.x >= 1.9)
        key = UP if target > bee.y else DOWN
        hold(key, lambda: abs(bee.y - target) < 0.04 or (key == UP) != (target > bee.y))

    def fly_to(k):
        line_up(k)
        row = bee.row
        hold(RIGHT, lambda: (row, k) in bee.gray, margin=8)

    # The on-screen arrows first: a little up and back down, then right.
    hold(UP, lambda: bee.y > 0.6, path="Up")
    hold(DOWN, lambda: bee.y < 0.03, path="Down")
    hold(RIGHT, lambda: bee.x > -4.0, path="Right")
    bee.y = f32(bee.y)
    wrong_at = 0
    for r, right in enumerate(rows):
        if r in (1, 4):
            fly_to((right + 1) % 3)  # a wrong one first
            wrong_at = frame
        fly_to(right)
    hold(RIGHT, lambda: bee.x >= HIVE_X - 1.0, margin=4)
    home = frame
    outro = home + 90 + 400  # the stars' screen after the game's pause and the loading screen
    click(events, outro, "Outro/Continue")
    with open(OUT, "w") as f:
        for e in sorted(events, key=lambda e: e["frame"]):
            f.write(json.dumps(e, ensure_ascii=False) + "\n")
    print(f"{OUT}: {len(events)} events; the second wrong flower left at frame {wrong_at}, home at {home}, "
          f"Continue at {outro}; {line}")


if __name__ == "__main__":
    main()
