#!/usr/bin/env bash
# The peak memory (VmHWM) of the running game on its title screen, in a real X server.
# Usage (under xvfb-run): title_memory.sh RUN_DIR
set -euo pipefail
dir=$(mktemp -d)
cp -r "$1"/. "$dir"/
(cd "$dir" && exec ./sorakage >/dev/null 2>&1) &
pid=$!
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Sorakage$' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 0.5  # the title screen is drawn and shown
peak_kib=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v kib="$peak_kib" 'BEGIN { printf "title screen peak memory: %.1f MiB (goal: under 40 MiB)\n", kib / 1024 }'
