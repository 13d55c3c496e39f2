#!/usr/bin/env bash
# The headless runner (sorakage-sim --demo) and the game (sorakage --playdemo) read a demo's header
# alike: a value that either could not play is refused by both before anything runs, with the same
# message naming the line and exit code 2. The game is run without any display: it must refuse the
# demo before it looks for one. The demos are the hand-written kind, 108 bytes for the first.
# Usage: demo_header_test.sh SORAKAGE_SIM SORAKAGE
set -euo pipefail
sim=$1 game=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
version=$("$sim" --ticks 1 --record "$dir/probe.demo" >/dev/null 2>&1 && sed -n '1s/.* version=\([^ ]*\) .*/\1/p' "$dir/probe.demo")
[ -n "$version" ] || fail "no version in a recorded demo"

# demo NAME HEADER-FIELDS: a demo whose first game starts at tick 1 and which ends before tick 3.
demo() {
  printf '# sorakage demo 1 version=%s %s\n1 down 13\n3 end\n' "$version" "$2" >"$dir/$1.demo"
}
fields() { echo "clock=${1} interval=${2} flash=${3} fourth=${4} keys=${5}"; }

# Each value just outside its range, and what the refusal says.
cases=(
  "clock-11|$(fields -11 10 on 300 38,40,37,39,90)|line 1: damaged header: clock=-11 (the first clock read, 0 to 2147483647 ms since the program started)"
  "clock-1|$(fields -1 10 on 300 38,40,37,39,90)|line 1: damaged header: clock=-1 ("
  "clock-high|$(fields 2147483648 10 on 300 38,40,37,39,90)|line 1: damaged header: clock=2147483648 ("
  "interval|$(fields 0 256 on 300 38,40,37,39,90)|line 1: damaged header: interval=256 (0 to 255 ms)"
  "flash|$(fields 0 10 yes 300 38,40,37,39,90)|line 1: damaged header: flash=yes (on or off)"
  "fourth|$(fields 0 10 on 4294967296 38,40,37,39,90)|line 1: damaged header: fourth=4294967296 ("
  "keys|$(fields 0 10 on 300 38,40,37,39,256)|line 1: damaged header: keys=38,40,37,39,256 ("
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name header want <<<"$entry"
  demo "$name" "$header"
  for program in "$sim --demo" "$game --playdemo"; do
    code=0
    # shellcheck disable=SC2086
    (cd "$dir" && timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY $program "$name.demo" >out.txt 2>err.txt) ||
      code=$?
    [ "$code" -eq 2 ] || fail "$name: ${program%% *} ended with $code, not 2: $(cat "$dir/err.txt")"
    [ ! -s "$dir/out.txt" ] || fail "$name: ${program%% *} reported ticks"
    said=$(sed "s/^[^:]*: $name.demo: //" "$dir/err.txt")
    [ "$(wc -l <"$dir/err.txt")" -eq 1 ] && [[ $said == "$want"* ]] ||
      fail "$name: ${program%% *} said '$(cat "$dir/err.txt")', want '$want...'"
  done
done
# The first is, byte for byte, the demo that once made the runner count ticks without end.
printf '# sorakage demo 1 version=%s clock=-11 interval=10 flash=on fourth=300 keys=38,40,37,39,90\n1 down 13\n3 end\n' \
  "$version" | cmp -s - "$dir/clock-11.demo" || fail "the first demo is not the one it stands for"

# The lowest values of each field play: the runner runs the two ticks to the end line.
demo lowest "$(fields 0 0 off 0 0,0,0,0,0)"
"$sim" --demo "$dir/lowest.demo" >"$dir/lowest.jsonl" 2>"$dir/err.txt" || fail "lowest: $(cat "$dir/err.txt")"
[ "$(wc -l <"$dir/lowest.jsonl")" -eq 2 ] || fail "lowest: $(wc -l <"$dir/lowest.jsonl") ticks, want 2"
echo "PASS: ${#cases[@]} headers refused alike by sorakage-sim and sorakage, the lowest values played"
