#!/usr/bin/env python3
"""Builds the packaged movies from their sources in tools/movies/<name>/.

A slide movie's folder holds its slides (SVG, drawn on the shared backdrop and drawings of
common/defs.svg) and script.txt: a few header lines and then one line per narration step,

    music = C                      # music bed: C, F, G (the key of its tune) or none
    # slide  | pause after (s) | narration (Romanian, spoken with espeak-ng's Romanian voice)
    01.svg   | 0.6             | Bună! Astăzi învățăm zecile și unitățile.

A slide shows from its first line on; consecutive lines of the same slide are one segment.
Each segment lasts a short lead-in, the narration and its pause; slides cross-fade; a soft chime
marks each new slide, and the music bed plays quietly under everything. A narration of "-" is
silence (a slide held for its pause).

An animated movie (the logo) has script.txt with "kind = animation", its duration and its notes
("notes = C5@0.9 E5@1.0", pluck notes at seconds), a template.svg with ${name} placeholders and
animation.txt: keyframes "name time value [ease]" from which each frame's values are eased.

Outputs go to assets/StreamingAssets/<name>.mp4 (H.264 + AAC, index at the front, no metadata),
replaced only when the bytes changed, so the script can run again and again.
Usage: build_movies.py [--only NAME ...] [--keep-work DIR] [--jobs N]
"""

import argparse
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave
from pathlib import Path
from string import Template

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
OUT_DIR = ROOT / "assets" / "StreamingAssets"
FONTS_DIR = ROOT / "assets" / "Resources" / "Fonts"

WIDTH, HEIGHT, FPS = 1280, 720, 25
RATE = 44100
LEAD = 0.5        # seconds of quiet at the start of a segment, while the slide fades in
FADE = 0.5        # cross-fade between slides
TAIL = 0.6        # quiet after the last words, before the movie ends
VOICE = ["espeak-ng", "-v", "ro", "-s", "150", "-p", "48", "-a", "160"]

NOTES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9,
         "A#": 10, "B": 11}
# Arpeggios of four chords (two bars of four notes each), by key; a slow music box.
TUNES = {
    "C": ["C4 E4 G4 E4", "A3 C4 E4 C4", "F3 A3 C4 A3", "G3 B3 D4 B3"],
    "F": ["F3 A3 C4 A3", "D3 F3 A3 F3", "A#2 D3 F3 D3", "C3 E3 G3 E3"],
    "G": ["G3 B3 D4 B3", "E3 G3 B3 G3", "C3 E3 G3 E3", "D3 F#3 A3 F#3"],
}


def run(cmd, **kw):
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)
    if res.returncode != 0:
        sys.exit(f"build_movies: command failed ({res.returncode}): {' '.join(map(str, cmd))}\n{res.stderr}")
    return res.stdout


def sox(*args):
    run(["sox", "-R", "-D", "-q", *map(str, args)])


def frames(seconds):
    return max(1, math.ceil(seconds * FPS - 1e-6))


def wav_samples(path):
    with wave.open(str(path)) as w:
        return w.getnframes()


def parse_script(path):
    header, lines = {}, []
    for num, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if "|" in line:
            parts = [p.strip() for p in line.split("|", 2)]
            if len(parts) != 3:
                sys.exit(f"{path}:{num}: expected 'slide | pause | narration'")
            try:
                pause = float(parts[1])
            except ValueError:
                sys.exit(f"{path}:{num}: pause '{parts[1]}' is not a number")
            if not (path.parent / parts[0]).is_file():
                sys.exit(f"{path}:{num}: no slide {parts[0]}")
            lines.append((parts[0], pause, parts[2]))
        elif "=" in line:
            key, value = (p.strip() for p in line.split("=", 1))
            header[key] = value
        else:
            sys.exit(f"{path}:{num}: neither a header line nor a narration line: {raw}")
    return header, lines


