#!/usr/bin/env bash
# Installs what building and testing Lirn needs, builds everything with the
# tests and benchmarks, and runs every test. LIRN_WERROR=ON makes warnings errors.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
lirn_install_missing "${LIRN_RUN_PACKAGES[@]}" "${LIRN_TEST_PACKAGES[@]}"
# The web page: emscripten and Chromium, node and npm where there are none; then the site.
lirn_install_missing "${LIRN_WEB_PACKAGES[@]}"
lirn_install_node
tools/web.sh
if [ ! -f build/CMakeCache.txt ] || ! grep -qx 'LIRN_BUILD_TESTS:BOOL=ON' build/CMakeCache.txt; then
  echo "Building the programs, the tests and the benchmarks in build/ (about three minutes on two cores)"
fi
lirn_build build -DLIRN_BUILD_TESTS=ON -DLIRN_BUILD_BENCH=ON -DLIRN_WEB_TESTS=ON -DLIRN_WERROR="${LIRN_WERROR:-OFF}"
ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)"
