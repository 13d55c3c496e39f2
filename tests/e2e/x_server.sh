#!/usr/bin/env bash
# Runs a command against an X server of its own: a fresh Xvfb with one screen of the size given,
# stopped when the command ends; the command's exit code is this script's.
# Usage: x_server.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]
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
set -euo pipefail
screen=$1
shift
exec xvfb-run -a -s "-noreset -screen 0 $screen" "$@"
