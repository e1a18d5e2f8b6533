#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
#
#     scripts/install-deps.sh            what the build and the program need
#     scripts/install-deps.sh --tests    and what the tests and the screenshot need
#
# Every name below is a real package (no virtual names: dpkg never reports
# those installed), so on a machine that has them all apt-get is not called
# and no package source is needed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev qt6-translations-l10n
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(openssh-server xvfb xauth imagemagick openbox xdotool poppler-utils exfat-fuse exfatprogs bindfs btrfs-progs)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Not root and no sudo: install these packages as root, then start again." >&2
    exit 1
  fi
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
