#!/bin/sh
# Builds the app and runs it as a desktop runs it, on a virtual display of its own with a window
# manager (Openbox) and the accessibility bridge on (a session bus, AT-SPI), opening information
# windows one per file; the driver watches the X server (see desktop_info_windows/driver.cpp):
#   desktop_info_windows.sh pairs [PAIRS]          200 windows against one running ExifTool and
#                                                  MediaInfo reading the same files, paired
#   desktop_info_windows.sh flat [WINDOWS] [RUNS]  the cost of a window up to 1000 windows kept
#                                                  open, against a bare Qt program's
# QUORVEL_BENCH_DISPLAY=N runs it on display :N.
# QUORVEL_APP names another build of the program to run instead (an older one, to compare).
# The window manager and the accessibility tools are installed here when missing: nothing else
# needs them.
set -e
cd "$(dirname "$0")/.."
missing=""
for p in openbox at-spi2-core python3-pyatspi dbus xvfb x11-utils ffmpeg; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi
cmake -S . -B build -DQUORVEL_BUILD_BENCH=ON >/dev/null
cmake --build build --target quorvel bench_desktop_info_windows bench_bare_info_windows -j"$(nproc)" >/dev/null

# A display of its own: the number in QUORVEL_BENCH_DISPLAY, or the first free one.
tmp=$(mktemp -d)
if [ -n "$QUORVEL_BENCH_DISPLAY" ]; then
  echo "$QUORVEL_BENCH_DISPLAY" >"$tmp/wanted"
  Xvfb ":$QUORVEL_BENCH_DISPLAY" -screen 0 1600x1000x24 -nolisten tcp 2>"$tmp/xvfb.log" &
  xvfb=$!
  until DISPLAY=":$QUORVEL_BENCH_DISPLAY" xdpyinfo >/dev/null 2>&1; do
    kill -0 $xvfb 2>/dev/null || { cat "$tmp/xvfb.log" >&2; exit 1; }
    sleep 0.1
  done
  mv "$tmp/wanted" "$tmp/display"
else
  Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>"$tmp/display" 2>"$tmp/xvfb.log" &
  xvfb=$!
fi
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT INT TERM
while [ ! -s "$tmp/display" ]; do
  kill -0 $xvfb 2>/dev/null || { cat "$tmp/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=:$(cat "$tmp/display")
QUORVEL_APP=${QUORVEL_APP:-build/src/quorvel}
export DISPLAY QUORVEL_APP
dbus-run-session -- sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  status=0
  build/bench/bench_desktop_info_windows "$QUORVEL_APP" build/bench/bench_bare_info_windows \
    bench/desktop_info_windows/at_spi.py "$@" || status=$?
  kill $wm
  exit $status' sh "$@"
