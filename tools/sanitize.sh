#!/usr/bin/env bash
# Builds everything with gcc's address and undefined-behaviour sanitizers in
# build-asan/ and runs every test there; then lirn-check, the one program with threads,
# with the thread sanitizer in build-tsan/, and its tests. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
lirn_install_missing "${LIRN_RUN_PACKAGES[@]}" "${LIRN_TEST_PACKAGES[@]}"
lirn_build build-asan -DLIRN_SANITIZE=ON -DLIRN_BUILD_TESTS=ON -DLIRN_WERROR="${LIRN_WERROR:-OFF}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build-asan --output-on-failure --timeout 900 -j "$(nproc)"

lirn_build build-tsan -DLIRN_SANITIZE_THREADS=ON -DLIRN_BUILD_UI=OFF -DLIRN_BUILD_TESTS=ON \
  -DLIRN_WERROR="${LIRN_WERROR:-OFF}" -- lirn-check
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure --timeout 900 -R '^lirn_check_cli$'
