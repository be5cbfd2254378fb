#!/bin/sh
# Builds the game and starts it in a window; arguments go to harvest.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh build-essential cmake g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-noto-cjk
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DHARVEST_DESKTOP=ON
cmake --build build -j "$(nproc 2>/dev/null || echo 4)" --target harvest
exec build/desktop/harvest "$@"
