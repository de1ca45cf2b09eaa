#!/usr/bin/env bash
# Makes the effect sounds of the tests with sox: a bright rising chime for a correct answer
# (assets/Resources/Sounds/Tests/good.ogg) and a soft falling "oh-oh" for a wrong one
# (bad.ogg), gentle enough not to scare a child. Encoded by ffmpeg bit-exactly, so the same
# recipe gives the same bytes and an unchanged file is left alone. The outputs are committed.
# Usage: tools/make_test_sounds.sh [root]
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
# shellcheck source=tools/sound_tools.sh
. "$root/tools/sound_tools.sh"
sound_setup make_test_sounds "$root/assets/Resources/Sounds/Tests"

# The notes of a chord played one after another, each ringing on under the next.
sox -n -r 44100 -c 1 "$work/g1.wav" synth 0.9 pluck C5 fade 0 0.9 0.6 vol 0.8
sox -n -r 44100 -c 1 "$work/g2.wav" synth 0.8 pluck E5 fade 0 0.8 0.6 pad 0.09 vol 0.8
sox -n -r 44100 -c 1 "$work/g3.wav" synth 0.9 pluck G5 fade 0 0.9 0.7 pad 0.18 vol 0.8
sox -n -r 44100 -c 1 "$work/g4.wav" synth 1.0 sine C6 fade q 0.01 1.0 0.9 pad 0.27 vol 0.35
sox -m "$work/g1.wav" "$work/g2.wav" "$work/g3.wav" "$work/g4.wav" "$work/good.wav" reverb 30 gain -n -3

# Two low, round notes going down.
sox -n -r 44100 -c 1 "$work/b1.wav" synth 0.22 triangle G3 fade q 0.02 0.22 0.08
sox -n -r 44100 -c 1 "$work/b2.wav" synth 0.4 triangle D3 fade q 0.02 0.4 0.25
sox "$work/b1.wav" "$work/b2.wav" "$work/bad.wav" lowpass 1200 reverb 20 gain -n -6

sound_keep 4 good bad
