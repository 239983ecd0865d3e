#!/usr/bin/env bash
# The assets the page ships, staged in CACHE/assets: scenes, sprites and sounds
# as they are, the music as IMA ADPCM (a quarter of the size), and the label
# fonts; the later levels' files apart in CACHE/later, fetched when played.
# The scenes, sounds and music come from a desktop build's assets folder
# (CONTENT), the sprites from the checkout.
#   tools/web/stage.sh ROOT CACHE CONTENT
set -euo pipefail
root="$1"
cache="$2"
content="$3"
stage="$cache/assets"
host="$cache/host"
mkdir -p "$host"

# The music compressor runs on this machine; rebuilt when its sources change.
compressor="$host/compress_music"
sources=("$root/tools/web/compress_music.cpp" "$root/src/platform/audio/ima_adpcm.cpp"
         "$root/src/platform/audio/wav_reader.cpp" "$root/src/platform/core/file_read.cpp")
stale=0
[ -x "$compressor" ] || stale=1
for s in "${sources[@]}" "$root"/src/platform/audio/{ima_adpcm,wav_reader}.h "$root/src/platform/core/file_read.h"; do
  [ "$s" -nt "$compressor" ] && stale=1
done
if [ "$stale" = 1 ]; then
  g++ -O2 -std=c++20 -I"$root/src" "${sources[@]}" -o "$compressor"
fi

rm -rf "$stage.new" && mkdir -p "$stage.new/music" "$stage.new/fonts"
cp -r "$content/scenes" "$content/sounds" "$root/assets/sprites" "$stage.new/"
for wav in "$content"/music/*.wav; do
  name="$(basename "$wav")"
  packed="$host/music-$name"
  # Compressing takes seconds: done again only for a changed track.
  if [ ! -f "$packed" ] || [ "$wav" -nt "$packed" ] || [ "$compressor" -nt "$packed" ]; then
    "$compressor" "$wav" "$packed"
  fi
  cp "$packed" "$stage.new/music/$name"
done
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  cp "/usr/share/fonts/truetype/dejavu/$font" "$stage.new/fonts/"
done

# The later levels wait on the server (CACHE/later) until first played.
rm -rf "$cache/later" && mkdir -p "$cache/later"
python3 "$root/tools/web/split_later.py" "$stage.new" "$cache/later"

# Only a changed stage makes the data package again (the link waits on the stamp).
if [ -d "$stage" ] && [ -f "$stage.stamp" ] && diff -rq "$stage" "$stage.new" >/dev/null; then
  rm -rf "$stage.new"
else
  rm -rf "$stage" && mv "$stage.new" "$stage"
  touch "$stage.stamp"
fi
