#!/bin/sh
# Builds everything and runs every test: a Release build (what a packager
# ships, desktop smoke test included), then the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short fuzz run of
# the save decoder, which fails on any crash.
set -eu
cd "$(dirname "$0")/.."
sh scripts/deps.sh build-essential cmake g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-noto-cjk \
  clang-14 libclang-rt-14-dev
jobs=$(nproc 2>/dev/null || echo 4)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DHARVEST_SANITIZE=ON \
  -DHARVEST_DESKTOP=OFF -DHARVEST_BENCHMARKS=OFF
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs")

CXX=clang++-14 cmake -S . -B build-fuzz -DHARVEST_FUZZ=ON -DHARVEST_TESTS=OFF \
  -DHARVEST_DESKTOP=OFF -DHARVEST_BENCHMARKS=OFF
cmake --build build-fuzz -j "$jobs" --target save_decoder_fuzz
rm -rf build-fuzz/corpus && mkdir -p build-fuzz/corpus
build-fuzz/tools/fuzz/save_decoder_fuzz -max_total_time=30 -max_len=8192 -print_final_stats=1 \
  -dict=tools/fuzz/save.dict build-fuzz/corpus tools/fuzz/corpus
echo "all tests passed"
