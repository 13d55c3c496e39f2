#!/usr/bin/env bash
# sorakage-sim takes every interval byte, as the settings file may hold any, and runs to the end
# when F5 wraps the interval to 0 (from 246), which the window timer runs at 10 ms.
set -euo pipefail
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for interval in 0 1 9 255; do
  "$sim" --ticks 3 --interval "$interval" >/dev/null 2>&1 || fail "--interval $interval refused"
done
if "$sim" --ticks 3 --interval 256 >/dev/null 2>&1; then fail "--interval 256 accepted"; fi

printf '2 down 116\n40 down 116\n50 down 116\n' >"$dir/keys"
"$sim" --ticks 60 --clock 1000 --interval 246 --keys "$dir/keys" >"$dir/world.jsonl" 2>"$dir/err" ||
  fail "exit code $? after F5 at interval 246: $(cat "$dir/err")"
python3 - "$dir/world.jsonl" <<'PY'
import json, sys
clocks = [json.loads(line)["clock"] for line in open(sys.argv[1])]
assert len(clocks) == 60, len(clocks)
steps = [b - a for a, b in zip([1000] + clocks, clocks)]
# 246 until the step armed before the wrap has run, then 10 (0, and 10 after the second F5), and
# 20 after the third.
assert steps[:2] == [246, 246] and steps[2:50] == [10] * 48 and steps[50:] == [20] * 10, steps
PY
echo "PASS: intervals 0 to 255 accepted; F5 from 246 runs on at 10 ms"
