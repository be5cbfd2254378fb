#!/bin/sh
# Times the desktop game with its artwork: with `harvest --script --timing`
# on SDL's software renderer without a display, plays the screenshot walk
# through every screen (start to title, peak resident memory) and ten
# seconds of the field (its display updates). Run from the source tree
# after a build:
#   sh scripts/measure.sh [BUILD_DIR]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
run() {
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$build/desktop/harvest" --assets "$root/assets" --script "$1" --timing >/dev/null
}
for n in 1 2 3; do
  echo "every screen, run $n:"
  run "$root/tests/scripts/screenshots.hs"
  echo "the field, run $n:"
  run "$root/scripts/measure_field.hs" 2>&1 | grep 'on the field'
done
