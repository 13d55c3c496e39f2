#!/usr/bin/env bash
# The image tool from the command line: a round trip, and a clear message with a nonzero exit for
# every kind of bad input. Usage: askimage_cli_test.sh ASKIMAGE TITLE.bmp
set -uo pipefail
tool=$1
bmp=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the tool; checks the exit code and that standard error holds the text.
expect() {
  local code=$1 text=$2
  shift 2
  local got=0
  "$tool" "$@" >"$dir/out.txt" 2>"$dir/err.txt" || got=$?
  [ "$got" -eq "$code" ] || fail "askimage $* exited $got, want $code ($(cat "$dir/err.txt"))"
  grep -qF -- "$text" "$dir/err.txt" || fail "askimage $*: '$(cat "$dir/err.txt")' lacks '$text'"
}

"$tool" encode "$bmp" "$dir/t.ask" || fail "encode"
"$tool" decode "$dir/t.ask" "$dir/t.bmp" || fail "decode"
cmp -s "$bmp" "$dir/t.bmp" || fail "the round trip changed the bitmap"
[ "$(stat -c %s "$dir/t.ask")" -lt "$(stat -c %s "$bmp")" ] || fail "the title picture did not shrink"

expect 2 "usage: askimage encode" encode "$bmp"
expect 2 "usage: askimage encode" pack "$bmp" "$dir/x.ask"
expect 1 "missing.bmp: No such file or directory" encode "$dir/missing.bmp" "$dir/x.ask"
printf 'not a picture' >"$dir/text.bmp"
expect 1 "text.bmp: not a bitmap the title screen can show" encode "$dir/text.bmp" "$dir/x.ask"
[ ! -e "$dir/x.ask" ] || fail "a file was written for bad input"
expect 1 ": Is a directory" encode "$bmp" "$dir"/
expect 1 "missing.ask: No such file or directory" decode "$dir/missing.ask" "$dir/x.bmp"
head -c -1 "$dir/t.ask" >"$dir/cut.ask"
expect 1 "cut.ask: is damaged" decode "$dir/cut.ask" "$dir/x.bmp"
printf '\x03\x00\x00\x00abc' >"$dir/abc.ask"
expect 1 "abc.ask: decodes to data that is not a bitmap" decode "$dir/abc.ask" "$dir/x.bmp"
printf '\x00\x00\x00\x00abc' >"$dir/zero.ask"
expect 1 "zero.ask: holds a decoded size of 0" decode "$dir/zero.ask" "$dir/x.bmp"
[ ! -e "$dir/x.bmp" ] || fail "a file was written for bad input"
echo "PASS: round trip and every bad input refused with a message"
