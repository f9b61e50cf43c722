#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lirn.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
lirn_install_missing
lirn_build build >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); without one, run: xvfb-run -a ./run.sh" >&2
  exit 1
fi
exec build/ui/lirn "$@"
