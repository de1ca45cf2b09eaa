#!/usr/bin/env bash
# Renders the arcade game's pictures (cap4game1, the bee on the meadow): every .svg in
# assets/Resources/Arcade becomes a .png of the same name beside it, at the size the drawing
# declares (the size it is shown at 1280 x 720). Sources and PNGs are both committed, so a build
# needs neither this script nor its tool. Safe to run again: unchanged files are left alone.
# Usage: tools/gfx/make_arcade_pictures.sh [assets folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
assets="${1:-$root/assets}"
dir="$assets/Resources/Arcade"
[ -d "$dir" ] || { echo "make_arcade_pictures: no folder $dir" >&2; exit 1; }

if ! command -v rsvg-convert >/dev/null 2>&1; then
  echo "make_arcade_pictures: installing librsvg2-bin (rsvg-convert)" >&2
  SUDO=()
  [ "$(id -u)" -ne 0 ] && SUDO=(sudo)
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends librsvg2-bin
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
count=0
for svg in "$dir"/*.svg; do
  png="${svg%.svg}.png"
  rsvg-convert --format=png "$svg" -o "$work/out.png"
  if [ -f "$png" ] && cmp -s "$work/out.png" "$png"; then :; else
    cp "$work/out.png" "$png"
    echo "make_arcade_pictures: wrote ${png#"$assets"/}"
  fi
  count=$((count + 1))
done
for png in "$dir"/*.png; do
  [ -e "$png" ] || continue
  [ -f "${png%.png}.svg" ] || { rm -f "$png"; echo "make_arcade_pictures: removed ${png#"$assets"/}"; }
done
echo "make_arcade_pictures: $count pictures up to date"
