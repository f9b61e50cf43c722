#!/usr/bin/env bash
# Installs what building and running Lirn needs, builds lirn and lirn-check, and starts the window.
set -euo pipefail
launcher=$0  # as the user typed it, for lirn's hints
cd "$(dirname "$0")"
source tools/setup.sh
lirn_install_missing "${LIRN_RUN_PACKAGES[@]}"
# build/ as it is, with the tests when test.sh configured it; the two programs only otherwise
# (the "native" presets of CMakePresets.json).
if [ ! -f build/CMakeCache.txt ]; then
  echo "First build of lirn and lirn-check in build/ (about a minute on two cores)"
  lirn_phase build
  lirn_configure native build
fi
cmake --build --preset native
lirn_phase window
LIRN_LAUNCHER=$launcher exec build/ui/lirn "$@"
