#!/usr/bin/env bash
# The long soak: the headless runner built with AddressSanitizer and UndefinedBehaviorSanitizer
# plays a random key script (tests/soak/soak_keys.py, seeded) for TICKS ticks and for the first
# 10,000, checking every range of the world after every tick. It fails on any sanitizer report
# (leaks included), a broken range, or a peak memory after TICKS more than 10 % above that after
# 10,000, and prints the time and both peaks.
# Usage: scripts/soak.sh [TICKS [SEED]]   (default 1,000,000 ticks, seed 1: some minutes)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-sanitize/build.ninja ] || scripts/setup.sh sanitize
cmake --build --preset sanitize --target sorakage-sim >/dev/null
exec tests/soak/soak_test.sh build-sanitize/tools/sorakage-sim "${1:-1000000}" "${2:-1}"
