#!/usr/bin/env python3
"""Makes the read-aloud clips of the grade-2 tests with espeak-ng's Romanian voice.

For every question of assets/Resources/Tests/<edition>/<TYPE>/Tests.json it writes
  Tests/<edition>/Voice/<ID>_q<n>.ogg        the question (n counted from 1)
  Tests/<edition>/Voice/<ID>_q<n>_a<k>.ogg   its answer k, in the order of the file (k from 1)
Answers are spoken only for the text answers of Romanian and maths questions: the writing tests
ask how a word is written, which hearing it would give away, and picture answers are seen, not
read (their texts describe the pictures, so hearing them would tell which is which). The files are
Ogg Opus, mono, 16 kbit/s (small, and clear enough for speech). The spoken text is the
question without its markup, with the signs said in words (3 × 4 is "3 ori 4"). Voice/voice.txt
lists each clip with the text it says: a clip whose text did not change is not made again, and
clips of questions that are gone are removed. The outputs are committed; the application plays
them on the "VOICE" layer when the child presses the speaker button.

Usage: tools/make_test_voice.py [--jobs N] [root]
Needs espeak-ng and ffmpeg (installed with apt-get when missing).
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

SUBJECTS = ("ROMANA", "MATE", "SCRIS")
SPEED = "140"  # words a minute: slower than the default, for children
PITCH = "45"
# The silence espeak-ng leaves before and after the words.
TRIM = ("silenceremove=start_periods=1:start_threshold=-50dB,areverse,"
        "silenceremove=start_periods=1:start_threshold=-50dB,areverse")

WORDS = [
    ("×", " ori "),
    ("−", " minus "),
    ("+", " plus "),
    ("=", " egal "),
    ("…", ", ... ,"),
    ("„", ""),
    ("”", ""),
    ("–", ", "),
]
# Answers that are a sign alone (which sign fits between two numbers).
SIGNS = {"<": "mai mic", ">": "mai mare", "=": "egal", "?": "semnul întrebării", ".": "punctul",
         "!": "semnul exclamării", ",": "virgula", ":": "două puncte"}
# Subjects whose answers are read too.
READ_ANSWERS = ("ROMANA", "MATE")


def spoken(text):
    text = text.strip()
    if text in SIGNS:
        return SIGNS[text]
    text = re.sub(r"</?(b|i)>", "", text)
    # A punctuation mark named in brackets ("virgula (,)") is said by its name alone.
    text = re.sub(r"\s*\([^\w\s]+\)", "", text)
    for sign, word in WORDS:
        text = text.replace(sign, word)
    return re.sub(r"\s+", " ", text).strip()


def ensure_tools():
    missing = [pkg for tool, pkg in (("espeak-ng", "espeak-ng"), ("ffmpeg", "ffmpeg")) if not shutil.which(tool)]
    if missing:
        print("make_test_voice: installing " + " ".join(missing), file=sys.stderr)
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(sudo + ["apt-get", "install", "-y", "--no-install-recommends"] + missing, check=True,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def make_clip(job):
    text, target = job
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "say.wav")
        subprocess.run(["espeak-ng", "-v", "ro", "-s", SPEED, "-p", PITCH, "-w", wav, text], check=True,
                       stderr=subprocess.DEVNULL)
        tmp = os.path.join(work, "clip.ogg")
        # bitexact with a fixed stream serial: the same text gives the same bytes.
        subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", wav, "-af", TRIM, "-ac", "1",
                        "-c:a", "libopus", "-b:a", "16k", "-application", "voip", "-fflags", "+bitexact",
                        "-flags:a", "+bitexact", "-map_metadata", "-1", "-serial_offset", "1", tmp], check=True)
        shutil.move(tmp, target)
    return target


def sync_clips(folder, manifest_name, clips, jobs):
    """Makes the clips (file name below `folder`, spoken text) whose text changed since the
    manifest listed it or whose file is missing, removes the .ogg files no longer listed and
    writes the manifest again. Returns (made, unchanged, removed)."""
    manifest = os.path.join(folder, manifest_name)
    old = {}
    if os.path.exists(manifest):
        with open(manifest, encoding="utf-8") as f:
            for line in f:
                name, _, text = line.rstrip("\n").partition("\t")
                old[name] = text
    changed = []
    for name, text in clips:
        target = os.path.join(folder, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if old.get(name) != text or not os.path.exists(target):
            changed.append((text, target))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        list(pool.map(make_clip, changed))
    wanted = {os.path.join(folder, name) for name, _ in clips}
    removed = 0
    for base, _, files in os.walk(folder):
        for file in files:
            path = os.path.join(base, file)
            if file.endswith(".ogg") and path not in wanted:
                os.remove(path)
                removed += 1
    with open(manifest, "w", encoding="utf-8") as f:
        f.write("".join(f"{name}\t{text}\n" for name, text in clips))
    return len(changed), len(clips) - len(changed), removed


def clips_of(root, edition):
    """(file name, spoken text) of every clip of the edition."""
    out = []
    for subject in SUBJECTS:
        path = os.path.join(root, "assets", "Resources", "Tests", edition, subject, "Tests.json")
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        pictures = set()
        sprites = os.path.join(os.path.dirname(path), "Sprites.json")
        if os.path.exists(sprites):
            with open(sprites, encoding="utf-8") as f:
                for definition in json.load(f).get("spritesArrayDefintion", []):
                    for exercise in definition.get("ExerciceDefinitions", []):
                        if exercise.get("answerSprites"):
                            pictures.add((definition["DefinitionID"], exercise["exerciseID"]))
        for test in data.get("tests", []):
            for n, question in enumerate(test.get("testsDefinitions", []), start=1):
                base = f"{test['ID']}_q{n}"
                out.append((base + ".ogg", spoken(question["question"])))
                if subject not in READ_ANSWERS or (test["ID"], n) in pictures:
                    continue
                for k, answer in enumerate(question.get("answers", []), start=1):
                    out.append((f"{base}_a{k}.ogg", spoken(answer)))
    # Nothing to say (a text of signs only) makes no clip.
    return [(name, text) for name, text in out if re.search(r"\w", text)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    ensure_tools()
    tests = os.path.join(root, "assets", "Resources", "Tests")
    made = kept = removed = 0
    for edition in sorted(e for e in os.listdir(tests) if os.path.isdir(os.path.join(tests, e, "ROMANA"))):
        counts = sync_clips(os.path.join(tests, edition, "Voice"), "voice.txt", clips_of(root, edition), args.jobs)
        made, kept, removed = made + counts[0], kept + counts[1], removed + counts[2]
    print(f"make_test_voice: {made} clips made, {kept} unchanged, {removed} removed")


if __name__ == "__main__":
    main()
