#!/usr/bin/env bash
# The start-up's own cost and the main interface's memory, whole process, in real time: from
# the process's start to the first frame of the main interface that takes the pointer, less
# the logo movie's length, and the resident memory then (movies closed) and at its peak, as
# `kivapp --startup-report` prints them. A first run on the data folder plays the intro, so
# the measured starts go from the logo straight to the main interface, as every start after
# the first does. Headless, and in a window under Xvfb when xvfb-run is installed.
# Usage: bench/process/startup.sh [path/to/kivapp] [runs]
set -euo pipefail
app="${1:-build/release/app/kivapp}"
runs="${2:-5}"
if [ ! -x "$app" ]; then
  echo "no executable at $app (build it: scripts/build release)" >&2
  exit 1
fi
# The connectivity probes stay on this machine: a measurement never reaches the network.
# No sound output is forced: on a machine without a sound card the application finds none and
# its movies play silently, as a user's would (ALSOFT_DRIVERS=null would give it a silent device
# while each movie still tried its audio outputs in turn).
export SDL_AUDIODRIVER=dummy KIV_HTTP_LOOPBACK_ONLY=1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# Past the logo into the intro: from now on the starts skip it.
SDL_VIDEODRIVER=dummy "$app" --headless --fixed-step --frames 300 --data-dir "$data" >/dev/null 2>&1

measure() { # label, then the app's arguments
  local label="$1"
  shift
  echo "$label:"
  for _ in $(seq "$runs"); do
    "$app" --data-dir "$data" --startup-report --seconds 6 "$@" 2>/dev/null | grep '^Interface interactive' || echo "  (no report)"
  done
}

if [ "${KIV_STARTUP_INNER:-}" = window ]; then
  unset SDL_VIDEODRIVER
  measure "window (Xvfb)" --width 1280 --height 720
  exit 0
fi

SDL_VIDEODRIVER=dummy measure "headless" --headless
if command -v xvfb-run >/dev/null; then
  KIV_STARTUP_INNER=window xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$app" "$runs"
else
  echo "xvfb-run is not installed: no window figures" >&2
fi
