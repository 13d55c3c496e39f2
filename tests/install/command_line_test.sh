#!/usr/bin/env bash
# The command line that does not play, given to the game and to the installed launcher: --help and
# --version answer on standard output with exit code 0, a wrong command line says what is wrong on
# standard error with the hint and exit code 2; none of them opens a window (there is no display
# here, which a window would report with exit code 255), makes the player's folder or touches a
# file, not even the settings and high scores in the folder it is started in.
# Usage: command_line_test.sh GAME STAGE VERSION
set -euo pipefail
game=$(realpath -- "$1") stage=$(realpath -- "$2") version=$3
fail() { echo "FAIL: $program $case_args: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
hint="Try 'sorakage --help' for more information."

# run ARG...: the program with the arguments in a fresh folder holding a player's WINDOW.DAT and
# SCORE.DAT, HOME empty and no display; sets CODE, OUT, ERR. The files and HOME must stay as they
# were.
run() {
  case_args="$*"
  local dir=$work/run home=$work/home
  rm -rf -- "$dir" "$home"
  mkdir -p "$dir" "$home"
  printf 'settings\r\n' >"$dir/WINDOW.DAT"
  printf 'scores\r\n' >"$dir/SCORE.DAT"
  touch -d '2001-02-03 04:05:06' "$dir/WINDOW.DAT" "$dir/SCORE.DAT"
  local before
  before=$(cd "$dir" && ls -l --time-style=full-iso)
  CODE=0
  (cd "$dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME \
    HOME="$home" "$program" "$@" >"$work/out" 2>"$work/err") || CODE=$?
  OUT=$(cat "$work/out")
  ERR=$(cat "$work/err")
  [ "$(cd "$dir" && ls -l --time-style=full-iso)" = "$before" ] ||
    fail "the folder it was started in changed: $(ls -la "$dir")"
  [ "$(cat "$dir/WINDOW.DAT")" = $'settings\r' ] && [ "$(cat "$dir/SCORE.DAT")" = $'scores\r' ] ||
    fail "the player's files changed"
  [ -z "$(ls -A "$home")" ] || fail "made in HOME: $(find "$home" -mindepth 1)"
}

# expect_wrong MESSAGE ARG...: exit code 2, nothing on standard output, and on standard error the
# message naming what is wrong, then the hint.
expect_wrong() {
  local message=$1
  shift
  run "$@"
  [ "$CODE" -eq 2 ] || fail "exit code $CODE, want 2 (stderr: $ERR)"
  [ -z "$OUT" ] || fail "printed on standard output: $OUT"
  [ "$ERR" = "sorakage: $message"$'\n'"$hint" ] || fail "said: $ERR"
}

check_program() {
  program=$1

  run --version
  [ "$CODE" -eq 0 ] || fail "exit code $CODE (stderr: $ERR)"
  [ "$OUT" = "sorakage $version" ] || fail "printed '$OUT'"
  [ -z "$ERR" ] || fail "said on standard error: $ERR"

  # --help and --version answer where they stand; what comes after them is not looked at.
  local args
  for args in "--help" "--help --bogus" "--record game.demo --help"; do
    # shellcheck disable=SC2086 # the words of the case are the arguments
    run $args
    [ "$CODE" -eq 0 ] || fail "exit code $CODE (stderr: $ERR)"
    [ -z "$ERR" ] || fail "said on standard error: $ERR"
    [ "$(head -n 1 <<<"$OUT")" = "Usage: sorakage [--record FILE | --playdemo FILE]" ] ||
      fail "first line: $(head -n 1 <<<"$OUT")"
    local needed
    for needed in --record --playdemo --help --version Esc F1 F7 Alt+Enter Shift WINDOW.DAT \
      SCORE.DAT Title.ask BAKUON.wav BGM.mid XDG_DATA_HOME '~/.local/share/sorakage'; do
      grep -qF -- "$needed" <<<"$OUT" || fail "the help does not mention $needed"
    done
    local long
    long=$(awk 'length($0) > 79' <<<"$OUT")
    [ -z "$long" ] || fail "lines over 79 columns: $long"
  done

  expect_wrong "unknown option '--bogus'" --bogus
  expect_wrong "unknown option '-h'" -h
  expect_wrong "unknown option '--bogus'" --bogus --help
  expect_wrong "unexpected argument 'stray'" stray
  expect_wrong "option '--record' needs a FILE" --record
  expect_wrong "option '--playdemo' needs a FILE" --playdemo
  expect_wrong "only one --record or --playdemo may be given" --record a.demo --playdemo b.demo
  expect_wrong "unexpected argument 'extra'" --playdemo a.demo extra

  # A help that cannot be written is a failure, not a silent success.
  case_args="--help >/dev/full"
  local code=0
  "$program" --help >/dev/full 2>/dev/null || code=$?
  [ "$code" -eq 1 ] || fail "exit code $code, want 1"
}

check_program "$game"
check_program "$stage/usr/games/sorakage"
echo "PASS: --help, --version and wrong command lines of the game and the launcher"
