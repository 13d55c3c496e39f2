#!/usr/bin/env bash
# The installed launcher, case by case: the per-user folder it makes, the data files it links
# there, what it leaves alone, and how it hands over to the game. The game is replaced by a stub
# that reports the folder it was started in and its arguments; the window test runs the real one.
# Usage: launcher_test.sh STAGE
set -euo pipefail
stage=$1
fail() { echo "FAIL: $case_name: $*" >&2; exit 1; }
names=(Title.ask BAKUON.wav BGM.mid)

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

# A fresh copy of the installed tree in a folder whose name needs quoting, with the stub game and,
# for data files the build has not made yet, stand-ins. Sets INSTALLED, HOME and REPORT.
fresh_case() {
  case_name=$1
  local root="$work/$case_name/install root \$x *"
  mkdir -p "$root"
  cp -a "$stage/." "$root/"
  INSTALLED=$root/usr
  for name in "${names[@]}"; do
    [ -e "$INSTALLED/share/games/sorakage/$name" ] || echo "installed $name" >"$INSTALLED/share/games/sorakage/$name"
  done
  REPORT="$work/$case_name/report"
  cat >"$INSTALLED/lib/games/sorakage/sorakage" <<'STUB'
#!/bin/sh
{ pwd -P; printf '%s\n' "$#"; for arg in "$@"; do printf '[%s]\n' "$arg"; done; } >"$STUB_REPORT"
exit "${STUB_EXIT:-0}"
STUB
  export HOME="$work/$case_name/home dir"
  mkdir -p "$HOME"
  unset XDG_DATA_HOME
}

run_launcher() { STUB_REPORT=$REPORT "$INSTALLED/games/sorakage" "$@"; }
launch() { run_launcher "$@" || fail "the launcher ended with code $?"; }

# The stub ran in `folder` (which must exist) with exactly the given arguments.
expect_game_ran_in() {
  local folder=$1
  shift
  [ -f "$REPORT" ] || fail "the game did not run"
  local expected
  expected=$( (cd -- "$folder" && pwd -P); printf '%s\n' "$#"; for arg in "$@"; do printf '[%s]\n' "$arg"; done)
  [ "$(cat "$REPORT")" = "$expected" ] || fail "game saw: $(cat "$REPORT"); wanted: $expected"
}

expect_linked() {
  local folder=$1 name=$2
  [ -L "$folder/$name" ] || fail "$name is not a link in $folder"
  [ "$(readlink -- "$folder/$name")" = "$(cd "$INSTALLED/share/games/sorakage" && pwd -P)/$name" ] ||
    fail "$name links to $(readlink -- "$folder/$name")"
  cmp -s "$folder/$name" "$INSTALLED/share/games/sorakage/$name" || fail "$name does not read as installed"
}

case_default_folder() {
  fresh_case default_folder
  launch
  local folder="$HOME/.local/share/sorakage"
  [ -d "$folder" ] || fail "no folder $folder"
  for name in "${names[@]}"; do expect_linked "$folder" "$name"; done
  expect_game_ran_in "$folder"
}

case_xdg_data_home() {
  fresh_case xdg_data_home
  export XDG_DATA_HOME="$work/xdg_data_home/data home"
  launch
  for name in "${names[@]}"; do expect_linked "$XDG_DATA_HOME/sorakage" "$name"; done
  expect_game_ran_in "$XDG_DATA_HOME/sorakage"
  [ ! -e "$HOME/.local" ] || fail "the default folder was made as well"
}

# The base directory rules ignore a relative or empty XDG_DATA_HOME.
case_xdg_data_home_relative() {
  for value in relative/dir ""; do
    fresh_case xdg_data_home_relative
    cd "$work/xdg_data_home_relative"
    XDG_DATA_HOME=$value launch
    expect_game_ran_in "$HOME/.local/share/sorakage"
    [ ! -e relative ] || fail "made a folder relative to the working directory"
    cd "$work"
    rm -rf -- "$work/xdg_data_home_relative"
  done
}

# The game's exit code is the launcher's.
case_exit_code() {
  fresh_case exit_code
  local code=0
  STUB_EXIT=7 run_launcher || code=$?
  [ "$code" -eq 7 ] || fail "exit code $code, want the game's 7"
  expect_game_ran_in "$HOME/.local/share/sorakage"
}

# Arguments that do not play go to the game unchanged, however odd, in the folder the launcher was
# started in, and no folder is made for them: --help, --version, wrong ones, a FILE missing, both
# options at once.
case_arguments_that_do_not_play() {
  fresh_case arguments_that_do_not_play
  local start="$work/arguments_that_do_not_play/start here"
  mkdir -p "$start"
  cd "$start"
  local -a args
  local line
  while IFS= read -r line; do
    eval "args=($line)"
    rm -f -- "$REPORT"
    local code=0
    STUB_EXIT=2 run_launcher "${args[@]}" || code=$?
    [ "$code" -eq 2 ] || fail "$line: exit code $code, want the game's 2"
    expect_game_ran_in "$start" "${args[@]}"
    [ ! -e "$HOME/.local" ] || fail "$line: made $HOME/.local"
  done <<'CASES'
--help
--version
--record game.demo --help
"two words" "" '*' '$HOME' -x
--record
--playdemo a.demo --record b.demo
--record a.demo extra
CASES
  [ -z "$(ls -A "$start")" ] || fail "files in the starting folder: $(ls -A "$start")"
  cd "$work"
}

