#!/usr/bin/env bash
# Runs the fuzz targets side by side for SECONDS each (300 unless given), or only those named, starting from their
# committed cases. What the runs find is kept in build/fuzz/found/NAME for the next run; the input of a failure is
# left in build/fuzz/failed/NAME and named in the summary. Usage: scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
source "$(dirname "$(readlink -f "$0")")/prepare.sh"

seconds=300
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi

install_packages
build fuzz
bin="$root/build/fuzz/bin"
names=("$@")
if ((${#names[@]} == 0)); then
    mapfile -t names < <(find "$bin" -name 'tavo-fuzz-*' -printf '%f\n' | sed 's/^tavo-fuzz-//' | sort)
fi

say "Fuzzing ${names[*]} for $seconds seconds each"
pids=()
for name in "${names[@]}"; do
    found="$root/build/fuzz/found/$name" failed="$root/build/fuzz/failed/$name"
    mkdir -p "$found" "$failed"
    "$bin/tavo-fuzz-$name" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$failed/" \
        "$found" "$root/tests/fuzz/cases/$name" >"$root/build/fuzz/$name.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!names[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then
        say "$name: $(grep -E '^stat::number_of_executed_units' "$root/build/fuzz/$name.log" | awk '{print $2}') inputs, no failure"
    else
        say "$name FAILED: see build/fuzz/$name.log and build/fuzz/failed/$name"
        status=1
    fi
done
exit $status
