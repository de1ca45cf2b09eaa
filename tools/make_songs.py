#!/usr/bin/env python3
"""Makes the chapters' songs: a short tune played with sox and verses about the chapter's lesson
said over it by espeak-ng's Romanian voice.

Writes assets/Resources/Songs/cap<N>.ogg (Ogg Vorbis, mono, 22 050 Hz: small, and the song
screen loads it whole). Each song is an intro of two bars, one line of verse over every two bars
of the tune, and a closing bar; a line too long for its bars is said a little faster. The tune,
the verses and the tempo are below; Songs/songs.txt records what each file was made from, so
that an unchanged song is not made again. The outputs are committed.

Usage: tools/make_songs.py [root]
Needs sox, espeak-ng and ffmpeg (installed with apt-get when missing).
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

RATE = "22050"
BEAT = 0.5  # seconds (120 beats a minute)
BAR = 4  # beats

# Per chapter: the title the intro says, four lines of verse, the tune (notes of one bar each,
# "-" holds the note before) and the chords under it (one root per bar).
SONGS = {
    1: {
        "title": "Cântecul numerelor",
        "verses": [
            "Zece, douăzeci, treizeci, patruzeci,",
            "cincizeci, șaizeci, șaptezeci, optzeci!",
            "Nouăzeci și o sută, hai să numărăm,",
            "zeci și unități cu drag învățăm!",
        ],
        "tune": [["C5", "E5", "G5", "E5"], ["F5", "A5", "G5", "-"], ["E5", "G5", "F5", "D5"],
                 ["C5", "D5", "E5", "-"], ["C5", "E5", "G5", "C6"], ["A5", "F5", "G5", "-"],
                 ["E5", "D5", "F5", "D5"], ["C5", "-", "G4", "C5"]],
        "chords": ["C3", "F3", "C3", "G2", "C3", "F3", "G2", "C3"],
    },
    2: {
        "title": "Cântecul adunării",
        "verses": [
            "Adunăm, adunăm, doi plus trei fac cinci,",
            "scădem, scădem, șapte minus doi, tot cinci!",
            "Zeci cu zeci și unități cu unități,",
            "socotim voioși, fără greutăți!",
        ],
        "tune": [["G4", "G4", "E5", "-"], ["D5", "C5", "D5", "-"], ["E5", "D5", "C5", "A4"],
                 ["G4", "A4", "C5", "-"], ["G4", "G4", "E5", "G5"], ["F5", "E5", "D5", "-"],
                 ["C5", "E5", "D5", "B4"], ["C5", "-", "-", "G4"]],
        "chords": ["C3", "G2", "A2", "F2", "C3", "G2", "F2", "C3"],
    },
    3: {
        "title": "Cântecul trecerii peste ordin",
        "verses": [
            "Nouă plus doi fac unsprezece,",
            "numărul peste zece trece!",
            "Doisprezece minus trei, rămân nouă,",
            "socotim cu voie bună!",
        ],
        "tune": [["D5", "F5", "A5", "F5"], ["G5", "E5", "C5", "-"], ["D5", "F5", "A5", "D6"],
                 ["C6", "A5", "G5", "-"], ["A5", "G5", "F5", "E5"], ["D5", "E5", "F5", "-"],
                 ["E5", "C5", "E5", "G5"], ["F5", "-", "D5", "-"]],
        "chords": ["D3", "C3", "D3", "F3", "A2", "D3", "C3", "D3"],
    },
}
INTRO = [["C5", "E5", "G5", "E5"], ["C5", "G4", "C5", "-"]]
SPEED = 135  # words a minute
PITCH = 70


def ensure_tools():
    missing = [pkg for tool, pkg in (("sox", "sox"), ("espeak-ng", "espeak-ng"), ("ffmpeg", "ffmpeg"))
               if not shutil.which(tool)]
    if missing:
        print("make_songs: installing " + " ".join(missing), file=sys.stderr)
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(sudo + ["apt-get", "install", "-y", "--no-install-recommends"] + missing, check=True,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def run(*args):
    subprocess.run(list(args), check=True, stderr=subprocess.DEVNULL)


def length(wav):
    out = subprocess.run(["soxi", "-D", wav], check=True, capture_output=True, text=True).stdout
    return float(out.strip())


def transpose(note, octaves):
    return note[:-1] + str(int(note[-1]) + octaves)


def render_bars(work, name, bars, chords):
    """The tune of `bars` over its chords, as one wav."""
    pieces = []
    for b, bar in enumerate(bars):
        notes = []  # (note, beats)
        for n in bar:
            if n == "-" and notes:
                notes[-1] = (notes[-1][0], notes[-1][1] + 1)
            else:
                notes.append((n, 1))
        for i, (note, beats) in enumerate(notes):
            d = beats * BEAT
            f = os.path.join(work, f"{name}_{b}_{i}.wav")
            # A plucked note with a soft sine an octave below, like a toy piano.
            run("sox", "-n", "-r", RATE, "-c", "1", f, "synth", f"{d}", "pluck", note, "synth", f"{d}", "sine",
                "mix", transpose(note, -1), "fade", "0", f"{d}", f"{d * 0.7:.3f}", "vol", "0.5")
            pieces.append(f)
    melody = os.path.join(work, f"{name}_melody.wav")
    run("sox", *pieces, melody)
    bass = []
    for b, root in enumerate(chords[:len(bars)]):
        f = os.path.join(work, f"{name}_bass_{b}.wav")
        d = BAR * BEAT
        run("sox", "-n", "-r", RATE, "-c", "1", f, "synth", f"{d}", "triangle", root, "fade", "q", "0.02", f"{d}",
            "0.6", "vol", "0.35")
        bass.append(f)
    bassline = os.path.join(work, f"{name}_bass.wav")
    run("sox", *bass, bassline)
    out = os.path.join(work, f"{name}.wav")
    run("sox", "-m", melody, bassline, out)
    return out


def say(work, name, text, fit):
    """The words as a wav of at most `fit` seconds."""
    raw = os.path.join(work, f"{name}_raw.wav")
    run("espeak-ng", "-v", "ro", "-s", str(SPEED), "-p", str(PITCH), "-w", raw, text)
    trimmed = os.path.join(work, f"{name}_trim.wav")
    run("sox", raw, "-r", RATE, "-c", "1", trimmed, "silence", "1", "0.02", "1%", "reverse", "silence", "1", "0.02",
        "1%", "reverse")
    took = length(trimmed)
    if took <= fit:
        return trimmed
    faster = os.path.join(work, f"{name}_fit.wav")
    run("sox", trimmed, faster, "tempo", "-s", f"{took / fit:.3f}")
    return faster


def make_song(work, number, song):
    bar_seconds = BAR * BEAT
    intro = render_bars(work, f"s{number}_intro", INTRO, ["C3", "C3"])
    tune = render_bars(work, f"s{number}_tune", song["tune"], song["chords"])
    ending = render_bars(work, f"s{number}_end", [["C5", "-", "-", "-"]], ["C3"])
    music = os.path.join(work, f"s{number}_music.wav")
    run("sox", intro, tune, ending, music)
    # The title over the intro, then a line every two bars of the tune.
    voices = [(0.15, say(work, f"s{number}_title", song["title"], 2 * bar_seconds - 0.4))]
    for i, line in enumerate(song["verses"]):
        at = 2 * bar_seconds + i * 2 * bar_seconds + 0.1
        voices.append((at, say(work, f"s{number}_v{i}", line, 2 * bar_seconds - 0.3)))
    placed = []
    for i, (at, wav) in enumerate(voices):
        f = os.path.join(work, f"s{number}_placed{i}.wav")
        run("sox", wav, f, "pad", f"{at:.3f}", "vol", "1.6")
        placed.append(f)
    mixed = os.path.join(work, f"s{number}.wav")
    run("sox", "-m", music, *placed, mixed, "reverb", "15", "gain", "-n", "-2", "fade", "0", f"{length(music):.3f}",
        "0.5")
    out = os.path.join(work, f"cap{number}.ogg")
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", mixed, "-ac", "1", "-ar", RATE,
                    "-c:a", "libvorbis", "-q:a", "0", "-fflags", "+bitexact", "-flags:a", "+bitexact",
                    "-map_metadata", "-1", "-serial_offset", "1", out], check=True)
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ensure_tools()
    folder = os.path.join(root, "assets", "Resources", "Songs")
    os.makedirs(folder, exist_ok=True)
    record_path = os.path.join(folder, "songs.txt")
    record = {}
    if os.path.exists(record_path):
        with open(record_path, encoding="utf-8") as f:
            for line in f:
                name, _, recipe = line.rstrip("\n").partition("\t")
                record[name] = recipe
    shared = {"intro": INTRO, "speed": SPEED, "pitch": PITCH, "beat": BEAT, "rate": RATE}
    with tempfile.TemporaryDirectory() as work:
        for number, song in SONGS.items():
            name = f"cap{number}.ogg"
            recipe = json.dumps({**song, **shared}, ensure_ascii=False, sort_keys=True)
            target = os.path.join(folder, name)
            if record.get(name) == recipe and os.path.exists(target):
                continue
            shutil.move(make_song(work, number, song), target)
            record[name] = recipe
            print(f"make_songs: wrote Songs/{name}")
    with open(record_path, "w", encoding="utf-8") as f:
        for name in sorted(record):
            f.write(f"{name}\t{record[name]}\n")


if __name__ == "__main__":
    main()
