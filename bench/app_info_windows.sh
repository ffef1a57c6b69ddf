#!/bin/sh
# Builds and runs the whole app opening information windows in batches under a virtual display:
#   app_info_windows.sh pairs [ROUNDS]   200 windows against 200 x (ExifTool + MediaInfo), paired
#   app_info_windows.sh flat [WINDOWS]   the cost and memory per window up to 1000 windows
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DQUORVEL_BUILD_BENCH=ON >/dev/null
cmake --build build --target bench_app_info_windows -j"$(nproc)" >/dev/null
if [ -n "$DISPLAY" ]; then exec build/bench/bench_app_info_windows "$@"; fi
exec xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/bench_app_info_windows "$@"
