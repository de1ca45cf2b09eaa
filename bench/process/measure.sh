#!/usr/bin/env bash
# Whole-process figures of the application: start-up time to the first frame and peak
# memory of headless runs, one of them while the logo movie plays. Usage: bench/process/measure.sh [path/to/kivapp]
set -euo pipefail
app="${1:-build/release/app/kivapp}"
if [ ! -x "$app" ]; then
  echo "no executable at $app (build it: scripts/build release)" >&2
  exit 1
fi
# The connectivity probes stay on this machine: a measurement never reaches the network.
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy KIV_HTTP_LOOPBACK_ONLY=1
data=$(mktemp -d)
trap 'rm -rf "$data" "$data.time"' EXIT

measure() { # label, then the app's arguments
  local label="$1"
  shift
  local best=""
  local rss=0
  for _ in 1 2 3 4 5; do
    rm -rf "$data"/*
    local out
    /usr/bin/time -o "$data.time" -f '%e %M' "$app" --data-dir "$data" "$@" >/dev/null 2>&1
    out=$(tail -1 "$data.time")
    local secs=${out% *}
    local kb=${out#* }
    if [ -z "$best" ] || awk "BEGIN{exit !($secs < $best)}"; then best=$secs; fi
    if [ "$kb" -gt "$rss" ]; then rss=$kb; fi
  done
  printf '%-44s %8.3f s  %8d KiB peak RSS\n' "$label" "$best" "$rss"
}

measure "start-up to first frame (headless)" --headless --fixed-step --frames 1
measure "300 frames headless, fixed step" --headless --fixed-step --frames 300
# Real time: the start-up, the loading screen and 3 s of the 1280 x 720 logo playing through its copy.
measure "start-up and the logo movie playing (headless)" --headless --seconds 4
