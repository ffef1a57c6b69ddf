#!/usr/bin/env bash
# Installs the Debian 12 packages Quorvel needs to build, run and test, skipping what is there.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins qt6-l10n-tools libgl-dev
  libraw-dev libheif-dev libpoppler-qt6-dev libffmpegthumbnailer-dev libavutil-dev
  libimage-exiftool-perl mediainfo libgeonames-dev
  ffmpeg qpdf
  libssl3 openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  libxcb1-dev libxcb-damage0-dev
  xvfb xauth dbus fonts-dejavu-core fonts-dejavu-extra python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
