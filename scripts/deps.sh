#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
set -euo pipefail
PKGS=(build-essential cmake ninja-build ccache pkg-config
      qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev libgl-dev
      zlib1g-dev libjpeg-dev pxlib-dev libsodium-dev libinih-dev libkainjow-mustache-dev libsqlite3-dev
      libgtest-dev libgmock-dev libbenchmark-dev libgumbo-dev poppler-utils unrtf fonts-dejavu-core xdg-utils qt6-translations-l10n)
missing=()
for p in "${PKGS[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
