#!/usr/bin/env bash
# Renders the school book's pictures: every .svg in assets/Resources/Book becomes a .png of the
# same name beside it, at the size the drawing declares (drawn at the size it is shown at
# 1280 x 720, so nothing is stretched): the closed books, the open spread and chapter tab of each
# edition, the subject marks and the book's buttons. Text is drawn with the repository's own
# fonts. Sources and PNGs are both committed, so a build needs neither this script nor its tool.
# Safe to run again: the same sources give the same files, and unchanged files are left alone.
# Usage: tools/gfx/make_book_pictures.sh [assets folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=tools/gfx/svg_render.sh
. "$root/tools/gfx/svg_render.sh"
svg_setup make_book_pictures "${1:-$root/assets}"
svg_render_folders Book
svg_done
