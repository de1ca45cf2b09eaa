#!/usr/bin/env bash
# Makes the math keypad's pictures: tools/gfx/mathkeys_pictures.py writes the SVG sources into
# assets/Resources/MathKeys/, then each is rendered to the PNG the application loads, with the
# application's own copy of the font. Idempotent; the outputs are committed, so only the people
# who change a picture need the tools. Usage: tools/gfx/make_mathkeys_pictures.sh [root]
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"

if ! command -v rsvg-convert >/dev/null; then
  echo "make_mathkeys_pictures: installing librsvg2-bin for rsvg-convert" >&2
  SUDO=()
  [ "$(id -u)" -ne 0 ] && SUDO=(sudo)
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends librsvg2-bin >/dev/null
fi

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

python3 "$root/tools/gfx/mathkeys_pictures.py" "$root" > "$fontconf/made.txt"
count=0
while IFS= read -r svg; do
  png="$root/${svg%.svg}.png"
  rsvg-convert --format=png -o "$png.tmp" "$root/$svg"
  if [ -f "$png" ] && cmp -s "$png.tmp" "$png"; then rm -f "$png.tmp"; else mv "$png.tmp" "$png"; fi
  count=$((count + 1))
done < "$fontconf/made.txt"
echo "make_mathkeys_pictures: $count pictures in assets/Resources/MathKeys"
