#!/usr/bin/env bash
# `velmora-tables export` beside shapelib's dbfdump (and cat, the floor) on
# the same 100 000-record task table, pinned to two cores, medians of 15 runs.
#   bench/export_vs_dbfdump.sh BUILD_FOLDER      (a Release build with benchmarks)
set -euo pipefail
build=${1:?build folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
VELMORA_DBF_BENCH_KEEP="$work/task.dbf" "$build/bench/dbf_bench" \
    --benchmark_filter='BM_PlainRead/100000' --benchmark_min_time=0.01 >/dev/null
median() {
    local times=()
    for _ in $(seq 15); do
        local start end
        start=$(date +%s%N)
        taskset -c 0,1 "$@" >/dev/null
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 8p
}
cat_us=$(median cat "$work/task.dbf")
export_us=$(median "$build/velmora-tables" export "$work/task.dbf")
dbfdump_us=$(median dbfdump "$work/task.dbf")
printf '%-28s %10s\n' "100 000 tasks, median of 15" "time"
printf '%-28s %8.1fms\n' "cat" "$(echo "$cat_us/1000" | bc -l)"
printf '%-28s %8.1fms\n' "velmora-tables export" "$(echo "$export_us/1000" | bc -l)"
printf '%-28s %8.1fms\n' "dbfdump (shapelib)" "$(echo "$dbfdump_us/1000" | bc -l)"
printf '%-28s %9.2fx\n' "dbfdump / export" "$(echo "$dbfdump_us/$export_us" | bc -l)"
