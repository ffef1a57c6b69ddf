#!/usr/bin/env bash
# Pictures of Quorvel's windows for a person to look at, in light and dark, into FOLDER.
#
#   tools/take-screenshots.sh FOLDER [SCENE...]        scenes: core update single-view platform-pictures editor
#   tools/take-screenshots.sh --with-tests FOLDER      also the pictures the tests take of the steps they drive
#
# Builds the opt-in target quorvel_screenshots in build/ (or $QUORVEL_BUILD_DIR) and runs it on
# a virtual display (xvfb-run) when there is one, headless otherwise. It ends with a failure when
# a picture could not be taken. With --with-tests the test executables whose tests leave pictures
# (QUORVEL_SCREENSHOTS) run as well; their pictures are a by-product, the tests' verdict stands.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_BUILD_DIR:-$top/build}
with_tests=0
if [ "${1:-}" = "--with-tests" ]; then
  with_tests=1
  shift
fi
if [ $# -lt 1 ] || [ "${1#-}" != "$1" ]; then
  sed -n '2,11s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
out=$(mkdir -p "$1" && cd "$1" && pwd)
shift

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target quorvel_screenshots -j"${QUORVEL_JOBS:-6}" >/dev/null

run=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1600x1000x24" env QT_QPA_PLATFORM=xcb)
fi
status=0
"${run[@]}" "$build/tools/screenshots/quorvel_screenshots" "$out" "$@" || status=$?

if [ "$with_tests" = 1 ]; then
  cmake --build "$build" -j"${QUORVEL_JOBS:-6}" >/dev/null
  # The tests that leave pictures of what they drove, once each (not again as OneShotExifTool).
  QUORVEL_SCREENSHOTS="$out" QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" -E '^OneShotExifTool:' \
    -R 'InTheApp|BatchReport|WriterDialogs|UserSetsWindows|ZoneDrawing|InitiateBatch|WindowInfoTest\.Appearance' \
    -j"${QUORVEL_JOBS:-6}" >/dev/null || echo "take-screenshots: some tests failed; see ctest in $build" >&2
fi
[ "$status" -le 1 ] && echo "take-screenshots: pictures in $out"
exit "$status"
