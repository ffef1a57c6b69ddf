#!/bin/sh
# Builds the app and a bare Qt Widgets window and compares their start, under a virtual display:
# time to the first window mapped and to its first picture, processor time by then, memory when
# mapped and when idle, shared libraries mapped.
#   start_memory.sh [PAIRS]
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DQUORVEL_BUILD_BENCH=ON >/dev/null
cmake --build build --target quorvel bench_bare_window bench_start_memory -j"$(nproc)" >/dev/null
run() { exec build/bench/bench_start_memory build/src/quorvel build/bench/bench_bare_window "$@"; }
if [ -n "$DISPLAY" ]; then run "$@"; fi
exec xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/bench_start_memory build/src/quorvel build/bench/bench_bare_window "$@"
