#!/bin/sh
# Times the desktop game with artwork of the real sizes: makes throwaway
# pictures into a temporary copy of the assets, then, with `harvest
# --script --timing` on SDL's software renderer without a display, plays
# the screenshot walk through every screen (start to title, peak resident
# memory) and ten seconds of the field (its display updates). Run from the
# source tree after a build:
#   sh scripts/measure.sh [BUILD_DIR]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/assets"
cp "$root/assets/layout.txt" "$tmp/assets/"
ln -s "$root/assets/sounds" "$tmp/assets/sounds"
python3 "$root/scripts/make_test_pictures.py" "$root/assets/layout.txt" "$tmp/assets/pictures"
cd "$tmp"
run() {
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$build/desktop/harvest" --assets "$tmp/assets" --script "$1" --timing >/dev/null
}
for n in 1 2 3; do
  echo "every screen, run $n:"
  run "$root/tests/scripts/screenshots.hs"
  echo "the field, run $n:"
  run "$root/scripts/measure_field.hs" 2>&1 | grep 'on the field'
done
