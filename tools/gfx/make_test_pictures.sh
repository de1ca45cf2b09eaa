#!/usr/bin/env bash
# Makes the grade-2 test pictures and reading pages: tools/gfx/test_pictures.py writes the SVG sources
# from assets/Resources/Tests/<edition>/Pictures/pictures.txt and Texts/cap<N>.txt, then every SVG
# there is rendered to the PNG the application loads. Idempotent; the outputs are committed, so
# only the people who change a picture need the tools. Usage: tools/gfx/make_test_pictures.sh [root]
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
tests="$root/assets/Resources/Tests"

if ! command -v rsvg-convert >/dev/null; then
  echo "make_test_pictures: installing librsvg2-bin for rsvg-convert" >&2
  apt-get install -y librsvg2-bin >/dev/null
fi
command -v python3 >/dev/null || { echo "make_test_pictures: python3 is missing" >&2; exit 1; }

# Render with the application's own copy of the font, whatever the machine has installed.
fontconf="$(mktemp -d)"
trap 'rm -rf "$fontconf"' EXIT
cat > "$fontconf/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$root/assets/Resources/Fonts</dir>
  <cachedir>$fontconf/cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$fontconf/fonts.conf"

python3 "$root/tools/gfx/test_pictures.py" "$root" > "$fontconf/made.txt"
count=0
while IFS= read -r svg; do
  rsvg-convert --format=png -o "$root/${svg%.svg}.png" "$root/$svg"
  count=$((count + 1))
done < "$fontconf/made.txt"
echo "make_test_pictures: $count pictures in ${tests#"$root"/}"
# The checker names every picture a data file misses or no longer uses.
if ! report="$(python3 "$root/tools/check_test_content.py" "$root")"; then
  echo "$report" >&2
  exit 1
fi
echo "$report" | tail -n 1
