#!/usr/bin/env bash
# A scripted game recorded by sorakage-sim --record and played back with --demo gives the same
# report, tick for tick: two deaths, a restart by Shift and one by itself, a pause with the speed
# and flash keys, a quit declined after Esc and after the close box, the quit at the end. A demo of
# another version, a damaged one and mixed options are refused with a message.
set -euo pipefail
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The ship climbs into the enemies and dies; Shift restarts while it explodes; it dies again and
# the game restarts by itself 254 death steps later.
cat >"$dir/game.keys" <<'EOF'
1 down 90
5 down 37
30 up 37
60 down 38
90 up 38
130 mods shift
132 mods none
140 down 13
140 down 116
140 down 117
140 down 13
160 down 27
160 answer no
161 up 27
200 close
200 answer no
210 down 38
260 up 38
700 down 27
700 answer yes
EOF
code=0
"$sim" --ticks 900 --clock 4321 --interval 20 --keys "$dir/game.keys" --record "$dir/game.demo" \
  >"$dir/recorded.jsonl" 2>/dev/null || code=$?
[ "$code" -eq 3 ] || fail "exit code $code, not 3: the quit at tick 700 did not end the run"
"$sim" --demo "$dir/game.demo" >"$dir/played.jsonl" 2>"$dir/played.err" ||
  fail "the playback failed: $(cat "$dir/played.err")"
cmp -s "$dir/recorded.jsonl" "$dir/played.jsonl" ||
  fail "the playback differs from the recording: $(diff "$dir/recorded.jsonl" "$dir/played.jsonl" | head -4)"

python3 - "$dir/played.jsonl" <<'EOF'
import json, sys
worlds = [json.loads(line) for line in open(sys.argv[1])]
assert len(worlds) == 699, len(worlds)
restarts = [(a["death"], b["tick"]) for a, b in zip(worlds, worlds[1:]) if a["death"] and not b["death"]]
# One restart by Shift with the explosion still short, one by itself at its end.
assert len(restarts) == 2 and restarts[0][0] < 254 and restarts[1][0] == 254, restarts
assert worlds[-1]["score"] > 0 or any(w["score"] for w in worlds)
EOF
grep -q '^[0-9]* mods shift$' "$dir/game.demo" || fail "the restart's Shift is not in the demo"
grep -q '^700 end$' "$dir/game.demo" || fail "the demo does not end where the game did"

# Refused: another version, a demo cut short, and options a demo brings itself.
sed '1s/version=[^ ]*/version=0.0.1/' "$dir/game.demo" >"$dir/other.demo"
head -n 50 "$dir/game.demo" >"$dir/short.demo"
refused() {
  local pattern=$1
  shift
  local code=0
  "$@" >"$dir/out" 2>"$dir/err" || code=$?
  [ "$code" -eq 2 ] || fail "$* gave exit code $code, not 2"
  [ ! -s "$dir/out" ] || fail "$* reported ticks"
  grep -q -- "$pattern" "$dir/err" || fail "$* said '$(cat "$dir/err")', not '$pattern'"
}
refused "recorded by sorakage 0.0.1; this is sorakage" "$sim" --demo "$dir/other.demo"
refused "cut short" "$sim" --demo "$dir/short.demo"
refused "a demo brings its own" "$sim" --demo "$dir/game.demo" --clock 5
refused "clock lines belong to recorded games" "$sim" --ticks 10 --keys "$dir/game.demo"
# An end line that is not where the recorded game quit: out of step, exit code 1.
sed 's/^700 end$/999999999 end/' "$dir/game.demo" >"$dir/late-end.demo"
code=0
"$sim" --demo "$dir/late-end.demo" >/dev/null 2>"$dir/err" || code=$?
[ "$code" -eq 1 ] && grep -q "out of step with the game: the game quit before tick 700, but the demo goes on with line '999999999 end'" "$dir/err" ||
  fail "a late end line: exit code $code, '$(cat "$dir/err")'"
echo "PASS: 699 ticks recorded and played back alike; other versions, damage and a late end refused"
