#!/usr/bin/env bash
# Makes the games' effect sounds with sox (assets/Resources/Sounds/Games/*.ogg, played on the
# "SFX" layer): a key tap of the keypad (tap), a rising chime for a right answer (right), a
# soft falling "oh-oh" for a wrong one (wrong), a hop for a step on the board (step), a little
# fanfare for a won game (win) and a gentle, comforting phrase for a game that is over
# (again). Short and quiet enough not to startle a child. Encoded by ffmpeg bit-exactly, so the
# same recipe gives the same bytes and an unchanged file is left alone. The outputs are committed.
# Usage: tools/make_game_sounds.sh [root]
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
# shellcheck source=tools/sound_tools.sh
. "$root/tools/sound_tools.sh"
sound_setup make_game_sounds "$root/assets/Resources/Sounds/Games"
s() { sox -n -r 44100 -c 1 "$@"; }

# A short wooden tap.
s "$work/tap.wav" synth 0.07 pluck A5 fade 0 0.07 0.05 lowpass 3000 gain -n -8

# Three notes going up, ringing on.
s "$work/r1.wav" synth 0.6 pluck E5 fade 0 0.6 0.4 vol 0.8
s "$work/r2.wav" synth 0.6 pluck G5 fade 0 0.6 0.4 pad 0.08 vol 0.8
s "$work/r3.wav" synth 0.8 pluck C6 fade 0 0.8 0.6 pad 0.16 vol 0.8
sox -m "$work/r1.wav" "$work/r2.wav" "$work/r3.wav" "$work/right.wav" reverb 25 gain -n -3

# Two low, round notes going down.
s "$work/w1.wav" synth 0.18 triangle A3 fade q 0.02 0.18 0.06
s "$work/w2.wav" synth 0.32 triangle E3 fade q 0.02 0.32 0.2
sox "$work/w1.wav" "$work/w2.wav" "$work/wrong.wav" lowpass 1200 reverb 15 gain -n -6

# A quick hop: a sine sliding up.
s "$work/step.wav" synth 0.12 sine 500:900 fade q 0.01 0.12 0.06 gain -n -8

# A little fanfare: C E G and a held C, with a bright top.
s "$work/f1.wav" synth 0.25 pluck C5 fade 0 0.25 0.1 vol 0.8
s "$work/f2.wav" synth 0.25 pluck E5 fade 0 0.25 0.1 pad 0.16 vol 0.8
s "$work/f3.wav" synth 0.25 pluck G5 fade 0 0.25 0.1 pad 0.32 vol 0.8
s "$work/f4.wav" synth 1.1 pluck C6 fade 0 1.1 0.8 pad 0.48 vol 0.9
s "$work/f5.wav" synth 1.0 sine C7 fade q 0.05 1.0 0.8 pad 0.5 vol 0.15
sox -m "$work/f1.wav" "$work/f2.wav" "$work/f3.wav" "$work/f4.wav" "$work/f5.wav" "$work/win.wav" reverb 30 gain -n -3

# Three soft notes that come home: not a failure sound, an invitation to try again.
s "$work/a1.wav" synth 0.35 triangle G4 fade q 0.03 0.35 0.15
s "$work/a2.wav" synth 0.35 triangle E4 fade q 0.03 0.35 0.15
s "$work/a3.wav" synth 0.7 triangle C5 fade q 0.03 0.7 0.5
sox "$work/a1.wav" "$work/a2.wav" "$work/a3.wav" "$work/again.wav" lowpass 2000 reverb 25 gain -n -6

sound_keep 3 tap right wrong step win again
