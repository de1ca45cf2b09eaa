#!/usr/bin/env python3
"""Makes the spoken names of the chapter screen and the song screen's instructions with
espeak-ng's Romanian voice (the same voice, speed and encoding as the tests' clips).

Writes, below assets/Resources/Voices/:
  Chapter/Cap<N>/<Element>.ogg   the label of every element of chapter N's root in
                                 Layouts/InterfaceCapitol.json (Lesson1, Joc1, ...), said when
                                 the pointer comes over it; the clip is named as the element
  Chapter/<Button>.ogg           the screen's own buttons (Back, Play, Song)
  Songs/Help<k>.ogg              the song screen's instructions, played one after another
voices.txt lists each clip with its text: a clip whose text did not change is not made again,
and clips that are no longer wanted are removed. The outputs are committed.

Usage: tools/make_voices.py [--jobs N] [root]
Needs espeak-ng and ffmpeg (installed with apt-get when missing).
"""
import argparse
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_test_voice import ensure_tools, sync_clips  # noqa: E402

BUTTONS = {
    "Back": "Înapoi",
    "Play": "Pornește",
    "Song": "Cântecul capitolului",
}
# In the order the song screen says them; each names the control it shows.
HELP = [
    "Apasă pe butonul verde ca să asculți cântecul.",
    "Cu pauza te oprești, iar cu pătratul o iei de la capăt.",
    "Trage de bulina de pe bară ca să mergi înainte sau înapoi.",
    "Cu bara difuzorului alegi cât de tare cântă.",
]


def chapter_clips(root):
    path = os.path.join(root, "assets", "Resources", "Layouts", "InterfaceCapitol.json")
    with open(path, encoding="utf-8") as f:
        layout = json.load(f)
    out = []
    capitols = next(c for c in layout["children"] if c.get("name") == "Capitols")
    for chapter in capitols["children"]:
        for element in chapter.get("children", []):
            label = next((c for c in element.get("children", []) if c.get("name") == "Label"), None)
            if label is None:
                continue
            text = re.sub(r"\s+", " ", label["text"]).strip()
            out.append((os.path.join("Chapter", chapter["name"], element["name"] + ".ogg"), text))
    for name, text in BUTTONS.items():
        out.append((os.path.join("Chapter", name + ".ogg"), text))
    for k, text in enumerate(HELP, start=1):
        out.append((os.path.join("Songs", f"Help{k}.ogg"), text))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    ensure_tools()
    made, kept, removed = sync_clips(os.path.join(root, "assets", "Resources", "Voices"), "voices.txt",
                                     chapter_clips(root), args.jobs)
    print(f"make_voices: {made} clips made, {kept} unchanged, {removed} removed")


if __name__ == "__main__":
    main()
