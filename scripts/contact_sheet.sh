#!/usr/bin/env bash
# Takes each race map's first screen headless (the autopilot a few seconds
# into the race) and tiles the thirty into one picture, a row per level pair:
#   scripts/contact_sheet.sh [OUTPUT.png]      (default: docs/maps.png)
# Builds the release game first, as ./play does (GH_GAME=BINARY uses that one instead).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs/maps.png}"
seconds="${GH_SHEET_SECONDS:-6}"
for tool in convert montage; do
  command -v "$tool" >/dev/null || { echo "contact_sheet: needs ImageMagick's $tool" >&2; exit 1; }
done
game="${GH_GAME:-}"
if [ -z "$game" ]; then
  cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DGH_TESTS=OFF -DGH_BENCH=OFF >/dev/null
  cmake --build "$root/build/release" --target gravehill -j"$(nproc)" >/dev/null
  game="$root/build/release/gravehill"
fi
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT

maps=()
for level in $(seq -w 1 10); do
  for stage in 01 02 03; do maps+=("Level_${level}_${stage}"); done
done
# A few at a time: each is a short headless race.
printf '%s\n' "${maps[@]}" | xargs -P "$(nproc)" -I{} sh -c \
  '"$0" --headless --autopilot --mute --seed 1 --scene {} --seconds "$1" --screenshot "$2/{}.png" >/dev/null 2>&1 ||
   { echo "contact_sheet: {} did not run" >&2; exit 255; }' "$game" "$seconds" "$shots"
tiles=()
for map in "${maps[@]}"; do
  convert "$shots/$map.png" -resize 256x144 -gravity south -background '#000000' -fill '#fff3a0' \
    -pointsize 14 -splice 0x0 -annotate +0+4 "$map" "$shots/$map.tile.png"
  tiles+=("$shots/$map.tile.png")
done
mkdir -p "$(dirname "$out")"
montage "${tiles[@]}" -tile 6x5 -geometry 256x144+2+2 -background '#120c1a' "$shots/sheet.png"
convert "$shots/sheet.png" -dither None -colors 96 PNG8:"$out"
echo "contact_sheet: wrote $out ($(($(stat -c %s "$out") / 1024)) KB)"
