#!/usr/bin/env bash
# Idle CPU of the application in real time (60 Hz): the whole process's CPU time (every
# thread, user and system) over a window of wall time once the scene has settled, as a
# percentage of one core. Cases: the main interface after the start-up (the intro seen
# before, nothing animating) and the gallery scene (its particles always move), headless and
# in a window under Xvfb.
# Usage: bench/process/idle_cpu.sh [path/to/kivapp] [seconds measured, default 10]
set -euo pipefail
app="$(realpath "${1:-build/release/app/kivapp}")"
window="${2:-10}"
settle=3       # the gallery: its layout and first frames
to_interface=7 # the start-up and its 3.6 s logo, then the main interface settles
if [ ! -x "$app" ]; then
  echo "no executable at $app (build it: scripts/build release)" >&2
  exit 1
fi
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy KIV_HTTP_LOOPBACK_ONLY=1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
hz=$(getconf CLK_TCK)

cpu_ticks() { # utime + stime of the process, in clock ticks
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# A data folder that has seen the intro: later starts go from the logo to the main interface.
seen_intro() {
  rm -rf "${data:?}"/*
  SDL_VIDEODRIVER=dummy "$app" --headless --fixed-step --frames 300 --data-dir "$data" >/dev/null 2>&1
}

run() { # label, seconds to settle, then the app's arguments
  local label="$1" wait="$2"
  shift 2
  "$app" --data-dir "$data" --seconds $((wait + window + 2)) "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$wait"
  local t0 c0 t1 c1
  t0=$(date +%s.%N)
  c0=$(cpu_ticks "$pid")
  sleep "$window"
  t1=$(date +%s.%N)
  c1=$(cpu_ticks "$pid")
  wait "$pid" || true
  awk -v c="$((c1 - c0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v l="$label" \
    'BEGIN { printf "%-46s %6.1f %% of one core\n", l, 100 * c / hz / (t1 - t0) }'
}

if [ "${KIV_IDLE_INNER:-}" = window ]; then
  unset SDL_VIDEODRIVER
  seen_intro
  run "main interface, window (Xvfb)" "$to_interface" --width 1280 --height 720
  run "gallery scene, window (Xvfb)" "$settle" --scene ui_gallery --width 1280 --height 720
  exit 0
fi

seen_intro
SDL_VIDEODRIVER=dummy run "main interface, headless" "$to_interface" --headless
SDL_VIDEODRIVER=dummy run "gallery scene, headless" "$settle" --headless --scene ui_gallery
if command -v xvfb-run >/dev/null; then
  KIV_IDLE_INNER=window xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$app" "$window"
else
  echo "xvfb-run is not installed: no window figures" >&2
fi
