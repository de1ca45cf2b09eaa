# Shared by the tools/make_*_sounds.sh scripts (source it, do not run it).
#
#   sound_setup NAME OUT
#       Installs sox and ffmpeg when missing, makes the output folder OUT and a temporary folder
#       $work (removed on exit). NAME prefixes the messages.
#   sound_keep QUALITY CLIP ...
#       Encodes each $work/CLIP.wav to OUT/CLIP.ogg (Vorbis at QUALITY, bit-exact with a fixed
#       stream serial, so the same recipe gives the same bytes); an unchanged file is left alone.

sound_setup() {
  SOUND_NAME="$1"
  SOUND_OUT="$2"
  local tool sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  for tool in sox ffmpeg; do
    if ! command -v "$tool" >/dev/null; then
      echo "$SOUND_NAME: installing $tool" >&2
      DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "$tool" >/dev/null
    fi
  done
  mkdir -p "$SOUND_OUT"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
}

sound_keep() {
  local quality="$1" name
  shift
  for name in "$@"; do
    ffmpeg -hide_banner -loglevel error -y -i "$work/$name.wav" -c:a libvorbis -q:a "$quality" -fflags +bitexact \
      -flags:a +bitexact -map_metadata -1 -serial_offset 1 "$work/$name.ogg"
    if [ -f "$SOUND_OUT/$name.ogg" ] && cmp -s "$work/$name.ogg" "$SOUND_OUT/$name.ogg"; then :; else
      mv "$work/$name.ogg" "$SOUND_OUT/$name.ogg"
      echo "$SOUND_NAME: wrote $SOUND_OUT/$name.ogg"
    fi
  done
}
