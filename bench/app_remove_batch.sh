#!/bin/sh
# Builds and runs the whole app with a 200-file remove batch dropped on its main window, under a
# virtual display. Prints the batch's time and how many ExifTool processes it used.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DQUORVEL_BUILD_BENCH=ON >/dev/null
cmake --build build --target bench_app_remove_batch -j"$(nproc)" >/dev/null
if [ -n "$DISPLAY" ]; then exec build/bench/bench_app_remove_batch "$@"; fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_app_remove_batch "$@"
