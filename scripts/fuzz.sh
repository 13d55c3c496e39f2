#!/usr/bin/env bash
# The fuzz targets of fuzz/, built with clang in the fuzz preset (build-fuzz/).
#
#   scripts/fuzz.sh --list              names the targets
#   scripts/fuzz.sh --smoke             the smoke run of the test command: every target for a
#                                       bounded number of executions from a fixed seed
#   scripts/fuzz.sh TARGET SECONDS      one target for that long, from its seeds and every input
#                                       earlier runs found (kept in build-fuzz/fuzz/corpus/TARGET)
#
# Any crash, broken invariant, leak, timeout, memory excess or sanitizer report fails the run; the
# input that caused it is kept beside the corpus (TARGET.found/), the log too (TARGET.log).
set -euo pipefail
cd "$(dirname "$0")/.."
list=build-fuzz/fuzz/targets.txt

# Configures and builds the fuzz preset, one build at a time: several long runs may start at once,
# and two builds in the same folder fail each other. --quiet shows its messages only on failure.
build() {
  mkdir -p build-fuzz
  if [ "${1:-}" != --quiet ]; then
    flock build-fuzz/.build.lock scripts/setup.sh fuzz
    return
  fi
  local log
  if ! log=$(flock build-fuzz/.build.lock scripts/setup.sh fuzz 2>&1); then
    echo "$log" >&2
    echo "scripts/fuzz.sh: the fuzz build failed" >&2
    exit 1
  fi
}

usage() {
  echo "usage: scripts/fuzz.sh --list | --smoke | TARGET SECONDS" >&2
  exit 2
}
[ $# -ge 1 ] || usage

case $1 in
  --list)
    [ -f "$list" ] || cmake --preset fuzz >/dev/null
    cut -d ' ' -f 1 "$list"
    ;;
  --smoke)
    build
    ctest --preset fuzz -j "$(nproc)" --no-tests=error
    ;;
  *)
    [ $# -eq 2 ] && [[ $2 =~ ^[1-9][0-9]*$ ]] || usage
    target=$1 seconds=$2
    build --quiet
    read -r name executable runs dict seeds < <(awk -v t="$target" '$1 == t' "$list") || true
    if [ -z "${name:-}" ]; then
      echo "scripts/fuzz.sh: no target $target; the targets are:" >&2
      cut -d ' ' -f 1 "$list" >&2
      exit 2
    fi
    fuzz/run_target.sh --seconds "$seconds" "$executable" \
      "build-fuzz/fuzz/corpus/$name" "$dict" $seeds
    ;;
esac
