#!/usr/bin/env bash
# Makes the small movies and sounds that the media tests, the benchmarks and the demo use (the
# packaged logo, intro and lesson movies are made by tools/make_movies.sh).
# Dev-only: needs ffmpeg and sox (not installed by scripts/deps). The outputs are committed;
# run this again only to change them. Usage: tools/make_test_media.sh [repository root]
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
data="$root/tests/data/media"
sounds="$root/assets/Resources/Sounds"
mkdir -p "$data" "$sounds"

for tool in ffmpeg sox; do
  command -v "$tool" >/dev/null || { echo "make_test_media: $tool is missing (apt-get install $tool)" >&2; exit 1; }
done

ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }

# movie <out> <seconds> <size> <tone Hz> <video bitrate>: a test pattern with a tone, H.264 + AAC,
# index at the front so playback can start before the whole file is read.
movie() {
  ff -f lavfi -i "testsrc2=size=$3:rate=30:duration=$2" \
     -f lavfi -i "sine=frequency=$4:sample_rate=44100:duration=$2" \
     -c:v libx264 -preset veryslow -tune animation -pix_fmt yuv420p -b:v "$5" -g 60 \
     -c:a aac -b:a 48k -ac 1 -shortest -map_metadata -1 -fflags +bitexact -movflags +faststart "$1"
}

movie "$data/tone_3s_320x180.mp4" 3 320x180 440 120k
# Red on the left, blue on the right, no sound: the colours must come out in their order.
ff -f lavfi -i "color=c=red:s=160x180:r=30:d=1 [a]; color=c=blue:s=160x180:r=30:d=1 [b]; [a][b] hstack [out0]" \
   -c:v libx264 -preset veryslow -pix_fmt yuv420p -b:v 40k -map_metadata -1 -fflags +bitexact -movflags +faststart \
   "$data/red_blue_1s_320x180.mp4"
# The same in Matroska: a movie whose size the player cannot read from an MP4 header.
ff -i "$data/red_blue_1s_320x180.mp4" -c copy -map_metadata -1 -fflags +bitexact "$data/red_blue_1s_320x180.mkv"
# A movie cut in the middle of its index: the container is recognised but cannot be decoded.
ff -f lavfi -i "testsrc2=size=320x180:rate=30:duration=3" -c:v libx264 -pix_fmt yuv420p -b:v 120k \
   -map_metadata -1 -fflags +bitexact "$data/.whole.mp4"
size=$(stat -c %s "$data/.whole.mp4")
head -c $((size * 2 / 5)) "$data/.whole.mp4" > "$data/truncated.mp4"
rm -f "$data/.whole.mp4"
# A whole index but the pictures and sound blanked out: it loads and then yields no picture.
off=$(grep -obUa mdat "$data/tone_3s_320x180.mp4" | head -1 | cut -d: -f1)
total=$(stat -c %s "$data/tone_3s_320x180.mp4")
{ head -c $((off + 4)) "$data/tone_3s_320x180.mp4"; head -c $((total - off - 4)) /dev/zero; } > "$data/no_pictures.mp4"
# Not a movie at all, though named like one.
printf 'This file only pretends to be a movie.\n%.0s' $(seq 1 40) > "$data/not_a_movie.mp4"

sox -n -r 44100 -b 16 -c 1 "$data/tone_1s.wav" synth 1 sine 440 vol 0.5
sox -n -r 22050 -c 2 "$data/tone_2s.ogg" synth 2 sine 660 vol 0.5
sox -n -r 44100 -b 16 -c 1 "$data/tone_1_5s.flac" synth 1.5 sine 330 vol 0.5
# Sound files that are not sound.
printf 'RIFF\x10\x00\x00\x00WAVEjunk' > "$data/broken.wav"
printf 'OggS but nothing after it' > "$data/broken.ogg"

# The benchmark's movie: 10 s at 640x360.
movie "$data/bench_10s_640x360.mp4" 10 640x360 440 160k

# The demo's sounds.
sox -n -r 44100 -b 16 -c 1 "$sounds/click.wav" synth 0.15 sine 880 fade 0 0.15 0.1 vol 0.5
sox -n -r 44100 -c 1 "$sounds/chime.ogg" synth 1.2 pluck C5 vol 0.6

ls -l "$data" "$sounds"
