#!/usr/bin/env bash
# The installed manual page: groff and man find nothing to warn about (as lintian runs them), it
# has a game's sections, and it agrees with the README and with --help: the same keys as the
# README's key table, every option --help lists, every variable of its ENVIRONMENT in the README.
# Usage: manual_test.sh MANPAGE README GAME
set -euo pipefail
page=$1 readme=$2 game=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man failed: $warnings"
[ -z "$warnings" ] || fail "man --warnings: $warnings"
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)

for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS"; do
  grep -qx "$section" <<<"$text" || fail "no section $section"
done

# The lines of the source from `.SH NAME` to the next section.
section_source() { awk -v name="$1" '/^\.SH/ { on = ($0 == ".SH " name) ; next } on' "$page"; }

# Key names, one a line, sorted: each key cell split at commas and "or".
key_names() { sed 's/ or /,/g' | tr ',' '\n' | sed 's/^ *//; s/ *$//' | grep -v '^$' | sort -u; }
# The first column of the manual's key table (tab-separated rows between .TS and .TE, after the
# format line and the heading), and of the README's table under "## Keys".
manual_keys=$(section_source KEYS | awk -F '\t' '
  /^\.TS/ { table = 1; format = 1; next }
  /^\.TE/ { table = 0 }
  table && format { if ($0 ~ /\.$/) format = 0; next }
  table && NF > 1 && $1 != "Key" { print $1 }' | key_names)
readme_keys=$(awk -F '|' '
  /^## / { on = ($0 == "## Keys") }
  on && /^\|/ && $2 !~ /^ *Key *$/ && $2 !~ /^-+$/ { print $2 }' "$readme" | key_names)
[ -n "$manual_keys" ] || fail "no keys found in the manual page"
[ "$manual_keys" = "$readme_keys" ] ||
  fail "keys differ: manual page only: $(comm -23 <(echo "$manual_keys") <(echo "$readme_keys") |
    tr '\n' ' ')/ README only: $(comm -13 <(echo "$manual_keys") <(echo "$readme_keys") | tr '\n' ' ')"
for key in F1 F2 F3 F4 F5 F6 F7 Esc Return Shift Alt+Enter; do
  grep -qxF "$key" <<<"$manual_keys" || fail "the key table lacks $key"
done

# Every option of --help, in the manual's OPTIONS and in the README.
mapfile -t options < <("$game" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
[ "${#options[@]}" -ge 4 ] || fail "found only ${#options[@]} options in --help"
options_source=$(section_source OPTIONS)
for option in "${options[@]}"; do
  grep -qF -- "${option//-/\\-}" <<<"$options_source" || fail "OPTIONS lacks $option"
  grep -qF -- "$option" "$readme" || fail "the README does not mention $option"
done

# Every variable of ENVIRONMENT in the README, and those the game reads among them.
mapfile -t variables < <(section_source ENVIRONMENT | sed -n 's/^\.B \([A-Z_]*\)$/\1/p')
for variable in XDG_DATA_HOME SORAKAGE_CDROM SDL_SOUNDFONTS SDL_AUDIODRIVER; do
  printf '%s\n' "${variables[@]}" | grep -qxF "$variable" || fail "ENVIRONMENT lacks $variable"
done
for variable in "${variables[@]}"; do
  grep -qF -- "$variable" "$readme" || fail "the README does not mention $variable"
done

# The files the game keeps and reads, and the exit codes it ends with.
files_source=$(section_source FILES)
for file in WINDOW.DAT SCORE.DAT Title.ask BAKUON.wav BGM.mid sorakage/; do
  grep -qF -- "$file" <<<"$files_source" || fail "FILES lacks $file"
done
exit_source=$(section_source '"EXIT STATUS"')
for code in 0 1 2 255; do
  grep -qx "\.B $code" <<<"$exit_source" || fail "EXIT STATUS lacks $code"
done
echo "PASS: the manual page reads without warnings and agrees with the README and --help"
