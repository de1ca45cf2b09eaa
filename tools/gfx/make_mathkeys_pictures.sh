#!/usr/bin/env bash
# Makes the math keypad's pictures: tools/gfx/mathkeys_pictures.py writes the SVG sources into
# assets/Resources/MathKeys/, then each is rendered to the PNG the application loads, with the
# application's own copy of the font. Idempotent; the outputs are committed, so only the people
# who change a picture need the tools. Usage: tools/gfx/make_mathkeys_pictures.sh [root]
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"

# shellcheck source=tools/gfx/svg_render.sh
. "$root/tools/gfx/svg_render.sh"
svg_setup make_mathkeys_pictures "$root/assets"

python3 "$root/tools/gfx/mathkeys_pictures.py" "$root" > "$SVG_WORK/made.txt"
while IFS= read -r svg; do
  svg_render "$root/$svg" "$root/${svg%.svg}.png"
done < "$SVG_WORK/made.txt"
echo "make_mathkeys_pictures: $SVG_COUNT pictures in assets/Resources/MathKeys"
