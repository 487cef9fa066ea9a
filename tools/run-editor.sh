#!/usr/bin/env bash
# Installs what is missing, builds the release and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
exec build/Kesbay.exe "$@"
