#!/usr/bin/env bash
# Installs what is missing, makes an optimised build and starts TalvorenPC.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
exec build/TalvorenPC "$@"
