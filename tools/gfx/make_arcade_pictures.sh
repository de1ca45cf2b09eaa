#!/usr/bin/env bash
# Renders the arcade game's pictures (cap4game1, the bee on the meadow): every .svg in
# assets/Resources/Arcade becomes a .png of the same name beside it, at the size the drawing
# declares (the size it is shown at 1280 x 720). Sources and PNGs are both committed, so a build
# needs neither this script nor its tool. Safe to run again: unchanged files are left alone.
# Usage: tools/gfx/make_arcade_pictures.sh [assets folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=tools/gfx/svg_render.sh
. "$root/tools/gfx/svg_render.sh"
svg_setup make_arcade_pictures "${1:-$root/assets}"
svg_render_folders Arcade
svg_done
