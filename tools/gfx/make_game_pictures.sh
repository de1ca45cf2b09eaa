#!/usr/bin/env bash
# Renders the pictures of the games, their outro screen and the stars of the chapter screen:
# every .svg in the folders below (relative to assets/Resources) becomes
# a .png of the same name beside it, at the size the drawing declares (drawn at the size it is
# shown at 1280 x 720, so nothing is stretched). Text is drawn with the repository's own fonts.
# Sources and PNGs are both committed, so a build needs neither this script nor its tool. Safe to
# run again: the same sources give the same files, and unchanged files are left alone.
# Usage: tools/gfx/make_game_pictures.sh [assets folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
assets="${1:-$root/assets}"
folders=(Games)

if ! command -v rsvg-convert >/dev/null 2>&1; then
  echo "make_game_pictures: installing librsvg2-bin (rsvg-convert)" >&2
  SUDO=()
  [ "$(id -u)" -ne 0 ] && SUDO=(sudo)
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends librsvg2-bin
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$assets/Resources/Fonts</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"

count=0
for folder in "${folders[@]}"; do
  dir="$assets/Resources/$folder"
  [ -d "$dir" ] || { echo "make_game_pictures: no folder $dir" >&2; exit 1; }
  for svg in "$dir"/*.svg; do
    png="${svg%.svg}.png"
    tmp="$work/out.png"
    rsvg-convert --format=png "$svg" -o "$tmp"
    if [ -f "$png" ] && cmp -s "$tmp" "$png"; then
      :
    else
      cp "$tmp" "$png"
      echo "make_game_pictures: wrote ${png#"$assets"/}"
    fi
    count=$((count + 1))
  done
  # A PNG whose source is gone is left over from an older drawing.
  for png in "$dir"/*.png; do
    [ -e "$png" ] || continue
    [ -f "${png%.png}.svg" ] || { rm -f "$png"; echo "make_game_pictures: removed ${png#"$assets"/}"; }
  done
done
echo "make_game_pictures: $count pictures up to date"
