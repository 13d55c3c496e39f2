#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite on the optimised build (the
# window tests start their own Xvfb), then the suite again built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of every fuzz target (clang, libFuzzer). Any failure
# or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy
jobs=$(nproc)

scripts/setup.sh default
echo "== Tests (optimised build)"
ctest --preset default -j "$jobs"

scripts/setup.sh sanitize
echo "== Tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --preset sanitize -j "$jobs"

echo "== Fuzz smoke run (libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer)"
scripts/fuzz.sh --smoke
