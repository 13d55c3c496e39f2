#!/usr/bin/env bash
# Runs one libFuzzer target and fails on anything it reports: a crash or broken invariant, a leak,
# a timeout, memory beyond the limit, or a sanitizer report.
#
#   run_target.sh --runs N EXECUTABLE WORK DICT SEEDS...     a smoke run: N executions from a fixed
#                                                           seed, WORK emptied first, or as many
#                                                           as 60 seconds allow
#   run_target.sh --seconds S EXECUTABLE WORK DICT SEEDS...  a longer run; WORK keeps the inputs
#                                                           found, from one run to the next
#
# WORK receives the inputs found; the seed folders are only read. DICT is a libFuzzer dictionary or
# "-". An input that fails is kept in WORK.found/, the whole log in WORK.log.
set -uo pipefail
mode=$1 amount=$2 executable=$3 work=$4 dict=$5
shift 5

options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -detect_leaks=1 "-artifact_prefix=$work.found/")
case $mode in
  --runs)
    rm -rf "$work" "$work.found"
    # The path the mutations take depends on the order the seed folder lists its files in, which
    # differs from one checkout to another. Some paths find inputs that state a picture of
    # millions of pixels in a few bytes (run-length coded), each run of one then taking a tenth of
    # a second, and 50,000 of them took over two minutes on a fresh checkout: a smoke run ends at
    # its count or at a minute, whichever comes first, well inside the test's time limit.
    options+=("-runs=$amount" -seed=1 -max_total_time=60)
    ;;
  --seconds) options+=("-max_total_time=$amount") ;;
  *) echo "run_target.sh: unknown mode $mode" >&2; exit 2 ;;
esac
[ "$dict" != - ] && options+=("-dict=$dict")
mkdir -p "$work" "$work.found"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
started=$(date +%s.%N)
"$executable" "${options[@]}" "$work" "$@" >"$work.log" 2>&1
status=$?
seconds=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')

name=$(basename "$executable")
stat() { sed -n "s/^stat::$1: *//p" "$work.log" | tail -n 1; }
if [ $status -ne 0 ] || grep -qE 'ERROR: |runtime error:|WARNING: [A-Za-z]*Sanitizer|^SUMMARY: ' "$work.log"; then
  echo "FAIL: $name (exit $status); the input is kept in $work.found/, the log in $work.log"
  tail -n 60 "$work.log"
  exit 1
fi
executions=$(stat number_of_executed_units)
rate=$(awk -v n="$executions" -v s="$seconds" 'BEGIN { printf "%.0f", (s > 0 ? n / s : n) }')
echo "PASS: $name: $executions executions in $seconds s ($rate per second), peak $(stat peak_rss_mb) MB," \
  "$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$work.log" | tail -n 1) (edges, features, inputs)"
