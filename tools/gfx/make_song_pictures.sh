#!/usr/bin/env bash
# Renders the pictures of the chapters' song screen (assets/Resources/SongScreen): one drawing
# per song, the help button, and the song button the chapter screen shows. Every .svg becomes a
# .png of the same name beside it, at the size the drawing declares (the size it is shown at
# 1280 x 720). Text is drawn with the repository's own fonts. Sources and PNGs are committed;
# the same sources give the same files, and unchanged files are left alone.
# Usage: tools/gfx/make_song_pictures.sh [assets folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
assets="${1:-$root/assets}"
dir="$assets/Resources/SongScreen"

if ! command -v rsvg-convert >/dev/null 2>&1; then
  echo "make_song_pictures: installing librsvg2-bin (rsvg-convert)" >&2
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
for svg in "$dir"/*.svg; do
  png="${svg%.svg}.png"
  rsvg-convert --format=png "$svg" -o "$work/out.png"
  if [ -f "$png" ] && cmp -s "$work/out.png" "$png"; then :; else
    cp "$work/out.png" "$png"
    echo "make_song_pictures: wrote ${png#"$assets"/}"
  fi
  count=$((count + 1))
done
for png in "$dir"/*.png; do
  [ -e "$png" ] || continue
  [ -f "${png%.png}.svg" ] || { rm -f "$png"; echo "make_song_pictures: removed ${png#"$assets"/}"; }
done
echo "make_song_pictures: $count pictures up to date"
