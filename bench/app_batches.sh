#!/bin/sh
# Builds and runs the whole app's write batches (Remove, Change, Add, Copy) against a script that
# drives one running ExifTool over the same files, in interleaved pairs under a virtual display.
# Prints every pair's ratio, the median and the spread per kind and size. Options go through:
#   bench/app_batches.sh --rounds 5 --files 50,1000 --kinds remove,change,add,copy
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DQUORVEL_BUILD_BENCH=ON >/dev/null
cmake --build build --target bench_app_batches -j"$(nproc)" >/dev/null
if [ -n "$DISPLAY" ]; then exec build/bench/bench_app_batches "$@"; fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_app_batches "$@"
