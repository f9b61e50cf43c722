#!/usr/bin/env bash
# Builds everything with gcc's address and undefined-behaviour sanitizers in
# build-asan/ and runs every test there; then lirn-check, the one program with threads,
# with the thread sanitizer in build-tsan/, and its tests. Any report fails the run.
# The "asan" and "tsan" presets of CMakePresets.json, which set the sanitizers' options.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
lirn_install_missing "${LIRN_RUN_PACKAGES[@]}" "${LIRN_TEST_PACKAGES[@]}"
for preset in asan tsan; do
  lirn_configure $preset build-$preset -DLIRN_WERROR="${LIRN_WERROR:-OFF}"
  cmake --build --preset $preset
  ctest --preset $preset -j "$(nproc)"
done
