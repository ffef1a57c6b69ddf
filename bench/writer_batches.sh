#!/bin/sh
# Builds and runs the writer batch comparison: a 200-file copy batch and a 200-file change batch
# through Quorvel's writers against a shell loop doing the same work per file. The ratios
# (writers / shell) are printed; they should stay at or below 1.15.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DQUORVEL_BUILD_BENCH=ON >/dev/null
cmake --build build --target bench_writer_batches -j"$(nproc)" >/dev/null
QT_QPA_PLATFORM=offscreen build/bench/bench_writer_batches "$@"
