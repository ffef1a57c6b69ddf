#!/bin/sh
# Builds and runs the batch driver comparison: a 200-file remove batch through the whole driver
# (sheet, yields, writer, backup, dates) against a shell loop doing the same work per file.
# Prints the ratio (driver / shell); it should stay at or below 1.15.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DQUORVEL_BUILD_BENCH=ON >/dev/null
cmake --build build --target bench_batch_driver -j"$(nproc)" >/dev/null
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" build/bench/bench_batch_driver "$@"
