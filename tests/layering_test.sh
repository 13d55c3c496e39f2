#!/usr/bin/env bash
# The one-way order of the tree, read from its #include lines:
# - only platform/ (and its tests) and tools/ include SDL, Xlib, FreeType, fontconfig or libcdio;
# - only platform/ and its tests include the platform's internals: the backend contract, the
#   internal/ folders, the backends' own headers;
# - only tests, tools and benchmarks drive the headless backend;
# - the platform includes no game folder, and game/ none of app/, input/ or sound/;
# - render/ includes no game folder;
# - sound/ is a leaf: it is handed the options and the random source, and knows no game;
# - inside the platform, each service includes only the services below it.
# Usage: layering_test.sh TOP_OF_THE_TREE
cd "$1" || exit 1

sources() { git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc'; }
mapfile -t all < <(sources)
if ((${#all[@]} == 0)); then
  echo "FAIL: no source files found under $1 (not a git work tree?)"
  exit 1
fi

status=0
# check DESCRIPTION FILES EXCEPT HEADERS: fails when a file whose path matches the extended
# regular expression FILES and not EXCEPT (empty: none excepted) includes, with <> or "", a header
# whose path matches HEADERS. Files that match nothing fail too: a check that reads nothing proves
# nothing.
check() {
  local description=$1 files=$2 except=${3:-^$} headers=$4
  local -a chosen
  mapfile -t chosen < <(printf '%s\n' "${all[@]}" | grep -E "$files" | grep -vE "$except")
  if ((${#chosen[@]} == 0)); then
    echo "FAIL: $description: no file matches $files"
    status=1
    return
  fi
  local found
  found=$(grep -nE "^\s*#\s*include\s*[<\"]($headers)[>\"]" "${chosen[@]}" /dev/null)
  if [ -n "$found" ]; then
    echo "FAIL: $description"
    echo "$found"
    status=1
  fi
}

libraries='SDL[^>"]*|X11/[^>"]*|ft2build\.h|freetype/[^>"]*|fontconfig/[^>"]*|cdio/[^>"]*'
check "SDL, Xlib, FreeType, fontconfig or libcdio outside platform/ and tools/" \
  '.' '^(platform|tools|tests/platform)/' "$libraries"
check "the platform's internal headers outside platform/" '.' '^(platform|tests/platform)/' \
  'platform/backend/[^"]*|platform/[a-z]+/internal/[^"]*|platform/sdl/[^"]*|platform/headless/headless_[^"]*'
check "the headless backend's controls in the game's own code" \
  '.' '^(platform|tests|tools|bench)/' 'platform/headless/[^"]*'
check "a game folder included by the platform" \
  '^platform/' '' '(app|game|render|input|records|sound|tools|bench|tests)/[^"]*'
# The exceptions play the media device through the music's start sequence, as the game does, or
# run the program itself on the SDL backend with SDL's virtual controller.
check "the game or its test helpers included by the platform's own tests" \
  '^tests/platform/' '^tests/platform/((music_audio|cd_image|sdl_controllers)_test|sdl_controllers_bench)\.cpp$' \
  '(app|game|render|input|records|sound)/[^"]*|tests/support/test_support\.h'
check "app/, input/ or sound/ included by the game rules" '^game/' '' '(app|input|sound)/[^"]*'
check "a game folder included by render/" '^render/' '' '(app|game|input|records|sound)/[^"]*'
check "sound/ reaching into the game" '^sound/' '' \
  '(app|input|records|render)/[^"]*|game/(game|rules)\.h'

# The platform's own order: core and graphics know no other service, text knows graphics, and the
# portable services know neither backend.
check "another service included by platform/core/" '^platform/core/' '' \
  'platform/(graphics|text|windows|media)/[^"]*'
check "another service included by platform/graphics/" '^platform/graphics/' '' \
  'platform/(core|text|windows|media)/[^"]*'
check "core, windows or media included by platform/text/" '^platform/text/' '' \
  'platform/(core|windows|media)/[^"]*'
check "windows included by platform/media/" '^platform/media/' '' 'platform/windows/[^"]*'
check "a backend included by the portable platform" \
  '^platform/(core|graphics|text|windows|media|backend)/' '' \
  'platform/(sdl|headless)/[^"]*'

[ $status -eq 0 ] && echo "PASS: ${#all[@]} files include nothing they must not"
exit $status
