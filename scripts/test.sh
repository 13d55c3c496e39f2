#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite on the optimised build (the
# window tests start their own Xvfb), then the suite again built with AddressSanitizer and
# UndefinedBehaviorSanitizer (its preset sets the sanitizers' options and the leak suppressions of
# tests/lsan.supp), then a short run of every fuzz target (clang, libFuzzer). Any failure or
# sanitizer report fails the run.
# Usage: scripts/test.sh [-j N]   (N parallel tests; default: one per processor)
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)
case "${1:-}" in
  -j) jobs=${2:?"-j needs a number"} ;;
  -j*) jobs=${1#-j} ;;
  "") ;;
  *) echo "usage: scripts/test.sh [-j N]" >&2; exit 2 ;;
esac

scripts/setup.sh default
echo "== Tests (optimised build)"
ctest --preset default -j "$jobs" --no-tests=error

scripts/setup.sh sanitize
echo "== Tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
ctest --preset sanitize -j "$jobs" --no-tests=error

echo "== Fuzz smoke run (libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer)"
scripts/fuzz.sh --smoke
