#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with, when any is missing.
# Further package names given as arguments are installed the same way (./web, ./fuzz).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
  libbox2d-dev libopenal-dev libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libbenchmark-dev python3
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
# Another install holding the package manager's lock is waited for, up to
# two minutes, instead of failing at once.
log="$(mktemp -t gravehill-apt.XXXXXX)"
install() {
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
lock_held() { grep -qiE 'could not (get|open) lock|unable to acquire|is held by process' "$log"; }
waited=0
until install >"$log" 2>&1; do
  if lock_held && [ "$waited" -lt 120 ]; then
    [ "$waited" -eq 0 ] && echo "Another install holds the package manager's lock; waiting up to two minutes..." >&2
    sleep 5
    waited=$((waited + 5))
    continue
  fi
  cat "$log" >&2
  lock_held && echo "The package manager's lock was still held after two minutes." >&2
  echo "Could not install: ${missing[*]} (log: $log)" >&2
  exit 1
done
rm -f "$log"
