#!/usr/bin/env bash
# Installs the Debian packages Kinfold needs to build, run and test.
# Does nothing when every package is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libcups2-dev qt6-image-formats-plugins
  libgl-dev libxkbcommon-dev libx11-dev
  libzip-dev zip unzip
  libhunspell-dev hunspell-en-us
  libicu-dev
  fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  python3 python3-dbfread python3-dbf libdbd-xbase-perl
  xvfb xauth openbox x11-utils xdotool qt6-qpa-plugins
  cups cups-bsd cups-client printer-driver-cups-pdf poppler-utils unrtf tidy libreoffice-writer-nogui
  libpaper-utils locales
  clang clang-format libclang-rt-14-dev fonts-dejavu-core fonts-noto-core libfontconfig-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
