#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lirn.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
lirn_install_missing
lirn_build build >/dev/null
exec build/tools/lirn-check/lirn-check "$@"
