#!/usr/bin/env bash
# Makes the pictures of the test screens (question pages, answer frames, dots, buttons, panels,
# the firework spark): tools/gfx/test_screen_pictures.py writes the SVG sources into
# assets/Resources/Tests/UI/, and each is rendered to the PNG the application loads. A PNG whose
# bytes would not change is left alone. The outputs are committed, so only the people who change
# a picture need the tools. Usage: tools/gfx/make_test_screen_pictures.sh [root]
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"

if ! command -v rsvg-convert >/dev/null; then
  echo "make_test_screen_pictures: installing librsvg2-bin for rsvg-convert" >&2
  SUDO=()
  [ "$(id -u)" -ne 0 ] && SUDO=(sudo)
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends librsvg2-bin >/dev/null
fi
command -v python3 >/dev/null || { echo "make_test_screen_pictures: python3 is missing" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$root/tools/gfx/test_screen_pictures.py" "$root" > "$work/made.txt"
count=0
while IFS= read -r svg; do
  png="$root/${svg%.svg}.png"
  rsvg-convert --format=png -o "$work/new.png" "$root/$svg"
  if [ -f "$png" ] && cmp -s "$work/new.png" "$png"; then :; else
    mv "$work/new.png" "$png"
    echo "make_test_screen_pictures: wrote ${png#"$root"/}"
  fi
  count=$((count + 1))
done < "$work/made.txt"
echo "make_test_screen_pictures: $count pictures up to date"
