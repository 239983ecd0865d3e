#!/usr/bin/env bash
# ./web --test: checks the browser build.
#   1. the shared table of number texts on the browser's C library;
#   2. autopilot races in the node build against the desktop build;
#   3. the page in headless Chromium: garage, a race by touch, results, saves.
#   tools/web/test.sh ROOT CACHE OUT
set -euo pipefail
root="$1"
cache="$2"
out="$3"
check="$cache/check"
rm -rf "$check" && mkdir -p "$check"
jobs="${GH_WEB_JOBS:-4}"
# Debian's node 20 needs this for the compiler's output; older ones lack it.
node_flags=()
node --help | grep -q -- --no-experimental-fetch && node_flags+=(--no-experimental-fetch)
failed=0
step() { echo "web test: $*"; }

step "number texts"
node "${node_flags[@]}" "$cache/game/number_check.js" || failed=1

step "autopilot race: node build against the desktop build"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DGH_TESTS=OFF -DGH_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target gravehill -j"$jobs" >/dev/null
# Both builds use the game's own sine and its kin (also for Box2D), so the
# race is the same to the last bit of every float step; 1 cm leaves room.
race=(--headless --scene Level_01_01 --autopilot --seconds 30 --seed 7)
SDL_VIDEODRIVER=dummy "$root/build/release/gravehill" "${race[@]}" --dump "$check/desktop-30.json"
SDL_VIDEODRIVER=dummy node "${node_flags[@]}" "$cache/game/gravehill_node.js" "${race[@]}" --dump "$check/node-30.json"
node "$root/tools/web/compare_dumps.js" "$check/desktop-30.json" "$check/node-30.json" || failed=1
# The endless road is built while the race runs: the same seed makes the same
# chunks, and today's road the same theme and seed from the date alone. The
# node build reads the page's files, the later levels' beside the first. A
# tank that lasts (fuel level 8 for level 3: 300 s of gas) takes the endless
# road past 3 km, where it is harder; today's road runs on the first tank.
every="$check/every-level"
mkdir -p "$every" && cp -rs "$cache/assets/." "$every/" && cp -rs "$cache/later/." "$every/"
tank="$check/tank"
SDL_VIDEODRIVER=dummy "$root/build/release/gravehill" --headless --frames 1 --data-dir "$tank"
python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO ints VALUES (?, 8)", ("Level_03_5",))
db.commit()' "$tank/progress.db"
for run in "endless-3:--endless 3 --seconds 200" "daily:--daily --seconds 40"; do
  name="${run%%:*}"
  read -r -a road <<<"${run#*:}"
  race=(--headless "${road[@]}" --autopilot --seed 7)
  cp -r "$tank" "$check/desktop-$name-data" && cp -r "$tank" "$check/node-$name-data"
  SDL_VIDEODRIVER=dummy "$root/build/release/gravehill" "${race[@]}" --data-dir "$check/desktop-$name-data" \
    --dump "$check/desktop-$name.json"
  SDL_VIDEODRIVER=dummy node "${node_flags[@]}" "$cache/game/gravehill_node.js" "${race[@]}" --assets "$every" \
    --data-dir "$check/node-$name-data" --dump "$check/node-$name.json"
  node "$root/tools/web/compare_dumps.js" "$check/desktop-$name.json" "$check/node-$name.json" || failed=1
done

step "the page in Chromium"
npm_dir="$cache/npm"
if [ ! -d "$npm_dir/node_modules/puppeteer-core" ]; then
  mkdir -p "$npm_dir"
  npm install --prefix "$npm_dir" --no-audit --no-fund --loglevel=error puppeteer-core@24.43.1 >/dev/null
fi
GH_SERVE_QUIET=1 python3 "$root/tools/web/serve.py" "$out" --port 0 >"$check/serve.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
url=""
for _ in $(seq 50); do
  url="$(grep -o 'http://127.0.0.1:[0-9]*/' "$check/serve.log" || true)"
  [ -n "$url" ] && break
  sleep 0.1
done
if [ -z "$url" ]; then
  cat "$check/serve.log" >&2
  failed=1
else
  # No house adverts: the play button then always goes straight to the race.
  NODE_PATH="$npm_dir/node_modules" node "$root/tools/web/browser_test.js" "${url}?ads=off" "$check" || failed=1
  step "the page on phones, by touch, adverts on (screenshots into docs/)"
  NODE_PATH="$npm_dir/node_modules" node "$root/tools/web/phone_test.js" "$url" "$check/phone" "$root/docs" || failed=1
fi
kill "$server" 2>/dev/null || true

if [ "$failed" = 0 ]; then
  echo "web test: all checks passed (screenshots in $check)"
else
  echo "web test: FAILED (see above; files in $check)"
fi
exit "$failed"
