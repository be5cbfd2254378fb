#!/bin/sh
# Builds the game and starts it.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh build-essential cmake g++ libgtest-dev libgmock-dev libbenchmark-dev \
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-noto-cjk
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc 2>/dev/null || echo 4)" --target harvest-script
# The desktop window comes with its own change; until then a short demo
# runs headless to the title.
exec build/harvest-script tests/scripts/startup_to_title.hs
