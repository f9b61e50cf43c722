#!/usr/bin/env bash
# Builds the whole tree, tests and benchmarks included, as Release in build-release/
# with every warning an error: -O3 lets gcc see, and warn about, what -O2 does not.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
lirn_install_missing "${LIRN_RUN_PACKAGES[@]}" "${LIRN_TEST_PACKAGES[@]}"
echo "Building Release with -Werror in build-release/"
lirn_build build-release -DCMAKE_BUILD_TYPE=Release -DLIRN_BUILD_TESTS=ON -DLIRN_BUILD_BENCH=ON -DLIRN_WERROR=ON
