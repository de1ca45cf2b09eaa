#!/usr/bin/env bash
# Makes the grade-2 test pictures and reading pages: tools/gfx/test_pictures.py writes the SVG sources
# from assets/Resources/Tests/<edition>/Pictures/pictures.txt and Texts/cap<N>.txt, then every SVG
# there is rendered to the PNG the application loads. Idempotent; the outputs are committed, so
# only the people who change a picture need the tools. Usage: tools/gfx/make_test_pictures.sh [root]
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
tests="$root/assets/Resources/Tests"

command -v python3 >/dev/null || { echo "make_test_pictures: python3 is missing" >&2; exit 1; }
# shellcheck source=tools/gfx/svg_render.sh
. "$root/tools/gfx/svg_render.sh"
svg_setup make_test_pictures "$root/assets"

python3 "$root/tools/gfx/test_pictures.py" "$root" > "$SVG_WORK/made.txt"
while IFS= read -r svg; do
  svg_render "$root/$svg" "$root/${svg%.svg}.png"
done < "$SVG_WORK/made.txt"
echo "make_test_pictures: $SVG_COUNT pictures in ${tests#"$root"/}"
# The checker names every picture a data file misses or no longer uses.
if ! report="$(python3 "$root/tools/check_test_content.py" "$root")"; then
  echo "$report" >&2
  exit 1
fi
echo "$report" | tail -n 1
