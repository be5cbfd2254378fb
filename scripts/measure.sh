#!/bin/sh
# Times the desktop game with artwork of the real sizes: makes throwaway
# pictures into a temporary copy of the assets, then plays the screenshot
# walk through every screen with `harvest --script --timing` on SDL's
# software renderer without a display. Prints the time from start to the
# title, the time of each display update (all, and on the field) and the
# peak resident memory. Run from the source tree after a build:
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
for run in 1 2 3; do
  echo "run $run:"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$build/desktop/harvest" --assets "$tmp/assets" --script "$root/tests/scripts/screenshots.hs" --timing >/dev/null
done
