#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every C++ file of src/,
# tests/, tools/ and bench/; fails when it finds anything. Not part of CI.
#   bash scripts/tidy.sh               every file
#   bash scripts/tidy.sh src/store     the files under some folders
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/tidy
jobs=$(($(nproc) < 8 ? $(nproc) : 8))
# A clang build without precompiled headers or sanitizers, so each file is read
# as it stands; only the moc, uic and rcc steps are run, never the compile.
if [[ ! -f $build/build.ninja ]]; then
    cmake -S . -B $build -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
        -DVELMORA_PCH=OFF -DVELMORA_SANITIZE=OFF -DVELMORA_BUILD_BENCH=ON \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_AUTOGEN_ORIGIN_DEPENDS=OFF >/dev/null
fi
mapfile -t autogen < <(ninja -C $build -t targets all | grep -oE '^[^:/]+_autogen(/timestamp)?:' |
    tr -d ':' | sort -u)
ninja -C $build -j "$jobs" "${autogen[@]}" >/dev/null
folders=("$@")
((${#folders[@]})) || folders=(src tests tools bench)
mapfile -t files < <(git ls-files "${folders[@]}" | grep -E '\.cpp$')
run-clang-tidy-14 -quiet -p $build -j "$jobs" \
    -extra-arg=-Wno-unknown-warning-option "${files[@]/#/$PWD/}" 2>/dev/null |
    tee $build/tidy.log | sed 's/\x1b\[[0-9;]*m//g' | grep -E 'warning:|error:' | grep -v "/$build/" | sort -u >$build/findings.txt || true
if [[ -s $build/findings.txt ]]; then
    cat $build/findings.txt
    echo "clang-tidy: $(wc -l <$build/findings.txt) findings (full output: $build/tidy.log)" >&2
    exit 1
fi
echo "clang-tidy: clean (${#files[@]} files)"
