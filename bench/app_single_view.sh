#!/bin/sh
# Builds and runs the whole app handing a batch over to the single-view information window, under
# a virtual display with a window manager (openbox, when installed) and the accessibility bridge
# on, as on a desktop; with DISPLAY set it runs in that session instead:
#   app_single_view.sh [FILES [ROUNDS]]   default 2000 files, 5 rounds
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DQUORVEL_BUILD_BENCH=ON >/dev/null
cmake --build build --target bench_app_single_view -j"$(nproc)" >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
if [ -n "$DISPLAY" ]; then exec build/bench/bench_app_single_view "$@"; fi
run='if command -v openbox >/dev/null; then openbox & sleep 1; fi; exec build/bench/bench_app_single_view "$@"'
exec xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- sh -c "$run" sh "$@"
