#!/usr/bin/env bash
# Runs a command against an X server of its own: a fresh Xvfb with one screen of the size given,
# stopped when the command ends; the command's exit code is this script's.
# Usage: x_server.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]
# X_SERVER_OPTIONS in the environment: more options for the server (-fp built-ins: no core fonts).
#
# xvfb-run starts the server on the first display number whose lock it wins (another number when
# a server starting at the same moment took it) and runs the command once the server says it
# accepts connections.
#
# -noreset: by default an X server resets itself whenever its last client disconnects, and a
# client that connects during that reset is dropped before the server greets it: Xlib then says
# only that the display cannot be opened, and SDL goes on to look for Wayland. The tests' tools
# (xdotool, xwininfo) connect and disconnect many times a second while the game starts, so the
# game may well be the client that comes in during a reset; with this option it never happens.
#
# Every folder the command makes with mktemp (a window test's copies of the game, 16 MB each) goes
# into one folder of its own, removed when the command succeeds; a failed command's stays for a
# look, and is named.
set -euo pipefail
screen=$1
shift
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/window-test.XXXXXX")
export TMPDIR
code=0
xvfb-run -a -s "-noreset -screen 0 $screen ${X_SERVER_OPTIONS:-}" "$@" || code=$?
if [ "$code" -eq 0 ]; then
  rm -rf -- "$TMPDIR"
else
  echo "x_server.sh: the test's files are kept in $TMPDIR" >&2
fi
exit "$code"
