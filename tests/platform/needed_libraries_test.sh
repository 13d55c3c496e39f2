#!/usr/bin/env bash
# Fails when the executable $1 needs a shared library whose name matches the pattern $2.
set -euo pipefail
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if [ -z "$needed" ]; then
  echo "FAIL: no shared library listed for $1 (is it a dynamic executable?)"
  exit 1
fi
if bad=$(grep -E "$2" <<<"$needed"); then
  echo "FAIL: $1 needs $bad"
  exit 1
fi
echo "PASS: $1 needs only: $(tr '\n' ' ' <<<"$needed")"
