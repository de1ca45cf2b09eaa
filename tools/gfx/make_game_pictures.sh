#!/usr/bin/env bash
# Renders the pictures of the games, their outro screen and the stars of the chapter screen:
# every .svg in the folders below (relative to assets/Resources) becomes
# a .png of the same name beside it, at the size the drawing declares (drawn at the size it is
# shown at 1280 x 720, so nothing is stretched). Text is drawn with the repository's own fonts.
# Sources and PNGs are both committed, so a build needs neither this script nor its tool. Safe to
# run again: the same sources give the same files, and unchanged files are left alone.
# Usage: tools/gfx/make_game_pictures.sh [assets folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=tools/gfx/svg_render.sh
. "$root/tools/gfx/svg_render.sh"
svg_setup make_game_pictures "${1:-$root/assets}"
svg_render_folders Games
svg_done
