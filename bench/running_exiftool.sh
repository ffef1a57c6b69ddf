#!/bin/sh
# Builds and runs the running-ExifTool comparison: 200-file remove, copy and change batches and
# 200 listings through Quorvel, against one `exiftool -stay_open` process driven by a script and
# against a shell loop starting exiftool per file. Prints the ratios and the speed-up.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DQUORVEL_BUILD_BENCH=ON >/dev/null
cmake --build build --target bench_running_exiftool -j"$(nproc)" >/dev/null
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" build/bench/bench_running_exiftool "$@"
