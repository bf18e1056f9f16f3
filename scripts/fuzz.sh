#!/usr/bin/env bash
# Builds one fuzz target with clang and runs it for a given time:
#   bash scripts/fuzz.sh TARGET SECONDS
# TARGET: rtf_reader, rtf_roundtrip, dbf_table, ini, csv_import, report. The corpus
# lives in build/fuzz/corpus/TARGET (seeded from the test fixtures); crashes
# are written to build/fuzz/findings/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
if (($# != 2)); then
    echo "usage: bash scripts/fuzz.sh TARGET SECONDS" >&2
    exit 2
fi
target=$1
seconds=$2
if ! command -v clang++-14 >/dev/null; then
    echo "clang++-14 is missing: apt-get install clang-14 libclang-rt-14-dev" >&2
    exit 1
fi
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DVELMORA_BUILD_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF >/dev/null
cmake --build build/fuzz --target "fuzz_$target"
corpus=build/fuzz/corpus/$target
findings=build/fuzz/findings/$target
mkdir -p "$corpus" "$findings"
options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/")
case $target in
    rtf_reader)
        cp -n tests/fixtures/rtf/*.rtf "$corpus/" 2>/dev/null || true
        options+=(-dict=fuzz/rtf.dict -max_len=20000)
        ;;
    rtf_roundtrip) options+=(-max_len=1000) ;;
    dbf_table)
        # Each seed: the table's length on two bytes, the table, its memo file.
        for dbf in tests/fixtures/dbf/*.dbf; do
            seed=$corpus/$(basename "$dbf" .dbf)
            [[ -e $seed ]] && continue
            memo=${dbf%.dbf}.dbt
            size=$(stat -c %s "$dbf")
            { printf "\\x$(printf %02x $((size & 255)))\\x$(printf %02x $((size >> 8 & 255)))"
              cat "$dbf"; [[ -e $memo ]] && head -c 4096 "$memo"; } >"$seed"
        done
        options+=(-max_len=8192)
        ;;
    ini)
        printf '[options]\r\nname=Zo\xc3\xa9\r\nalarm=no\r\n[place]\r\nNormPos=1,2,3,4\r\n' >"$corpus/seed.ini"
        options+=(-max_len=4096)
        ;;
    csv_import)
        printf 'LIBELLE,DATE,FLAG,NOTE,N,NOTES\r\n"a,""b""",2008-02-29,T,12.5,3,"l1\nl2"\r\n""\r\n' >"$corpus/seed.csv"
        options+=(-max_len=4096)
        ;;
    report)
        # The delivered templates (any build's delivered folder).
        for frf in build/*/delivered/data/*.frf; do
            [[ -e $frf ]] && cp -n "$frf" "$corpus/" 2>/dev/null || true
        done
        printf 'velmora-report 1\nband data height=5 breakafter\ntext x=0 y=0 w=9 h=5 | [a] [[b\n' >"$corpus/seed.frf"
        options+=(-max_len=16384)
        ;;
    *)
        echo "unknown target: $target" >&2
        exit 2
        ;;
esac
exec "build/fuzz/fuzz/fuzz_$target" "${options[@]}" "$corpus"
