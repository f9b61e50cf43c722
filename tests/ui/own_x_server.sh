#!/usr/bin/env bash
# Runs a command under an X server of its own, at 96 dpi, and gives back its status.
#   own_x_server.sh SCREEN COMMAND ARG...    (SCREEN as Xvfb's -screen 0 takes it: 1024x300x24)
# Xvfb picks a free display itself and names it on a pipe once it takes connections
# (-displayfd), so that servers started at once never meet on one display, as two
# xvfb-run -a can, which each take the first number no lock file holds yet.
set -u
screen=$1
shift
log=$(mktemp)
exec {named}< <(exec Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" -dpi 96 3>&1 >/dev/null 2>"$log")
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
if ! read -r display <&"$named"; then
  echo "own_x_server.sh: Xvfb ended before it named a display:" >&2
  cat "$log" >&2
  exit 1
fi
DISPLAY=:$display "$@" {named}<&-
