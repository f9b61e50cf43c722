#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
lirn_install_missing
lirn_build build
ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)"
