#!/usr/bin/env bash
# Renders the product's vector pictures to the PNGs the app loads: every .svg in the folders
# below (relative to assets/Resources) becomes a .png of the same name beside it, at the size
# the drawing declares. Sources and PNGs are both committed, so a build needs neither this
# script nor its tool. Safe to run again: the same sources give the same files.
# Usage: tools/gfx/make_pictures.sh [assets folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=tools/gfx/svg_render.sh
. "$root/tools/gfx/svg_render.sh"
svg_setup make_pictures "${1:-$root/assets}"
svg_render_folders LoadingScreen Dialogs DialogsDemo Difficulty
svg_done
