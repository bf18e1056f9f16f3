#!/usr/bin/env bash
# Installs the packages that are missing, builds everything and runs every
# test through CTest. Run as the user; see scripts/deps.sh for the packages.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$velmora_src"
velmora_hand_over test "$velmora_src/scripts/test.sh" "$@"
velmora_check_build_folder
bash scripts/deps.sh test
werror=OFF
[[ "${CI:-}" == "true" ]] && werror=ON
# Unoptimised, without debug info, with AddressSanitizer and UndefinedBehaviorSanitizer:
# the suite is small and quick, the compile is what costs (-O1 would compile slower than
# the sanitizers make the tests run).
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
    -DVELMORA_WERROR=$werror -DVELMORA_SANITIZE=ON
cmake --build build/test
jobs=$(nproc)
QT_QPA_PLATFORM=offscreen ctest --test-dir build/test --output-on-failure -j "$jobs"
