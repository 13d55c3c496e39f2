#!/usr/bin/env bash
# The game's own code includes neither SDL, FreeType, fontconfig nor libcdio, nor the platform's
# internals: only platform/ and its tests, and tools/, may include the libraries; only platform/
# and its tests the internal headers; only tests, tools and benchmarks drive the headless backend.
# sound/ is a leaf: it is handed the options and the random source, and knows no game.
cd "$1"
sources() { git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc'; }
includes() {  # files not matching $1 that include a header matching $2
  sources | grep -vE "$1" | xargs grep -nE "^\s*#\s*include\s*[<\"]($2)[>\"]" || true
}

status=0
check() {
  if [ -n "$2" ]; then
    echo "FAIL: $1"
    echo "$2"
    status=1
  fi
}
check "SDL, FreeType, fontconfig or libcdio outside platform/ and tools/" \
  "$(includes '^(platform|tools|tests/platform)/' 'SDL[^>"]*|ft2build\.h|freetype/[^>"]*|fontconfig/[^>"]*|cdio/[^>"]*')"
check "the platform's internal headers outside platform/" \
  "$(includes '^(platform|tests/platform)/' 'platform/(backend|timer_queue|window_registry|font_face)\.h|platform/(backend|sdl)/[^"]*')"
check "the headless backend's controls in the game's own code" \
  "$(includes '^(platform|tests|tools|bench)/' 'platform/headless/[^"]*')"
check "sound/ reaching into the game" \
  "$(sources | grep '^sound/' | xargs grep -nE '^\s*#\s*include\s*"((app|input|records|render)/[^"]*|game/(game|rules)\.h)"' || true)"
[ $status -eq 0 ] && echo "PASS: the game's code includes no library or platform internal it must not"
exit $status
