#!/usr/bin/env bash
# Makes the pictures of the test screens (question pages, answer frames, dots, buttons, panels,
# the firework spark): tools/gfx/test_screen_pictures.py writes the SVG sources into
# assets/Resources/Tests/UI/, and each is rendered to the PNG the application loads. A PNG whose
# bytes would not change is left alone. The outputs are committed, so only the people who change
# a picture need the tools. Usage: tools/gfx/make_test_screen_pictures.sh [root]
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"

command -v python3 >/dev/null || { echo "make_test_screen_pictures: python3 is missing" >&2; exit 1; }
# shellcheck source=tools/gfx/svg_render.sh
. "$root/tools/gfx/svg_render.sh"
svg_setup make_test_screen_pictures "$root/assets"

python3 "$root/tools/gfx/test_screen_pictures.py" "$root" > "$SVG_WORK/made.txt"
while IFS= read -r svg; do
  svg_render "$root/$svg" "$root/${svg%.svg}.png"
done < "$SVG_WORK/made.txt"
svg_done