# The file of a recorded game is named from where the launcher was started, not from the folder it
# changes into; an absolute one passes unchanged.
case_demo_files_from_the_starting_folder() {
  fresh_case demo_files_from_the_starting_folder
  mkdir -p "$work/demo_files_from_the_starting_folder/start here"
  cd "$work/demo_files_from_the_starting_folder/start here"
  local here
  here=$(pwd)
  launch --record "my game.demo"
  expect_game_ran_in "$HOME/.local/share/sorakage" --record "$here/my game.demo"
  launch --playdemo ../saved/a.demo
  expect_game_ran_in "$HOME/.local/share/sorakage" --playdemo "$here/../saved/a.demo"
  launch --playdemo /tmp/b.demo
  expect_game_ran_in "$HOME/.local/share/sorakage" --playdemo /tmp/b.demo
  cd "$work"
}

# A player's own file and a working link of the player's stay; a dangling link is replaced.
case_players_files_win() {
  fresh_case players_files_win
  local folder="$HOME/.local/share/sorakage"
  mkdir -p "$folder"
  echo "my own title" >"$folder/Title.ask"
  ln -s "$work/players_files_win/gone/BAKUON.wav" "$folder/BAKUON.wav"
  echo "my own tune" >"$work/players_files_win/tune.mid"
  ln -s "$work/players_files_win/tune.mid" "$folder/BGM.mid"
  echo "1" >"$folder/SCORE.DAT"
  launch
  [ ! -L "$folder/Title.ask" ] && [ "$(cat "$folder/Title.ask")" = "my own title" ] ||
    fail "the player's own Title.ask was replaced"
  expect_linked "$folder" BAKUON.wav
  [ "$(readlink -- "$folder/BGM.mid")" = "$work/players_files_win/tune.mid" ] ||
    fail "the player's link to their own BGM.mid was replaced"
  [ "$(cat "$folder/SCORE.DAT")" = 1 ] || fail "SCORE.DAT was touched"
  expect_game_ran_in "$folder"
}

# A data file this install lacks is not linked, and the game still starts.
case_missing_data_file() {
  fresh_case missing_data_file
  rm -f -- "$INSTALLED/share/games/sorakage/BGM.mid"
  launch
  local folder="$HOME/.local/share/sorakage"
  [ ! -e "$folder/BGM.mid" ] && [ ! -L "$folder/BGM.mid" ] || fail "linked a file not installed"
  expect_linked "$folder" Title.ask
  expect_game_ran_in "$folder"
}

# Started again, nothing changes and nothing is said.
case_second_start() {
  fresh_case second_start
  launch
  local folder="$HOME/.local/share/sorakage" before after
  before=$(ls -l --time-style=full-iso "$folder")
  launch 2>"$work/second_start/stderr"
  after=$(ls -l --time-style=full-iso "$folder")
  [ "$before" = "$after" ] || fail "the folder changed: $before / $after"
  [ ! -s "$work/second_start/stderr" ] || fail "said: $(cat "$work/second_start/stderr")"
}

# A folder that cannot be made stops the launcher with a message, before the game starts.
case_folder_cannot_be_made() {
  fresh_case folder_cannot_be_made
  export XDG_DATA_HOME="$work/folder_cannot_be_made/a file"
  echo >"$XDG_DATA_HOME"
  local code=0
  run_launcher 2>"$work/folder_cannot_be_made/stderr" || code=$?
  [ "$code" -ne 0 ] || fail "exit code 0"
  grep -qF "cannot make the folder $XDG_DATA_HOME/sorakage" "$work/folder_cannot_be_made/stderr" ||
    fail "message: $(cat "$work/folder_cannot_be_made/stderr")"
  [ ! -e "$REPORT" ] || fail "the game ran"
}

# Neither variable set: a message, not a folder at the root of the file system.
case_no_home() {
  fresh_case no_home
  local code=0
  env -u HOME -u XDG_DATA_HOME STUB_REPORT="$REPORT" "$INSTALLED/games/sorakage" \
    2>"$work/no_home/stderr" || code=$?
  [ "$code" -ne 0 ] || fail "exit code 0"
  grep -q "HOME" "$work/no_home/stderr" || fail "message: $(cat "$work/no_home/stderr")"
  [ ! -e "$REPORT" ] || fail "the game ran"
}

# Started through links to it (absolute and relative, say from ~/bin), it still finds the game.
case_through_links() {
  fresh_case through_links
  mkdir -p "$HOME/bin" "$HOME/other"
  ln -s "$INSTALLED/games/sorakage" "$HOME/other/sorakage"
  ln -s ../other/sorakage "$HOME/bin/sorakage"
  STUB_REPORT=$REPORT "$HOME/bin/sorakage"
  expect_game_ran_in "$HOME/.local/share/sorakage"
}

cd "$work"
for test_case in case_default_folder case_xdg_data_home case_xdg_data_home_relative \
  case_exit_code case_arguments_that_do_not_play case_demo_files_from_the_starting_folder case_players_files_win case_missing_data_file case_second_start \
  case_folder_cannot_be_made case_no_home case_through_links; do
  "$test_case"
  echo "ok: $case_name"
done
echo "PASS: launcher"
