#!/usr/bin/env bash
# Installs what is missing, builds the game alone (no tests, no benchmarks) and starts it from its
# run folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
cd build-play/run
exec ./sorakage
