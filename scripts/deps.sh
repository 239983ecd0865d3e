#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with, when any is missing.
# Further package names given as arguments are installed the same way (./web).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
  libbox2d-dev libopenal-dev libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libbenchmark-dev
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
# The package manager's chatter goes to a log, shown only when it fails.
log="$(mktemp -t gravehill-apt.XXXXXX)"
if ! { $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
       $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
     >"$log" 2>&1; then
  cat "$log" >&2
  echo "Could not install: ${missing[*]} (log: $log)" >&2
  exit 1
fi
rm -f "$log"
