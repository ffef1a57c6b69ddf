#!/usr/bin/env bash
# Configures and builds into build/ (incremental when nothing changed).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
