#!/usr/bin/env bash
# Renders the product's vector pictures to the PNGs the app loads: every .svg in the folders
# below (relative to assets/Resources) becomes a .png of the same name beside it, at the size
# the drawing declares. Sources and PNGs are both committed, so a build needs neither this
# script nor its tool. Safe to run again: the same sources give the same files.
# Usage: tools/gfx/make_pictures.sh [assets folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
assets="${1:-$root/assets}"
folders=(LoadingScreen Dialogs DialogsDemo Difficulty)

if ! command -v rsvg-convert >/dev/null 2>&1; then
  echo "make_pictures: installing librsvg2-bin (rsvg-convert)" >&2
  SUDO=()
  [ "$(id -u)" -ne 0 ] && SUDO=(sudo)
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends librsvg2-bin
fi

count=0
for folder in "${folders[@]}"; do
  dir="$assets/Resources/$folder"
  [ -d "$dir" ] || { echo "make_pictures: no folder $dir" >&2; exit 1; }
  for svg in "$dir"/*.svg; do
    png="${svg%.svg}.png"
    tmp="$png.tmp"
    rsvg-convert --format=png "$svg" -o "$tmp"
    # Keep the old file (and its time stamp) when nothing changed.
    if [ -f "$png" ] && cmp -s "$tmp" "$png"; then
      rm -f "$tmp"
    else
      mv "$tmp" "$png"
      echo "make_pictures: wrote ${png#"$assets"/}"
    fi
    count=$((count + 1))
  done
done
echo "make_pictures: $count pictures up to date"
