#!/usr/bin/env bash
# Renders the magazine "Ghiocel" (the scene "Revista"): magazine_pictures.py writes the SVG
# sources into tools/gfx/magazine/, and this script makes from them, in assets/Resources/:
#   revista/spreads/<N>-<N+1>.png  two 480 x 600 pages side by side (960 x 600, as shown at 1280 x 720)
#   revista/<N>_1.png, <N>_2.png   the top and the bottom half of page N enlarged to 880 x 550
#   revista/<name>.png             the pictures the clickable areas open (answers, ...), 880 x 550
#   revista/ui/<name>.png          the viewer's buttons and frames, at the size they are shown
#   Draw/rect.png                  the plain texture of the clickable areas' overlay
# Pictures are reduced to 256 colours with pngquant (flat drawings: no visible loss, a third of the bytes).
# Text is drawn with the repository's own fonts. Safe to run again: unchanged files are left alone.
# Usage: tools/gfx/make_magazine_pictures.sh [assets folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
assets="${1:-$root/assets}"
src="$root/tools/gfx/magazine"
out="$assets/Resources/revista"
mkdir -p "$out/spreads" "$out/ui" "$assets/Resources/Draw"

# shellcheck source=tools/gfx/svg_render.sh
. "$root/tools/gfx/svg_render.sh"
svg_setup make_magazine_pictures "$assets" pngquant:pngquant
work="$SVG_WORK"

python3 "$root/tools/gfx/magazine_pictures.py" "$src" >/dev/null

# put <made> at <target> when it differs (reduced to 256 colours, no metadata, so runs are repeatable)
keep() {
  pngquant --force --strip --speed 1 --output "$work/small.png" 256 -- "$1"
  svg_keep "$work/small.png" "$2"
}

# a half of a page (top 0, bottom 300) as its own drawing, rendered at the detail size
half() {
  sed -e "s|viewBox=\"0 0 480 600\"|viewBox=\"0 $2 480 300\"|" -e 's|width="480" height="600"|width="880" height="550"|' "$1"
}

for n in $(seq 0 2 14); do
  m=$((n + 1))
  a="$src/$(printf 'page_%02d.svg' "$n")"
  b="$src/$(printf 'page_%02d.svg' "$m")"
  cat > "$src/spread.svg" <<SPREAD
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="960" height="600" viewBox="0 0 960 600">
<image x="0" y="0" width="480" height="600" xlink:href="$(basename "$a")"/><image x="480" y="0" width="480" height="600" xlink:href="$(basename "$b")"/>
</svg>
SPREAD
  rsvg-convert --format=png "$src/spread.svg" -o "$work/spread.png"
  rm -f "$src/spread.svg"
  keep "$work/spread.png" "$out/spreads/$n-$m.png"
  for p in "$n" "$m"; do
    svg="$src/$(printf 'page_%02d.svg' "$p")"
    half "$svg" 0 > "$work/half.svg"
    rsvg-convert --format=png "$work/half.svg" -o "$work/half.png"
    keep "$work/half.png" "$out/${p}_1.png"
    half "$svg" 300 > "$work/half.svg"
    rsvg-convert --format=png "$work/half.svg" -o "$work/half.png"
    keep "$work/half.png" "$out/${p}_2.png"
  done
done

for svg in "$src"/extra_*.svg; do
  name="$(basename "$svg" .svg)"
  rsvg-convert --format=png "$svg" -o "$work/extra.png"
  keep "$work/extra.png" "$out/${name#extra_}.png"
done

for svg in "$src"/ui_*.svg; do
  name="$(basename "$svg" .svg)"
  rsvg-convert --format=png "$svg" -o "$work/ui.png"
  keep "$work/ui.png" "$out/ui/${name#ui_}.png"
done

# A plain white texture as large as a whole spread at 100 pixels a unit.
printf '<svg xmlns="http://www.w3.org/2000/svg" width="960" height="600"><rect width="960" height="600" fill="#FFFFFF"/></svg>' > "$work/rect.svg"
rsvg-convert --format=png "$work/rect.svg" -o "$work/rect.png"
keep "$work/rect.png" "$assets/Resources/Draw/rect.png"

svg_done
