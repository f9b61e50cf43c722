#!/usr/bin/env bash
# Builds the whole tree, tests and benchmarks included, as Release in build-release/
# with every warning an error: -O3 lets gcc see, and warn about, what -O2 does not.
# The "release" presets of CMakePresets.json; `ctest --preset release` runs its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
lirn_install_missing "${LIRN_RUN_PACKAGES[@]}" "${LIRN_TEST_PACKAGES[@]}"
echo "Building Release with -Werror in build-release/"
lirn_configure release build-release
cmake --build --preset release
