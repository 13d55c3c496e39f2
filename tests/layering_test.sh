#!/usr/bin/env bash
# The game's own code never includes SDL, FreeType or fontconfig: only platform/ (and its tests)
# and tools/ may.
cd "$1"
hits=$(grep -rnE '^\s*#\s*include\s*[<"](SDL[^>"]*|ft2build\.h|freetype/[^>"]*|fontconfig/[^>"]*)[>"]' \
  --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' . \
  | grep -vE '^\./(platform|tools|tests/platform|build[^/]*)/' || true)
if [ -n "$hits" ]; then
  echo "FAIL: includes of SDL, FreeType or fontconfig outside platform/ and tools/:"
  echo "$hits"
  exit 1
fi
echo "PASS: no SDL, FreeType or fontconfig outside platform/ and tools/"
