#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program folder and starts it.
# PREFIX (default: ~/velmora) is the program folder; user data there is kept.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
PREFIX=${PREFIX:-$HOME/velmora}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF
cmake --build build/release
cmake --install build/release --prefix "$PREFIX"
exec "$PREFIX/velmora"
