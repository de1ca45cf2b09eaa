#!/usr/bin/env bash
# Renders the pictures of the chapters' song screen (assets/Resources/SongScreen): one drawing
# per song, the help button, and the song button the chapter screen shows. Every .svg becomes a
# .png of the same name beside it, at the size the drawing declares (the size it is shown at
# 1280 x 720). Text is drawn with the repository's own fonts. Sources and PNGs are committed;
# the same sources give the same files, and unchanged files are left alone.
# Usage: tools/gfx/make_song_pictures.sh [assets folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=tools/gfx/svg_render.sh
. "$root/tools/gfx/svg_render.sh"
svg_setup make_song_pictures "${1:-$root/assets}"
svg_render_folders SongScreen
svg_done
