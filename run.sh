#!/usr/bin/env bash
# Installs what building and running Lirn needs, builds lirn and lirn-check, and starts the window.
set -euo pipefail
launcher=$0  # as the user typed it, for lirn's hints
cd "$(dirname "$0")"
source tools/setup.sh
lirn_install_missing "${LIRN_RUN_PACKAGES[@]}"
if [ ! -f build/CMakeCache.txt ]; then
  echo "First build of lirn and lirn-check in build/ (about a minute on two cores)"
fi
lirn_build build -- lirn lirn-check
LIRN_LAUNCHER=$launcher exec build/ui/lirn "$@"