def fontconfig(work):
    """Text is drawn with the repository's own Liberation fonts, whatever the machine has."""
    conf = work / "fonts.conf"
    conf.write_text(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>{FONTS_DIR}</dir><cachedir>{work / 'fontcache'}</cachedir></fontconfig>
""")
    env = dict(os.environ, FONTCONFIG_FILE=str(conf))
    return env


DEFS = None


def shared_defs():
    global DEFS
    if DEFS is None:
        text = (HERE / "common" / "defs.svg").read_text(encoding="utf-8")
        m = re.search(r"<defs>(.*)</defs>", text, re.S)
        DEFS = m.group(1)
    return DEFS


def render_svg(svg_text, out_png, work, env):
    """Renders one slide, with the shared defs put in front of its own content."""
    m = re.search(r"<svg\b[^>]*>", svg_text)
    if not m:
        sys.exit(f"build_movies: not an SVG document (for {out_png.name})")
    full = svg_text[:m.end()] + "\n<defs>" + shared_defs() + "</defs>\n" + svg_text[m.end():]
    src = work / (out_png.stem + ".full.svg")
    src.write_text(full, encoding="utf-8")
    run(["rsvg-convert", "--format=png", "-w", str(WIDTH), "-h", str(HEIGHT), str(src), "-o", str(out_png)], env=env)


def pluck(note, seconds, volume, out):
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "synth", seconds, "pluck", note,
        "fade", "q", 0.005, seconds, seconds * 0.8, "vol", volume)


def music_bed(key, seconds, work):
    """A quiet music-box loop in the given key, as long as the movie, faded in and out."""
    beat = 0.5
    notes = [n for bar in TUNES[key] for n in bar.split()]
    parts = []
    for i, note in enumerate(notes):
        f = work / f"bed_{i:02d}.wav"
        pluck(note, beat, 0.5, f)
        parts.append(f)
    loop = work / "bed_loop.wav"
    sox(*parts, loop)
    loop_len = beat * len(notes)
    bed = work / "bed.wav"
    repeats = max(0, math.ceil(seconds / loop_len) - 1)
    sox(loop, bed, "repeat", repeats, "lowpass", 2500, "reverb", 30, "channels", 1,
        "trim", "0", f"{round(seconds * RATE)}s", "fade", "t", 1.0, f"{round(seconds * RATE)}s", 1.5,
        "vol", 0.16)
    return bed


def chime(work, name, volume=0.22):
    """Two soft bell notes that mark a new slide."""
    a, b, out = work / f"{name}_a.wav", work / f"{name}_b.wav", work / f"{name}.wav"
    pluck("G5", 0.9, volume, a)
    pluck("C6", 0.9, volume * 0.8, b)
    sox("-m", a, b, out)
    return out


def place(clips, seconds, out, work):
    """Mixes clips (path, start second) into one track of the given length."""
    total = round(seconds * RATE)
    silent = work / "silence.wav"
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, silent, "trim", "0", f"{total}s")
    inputs = ["-v", 1, silent]
    for i, (clip, start) in enumerate(clips):
        padded = work / f"{out.stem}_{i:03d}.wav"
        sox(clip, padded, "pad", f"{round(start * RATE)}s", "trim", "0", f"{total}s")
        inputs += ["-v", 1, padded]
    if len(inputs) == 3:
        shutil.copy(silent, out)
    else:
        sox("-m", *inputs, out, "trim", "0", f"{total}s")
    return out


def speak(text, out, work):
    raw = work / (out.stem + ".raw.wav")
    run([*VOICE, "-w", str(raw), text])
    # The voice's 22 kHz to the movie's rate, its silence at both ends cut (the script's pauses
    # set the rhythm), low rumble off, normalised.
    sox(raw, "-r", RATE, "-c", 1, "-b", 16, out, "silence", 1, 0.02, "0.5%", "reverse",
        "silence", 1, 0.02, "0.5%", "reverse", "highpass", 90, "gain", "-n", -2)
    return out


def encode(video_args, audio, work):
    tmp = work / "out.mp4"
    run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *video_args, "-i", str(audio),
         "-map", "[v]", "-map", f"{video_args.count('-i')}:a",
         "-c:v", "libx264", "-preset", "veryslow", "-tune", "stillimage", "-crf", "26",
         "-maxrate", "900k", "-bufsize", "1800k", "-pix_fmt", "yuv420p",
         "-g", str(FPS * 5), "-threads", "2", "-x264-params", "threads=2:lookahead-threads=1",
         "-c:a", "aac", "-b:a", "48k", "-ac", "1", "-ar", str(RATE),
         "-shortest", "-map_metadata", "-1", "-map_chapters", "-1",
         "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
         "-movflags", "+faststart", str(tmp)])
    return tmp


def build_slides(name, folder, header, lines, work, env):
    # Segments: consecutive lines of one slide, each line a narration step.
    segments = []
    for slide, pause, text in lines:
        if not segments or segments[-1]["slide"] != slide:
            segments.append({"slide": slide, "steps": []})
        segments[-1]["steps"].append((pause, text))

    voice_clips, chimes, t = [], [], 0.0
    for si, seg in enumerate(segments):
        seg["start"] = t
        cursor = t + LEAD
        for k, (pause, text) in enumerate(seg["steps"]):
            if text != "-":
                clip = speak(text, work / f"say_{si:02d}_{k}.wav", work)
                voice_clips.append((clip, cursor))
                cursor += wav_samples(clip) / RATE
            cursor += pause
        if si == len(segments) - 1:
            cursor += TAIL
        seg["frames"] = frames(cursor - t)
        t += seg["frames"] / FPS
        if si > 0:
            chimes.append(seg["start"])
    total = t

    # Pictures.
    inputs, chain = [], []
    for si, seg in enumerate(segments):
        png = work / f"slide_{si:02d}.png"
        render_svg((folder / seg["slide"]).read_text(encoding="utf-8"), png, work, env)
        seconds = seg["frames"] / FPS + (FADE if si < len(segments) - 1 else 0)
        inputs += ["-loop", "1", "-framerate", str(FPS), "-t", f"{seconds:.3f}", "-i", str(png)]
        chain.append(f"[{si}:v]format=yuv420p,setsar=1,settb=AVTB,fps={FPS}[s{si}]")
    last = "s0"
    for si in range(1, len(segments)):
        label = f"x{si}"
        chain.append(f"[{last}][s{si}]xfade=transition=fade:duration={FADE}:offset={segments[si]['start']:.3f}[{label}]")
        last = label
    chain.append(f"[{last}]trim=duration={total:.3f},setpts=PTS-STARTPTS[v]")
    video_args = [*inputs, "-filter_complex", ";".join(chain)]

    # Sound.
    voice = place(voice_clips, total, work / "voice.wav", work)
    ding = chime(work, "chime")
    bells = place([(ding, s) for s in chimes], total, work / "bells.wav", work)
    tracks = ["-v", 1, voice, "-v", 1, bells]
    if header.get("music", "C") != "none":
        key = header.get("music", "C")
        if key not in TUNES:
            sys.exit(f"{name}: unknown music '{key}' (one of {', '.join(TUNES)} or none)")
        tracks += ["-v", 1, music_bed(key, total, work)]
    mix = work / "mix.wav"
    sox("-m", *tracks, mix, "gain", "-n", -1.5)
    return encode(video_args, mix, work), total


EASES = {
    "linear": lambda x: x,
    "outquad": lambda x: 1 - (1 - x) ** 2,
    "inquad": lambda x: x * x,
    "inoutquad": lambda x: 2 * x * x if x < 0.5 else 1 - (-2 * x + 2) ** 2 / 2,
    "outback": lambda x: 1 + 2.70158 * (x - 1) ** 3 + 1.70158 * (x - 1) ** 2,
    "step": lambda x: 0.0 if x < 1 else 1.0,
}


def parse_keys(path):
    keys = {}
    for num, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        parts = line.split()
        if len(parts) not in (3, 4) or (len(parts) == 4 and parts[3] not in EASES):
            sys.exit(f"{path}:{num}: expected 'name time value [{'|'.join(EASES)}]'")
        keys.setdefault(parts[0], []).append((float(parts[1]), float(parts[2]), parts[3] if len(parts) == 4 else "linear"))
    for k in keys.values():
        k.sort(key=lambda e: e[0])
    return keys


def value_at(track, t):
    if t <= track[0][0]:
        return track[0][1]
    for (t0, v0, _), (t1, v1, ease) in zip(track, track[1:]):
        if t <= t1:
            x = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
            return v0 + (v1 - v0) * EASES[ease](x)
    return track[-1][1]


def build_animation(name, folder, header, work, env):
    seconds = float(header["duration"])
    template = Template((folder / "template.svg").read_text(encoding="utf-8"))
    keys = parse_keys(folder / "animation.txt")
    count = frames(seconds)
    fdir = work / "frames"
    fdir.mkdir()
    for i in range(count):
        t = i / FPS
        values = {k: f"{value_at(track, t):.3f}" for k, track in keys.items()}
        try:
            svg = template.substitute(values)
        except KeyError as e:
            sys.exit(f"{name}: template.svg uses {e} but animation.txt has no keys for it")
        render_svg(svg, fdir / f"{i:04d}.png", work, env)
    total = count / FPS
    clips = []
    for item in header.get("notes", "").split():
        note, at = item.split("@")
        f = work / f"note_{len(clips)}.wav"
        pluck(note, 2.0, 0.45, f)
        clips.append((f, float(at)))
    notes = place(clips, total, work / "notes.wav", work)
    mix = work / "mix.wav"
    sox(notes, mix, "reverb", 40, "channels", 1, "trim", "0", f"{round(total * RATE)}s",
        "fade", "t", 0, f"{round(total * RATE)}s", 0.4, "gain", "-n", -1.5)
    video_args = ["-framerate", str(FPS), "-i", str(fdir / "%04d.png"), "-filter_complex",
                  "[0:v]format=yuv420p,setsar=1[v]"]
    return encode(video_args, mix, work), total


def build(name, keep):
    folder = HERE / name
    header, lines = parse_script(folder / "script.txt")
    work = Path(tempfile.mkdtemp(prefix=f"movie_{name}_"))
    try:
        env = fontconfig(work)
        if header.get("kind") == "animation":
            tmp, total = build_animation(name, folder, header, work, env)
        else:
            if not lines:
                sys.exit(f"{name}: script.txt has no narration lines")
            tmp, total = build_slides(name, folder, header, lines, work, env)
        out = OUT_DIR / f"{name}.mp4"
        if out.exists() and out.read_bytes() == tmp.read_bytes():
            state = "unchanged"
        else:
            shutil.copyfile(tmp, out)
            state = "wrote"
        return f"{state} {out.relative_to(ROOT)}: {total:.1f} s, {out.stat().st_size // 1024} KiB"
    finally:
        if keep:
            dest = Path(keep) / name
            shutil.rmtree(dest, ignore_errors=True)
            shutil.copytree(work, dest)
        shutil.rmtree(work, ignore_errors=True)


def check_chapters(names):
    """Every movie the proposed chapter playlists name must have its sources here."""
    import json
    data = json.loads((HERE / "chapters.json").read_text(encoding="utf-8"))
    for i, chapter in enumerate(data["chapters"], 1):
        for element in chapter["elements"]:
            if element["type"] == "MOVIE" and element["target"] not in names:
                sys.exit(f"build_movies: chapters.json, chapter {i}: no movie source for '{element['target']}'")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--only", nargs="*", help="build only these movies")
    ap.add_argument("--keep-work", help="copy each movie's work folder (slides, sound) here")
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    names = sorted(p.name for p in HERE.iterdir() if (p / "script.txt").is_file())
    check_chapters(names)
    if args.only:
        unknown = set(args.only) - set(names)
        if unknown:
            sys.exit(f"build_movies: no movie source for {', '.join(sorted(unknown))}")
        names = [n for n in names if n in args.only]
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
        for line in pool.map(build, names, [args.keep_work] * len(names)):
            print("make_movies:", line)


if __name__ == "__main__":
    main()
