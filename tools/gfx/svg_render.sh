# Shared by the tools/gfx/make_*_pictures.sh scripts (source it, do not run it).
#
#   svg_setup NAME ASSETS [TOOL:PACKAGE ...]
#       Installs rsvg-convert (and the other tools named) when missing, makes a temporary
#       folder $SVG_WORK (removed on exit) and has text drawn with the repository's own fonts in
#       ASSETS/Resources/Fonts, whatever the machine has installed. NAME prefixes the messages.
#   svg_keep MADE TARGET
#       Puts the rendered file MADE at TARGET unless TARGET already holds the same bytes, so an
#       unchanged picture keeps its file and time stamp; counts it in $SVG_COUNT.
#   svg_render SVG PNG
#       Renders one drawing at the size it declares and keeps it as above.
#   svg_render_folders FOLDER ...
#       Every .svg in ASSETS/Resources/FOLDER becomes a .png of the same name beside it; a PNG
#       whose source is gone is left over from an older drawing and removed.
#   svg_done
#       Prints how many pictures are up to date.

svg_setup() {
  SVG_NAME="$1"
  SVG_ASSETS="$2"
  shift 2
  SVG_COUNT=0
  local missing=() need
  for need in rsvg-convert:librsvg2-bin "$@"; do
    command -v "${need%%:*}" >/dev/null 2>&1 || missing+=("${need#*:}")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "$SVG_NAME: installing ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
  fi
  SVG_WORK="$(mktemp -d)"
  trap 'rm -rf "$SVG_WORK"' EXIT
  cat > "$SVG_WORK/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$SVG_ASSETS/Resources/Fonts</dir><cachedir>$SVG_WORK/cache</cachedir></fontconfig>
CONF
  export FONTCONFIG_FILE="$SVG_WORK/fonts.conf"
}

svg_keep() {
  local made="$1" target="$2"
  if [ ! -f "$target" ] || ! cmp -s "$made" "$target"; then
    cp "$made" "$target"
    echo "$SVG_NAME: wrote $target"
  fi
  SVG_COUNT=$((SVG_COUNT + 1))
}

svg_render() {
  rsvg-convert --format=png "$1" -o "$SVG_WORK/out.png"
  svg_keep "$SVG_WORK/out.png" "$2"
}

svg_render_folders() {
  local folder dir svg png
  for folder in "$@"; do
    dir="$SVG_ASSETS/Resources/$folder"
    [ -d "$dir" ] || { echo "$SVG_NAME: no folder $dir" >&2; exit 1; }
    for svg in "$dir"/*.svg; do
      svg_render "$svg" "${svg%.svg}.png"
    done
    for png in "$dir"/*.png; do
      [ -e "$png" ] || continue
      [ -f "${png%.png}.svg" ] || { rm -f "$png"; echo "$SVG_NAME: removed $png"; }
    done
  done
}

svg_done() {
  echo "$SVG_NAME: $SVG_COUNT pictures up to date"
}
