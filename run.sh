#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lirn.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
lirn_install_missing
mkdir -p build
# Quiet when the build goes well; its whole output when it does not.
if ! lirn_build build > build/run-build.log 2>&1; then
  cat build/run-build.log >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); without one, run: xvfb-run -a ./run.sh" >&2
  exit 1
fi
exec build/ui/lirn "$@"
