#!/usr/bin/env bash
# Makes the arcade game's effect sounds (cap4game1) with sox, played on the "SFX" layer: a bright
# two-note "pling" when the bee collects the right answer (collect.ogg), a soft low buzz when it
# touches a wrong one (wrong.ogg) and a short rising tune when it reaches the hive (finish.ogg).
# Encoded by ffmpeg bit-exactly, so the same recipe gives the same bytes; the outputs are committed.
# Usage: tools/make_arcade_sounds.sh [root]
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
# shellcheck source=tools/sound_tools.sh
. "$root/tools/sound_tools.sh"
sound_setup make_arcade_sounds "$root/assets/Resources/Sounds/Arcade"

sox -n -r 44100 -c 1 "$work/c1.wav" synth 0.35 pluck E6 fade 0 0.35 0.25 vol 0.8
sox -n -r 44100 -c 1 "$work/c2.wav" synth 0.5 pluck B6 fade 0 0.5 0.4 pad 0.08 vol 0.7
sox -m "$work/c1.wav" "$work/c2.wav" "$work/collect.wav" reverb 25 gain -n -3

# A bee's buzz: a low sawtooth wobbling in pitch, softened.
sox -n -r 44100 -c 1 "$work/wrong.wav" synth 0.45 sawtooth 150 sine 170 vol 0.5 \
  tremolo 22 60 lowpass 900 fade q 0.03 0.45 0.15 gain -n -8

for n in C5:0 E5:0.14 G5:0.28 C6:0.42; do
  note="${n%%:*}"; delay="${n##*:}"
  sox -n -r 44100 -c 1 "$work/f_$note.wav" synth 0.5 pluck "$note" fade 0 0.5 0.35 pad "$delay" vol 0.7
done
sox -m "$work"/f_*.wav "$work/finish.wav" reverb 30 gain -n -3

sound_keep 4 collect wrong finish
