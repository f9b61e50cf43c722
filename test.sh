#!/usr/bin/env bash
# Installs what building and testing Lirn needs, builds everything with the tests and
# benchmarks, and runs every test: the native suites first, then the web page's in
# headless Chromium, Firefox and WebKit. When the web tools cannot be set up, says so, still runs every
# native test, and exits 1. LIRN_WERROR=ON makes warnings errors.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
read -ra node_packages <<< "$(lirn_node_packages)"
# Everything the whole run needs, named at once when it cannot be installed here.
lirn_require "${LIRN_RUN_PACKAGES[@]}" "${LIRN_TEST_PACKAGES[@]}" "${LIRN_WEB_PACKAGES[@]}" "${LIRN_ENGINE_PACKAGES[@]}" \
  ${node_packages[@]+"${node_packages[@]}"}
lirn_install_missing "${LIRN_RUN_PACKAGES[@]}" "${LIRN_TEST_PACKAGES[@]}"

if [ ! -f build/CMakeCache.txt ] || ! grep -qx 'LIRN_BUILD_TESTS:BOOL=ON' build/CMakeCache.txt; then
  echo "Building the programs, the tests and the benchmarks in build/ (about three minutes on two cores)"
fi
lirn_phase build
# The "dev" presets of CMakePresets.json.
lirn_configure dev build -DLIRN_WERROR="${LIRN_WERROR:-OFF}"
cmake --build --preset dev
failed=()
# Tests that passed on exactly these files and tools are not run again: nothing they stand
# on has changed. LIRN_RETEST=1 runs them anyway; CI always does.
inputs=$(lirn_test_inputs "${LIRN_RUN_PACKAGES[@]}" "${LIRN_TEST_PACKAGES[@]}" "${LIRN_WEB_PACKAGES[@]}" \
  "${LIRN_ENGINE_PACKAGES[@]}")
run_tests() {  # NAME PRESET
  if lirn_passed "$1" "$inputs"; then
    echo "test.sh: the $1 tests passed on these very files and tools last time (LIRN_RETEST=1 runs them again)"
    return 0
  fi
  lirn_forget "$1"
  ctest --preset "$2" -j "$(nproc)" && lirn_pass "$1" "$inputs"
}
lirn_phase native-tests
run_tests native dev || failed+=("native tests")

# The web page: emscripten, Chromium, Firefox and WebKit, node and npm, puppeteer-core
# from npm; then the site.
# A failure here is reported, never taken for a pass.
web=ok
lirn_phase web-install
( lirn_install_missing "${LIRN_WEB_PACKAGES[@]}" "${LIRN_ENGINE_PACKAGES[@]}" && lirn_install_node &&
  lirn_phase web-build && tools/web.sh ) ||
  web=
if [ -n "$web" ]; then
  lirn_phase web-tests
  run_tests web web || failed+=("web tests")
else
  failed+=("web tests (not run)")
  echo "test.sh: the web tools could not be set up (see above), so the web page's tests did not run;" \
    "every native test ran." >&2
fi

lirn_phase end "${#failed[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: failed: ${failed[*]}" >&2
  exit 1
fi
echo "test.sh: every test passed, native and web."
