#!/usr/bin/env bash
# Makes the packaged movies (assets/StreamingAssets/*.mp4: the logo, the intro and the chapters'
# lesson movies) from their sources in tools/movies/<name>/ (SVG slides and a script.txt with the
# Romanian narration and its timing; see tools/movies/build_movies.py). Dev-only: installs what it
# needs with apt-get (librsvg2-bin, espeak-ng, sox, ffmpeg, python3); the outputs are committed, so
# neither a build nor CI needs any of it. Safe to run again: unchanged movies keep their files.
# Usage: tools/make_movies.sh [--only NAME ...] [--keep-work DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"

need=()
for pair in rsvg-convert:librsvg2-bin espeak-ng:espeak-ng sox:sox ffmpeg:ffmpeg python3:python3; do
  command -v "${pair%%:*}" >/dev/null 2>&1 || need+=("${pair#*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "make_movies: installing ${need[*]}" >&2
  SUDO=()
  [ "$(id -u)" -ne 0 ] && SUDO=(sudo)
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends "${need[@]}"
fi

exec python3 "$here/movies/build_movies.py" "$@"
