#!/usr/bin/env bash
# Installs what is missing, builds the editor (Release) and starts it from the project root.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAVELLES_TESTS=OFF >/dev/null
cmake --build build/release --target ravelles
exec build/release/src/ravelles "$@"
