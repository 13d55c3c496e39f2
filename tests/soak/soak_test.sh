#!/usr/bin/env bash
# The soak: sorakage-sim plays a random key script (soak_keys.py) for TICKS ticks and, from the same
# script, for the first 10,000. Both runs check every range of the world after every tick, and
# must end with exit code 0 and no sanitizer report; the long run's peak memory must stay within
# 10 % of the short one's.
# Usage: soak_test.sh SORAKAGE_SIM [TICKS [SEED]]   (TICKS 10,000 or more; default 1,000,000)
set -euo pipefail
sim=$1
ticks=${2:-1000000}
seed=${3:-1}
base=10000
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ $ticks =~ ^[0-9]+$ ]] && ((ticks >= base)) || fail "TICKS must be a number from $base"

# A sanitizer's quarantine keeps freed memory from reuse up to its size (256 MB unless told), so
# its filling would show as growth for a million ticks; at 1 MB it is full within the first
# thousands and still catches a use of memory freed a little earlier. The options before it are
# the test preset's, for a run outside CTest.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}:quarantine_size_mb=1"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/soak_keys.py" --ticks "$ticks" --seed "$seed" >"$work/keys"
python3 "$here/soak_keys.py" --ticks "$ticks" --seed "$seed" | cmp -s - "$work/keys" ||
  fail "soak_keys.py gave two different scripts for seed $seed"

# The two runs go side by side; each leaves its exit code and standard error in the work folder.
run() {
  local n=$1 code=0
  "$sim" --ticks "$n" --clock 31337 --fourth 0 --zero-scores-every 2000 --keys "$work/keys" \
    --report none --check-ranges --report-memory 2>"$work/stderr-$n" || code=$?
  echo "$code" >"$work/code-$n"
}

# check TICKS: fails on a report or a bad exit; sets peak (kB) and seconds of that run.
check() {
  local n=$1 code
  code=$(cat "$work/code-$n")
  if grep -qE 'Sanitizer|runtime error|SUMMARY:' "$work/stderr-$n" || [ "$code" != 0 ]; then
    cat "$work/stderr-$n" >&2
    fail "the run of $n ticks ended with exit code $code"
  fi
  peak=$(sed -n 's/^sorakage-sim: peak memory \([0-9]*\) kB$/\1/p' "$work/stderr-$n")
  seconds=$(sed -n 's/^sorakage-sim: [0-9]* ticks in \([0-9.]*\) s,.*/\1/p' "$work/stderr-$n")
  [ -n "$peak" ] && [ "$peak" -gt 0 ] || fail "the run of $n ticks reported no peak memory"
}

run "$base" &
run "$ticks"
wait
check "$base"
basePeak=$peak
check "$ticks"
echo "soak: $ticks ticks in $seconds s; peak memory $basePeak kB after $base ticks, $peak kB after" \
  "$ticks ($(awk -v a="$peak" -v b="$basePeak" 'BEGIN { printf "%.3f", a / b }') times)"
((peak * 10 <= basePeak * 11)) || fail "peak memory grew by more than 10 % from $base to $ticks ticks"
echo "PASS: no report, every range held, memory within 10 %"
