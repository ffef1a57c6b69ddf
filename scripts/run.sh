#!/usr/bin/env bash
# Install what is missing, build, and start Quorvel (arguments are files to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a build/src/quorvel "$@"
fi
exec build/src/quorvel "$@"
