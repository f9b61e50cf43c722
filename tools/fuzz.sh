#!/usr/bin/env bash
# Builds the fuzz target with clang and the sanitizers in build-fuzz/, then fuzzes
# for the given number of seconds (default 120) from a copy of fuzz/corpus.
# Findings are written to build-fuzz/findings/; add each one to fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
read -ra clang_packages <<< "$(lirn_clang_packages)"
lirn_require "${LIRN_RUN_PACKAGES[@]}" "${clang_packages[@]}"
lirn_install_missing "${LIRN_RUN_PACKAGES[@]}"
lirn_install_clang
seconds=${1:-120}
# The "fuzz" presets of CMakePresets.json; its tests run the corpus through the target once.
lirn_configure fuzz build-fuzz
cmake --build --preset fuzz
ctest --preset fuzz
work=build-fuzz/corpus
rm -rf "$work" && mkdir -p "$work" build-fuzz/findings
cp fuzz/corpus/* "$work"/
log=build-fuzz/fuzz.log
echo "Fuzzing for $seconds s; the whole log is in $log"
status=0
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 build-fuzz/fuzz/fuzz_check \
  -max_total_time="$seconds" -timeout=5 -max_len=256 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/findings/ "$work" > "$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 80 "$log"
  echo "fuzz_check failed (status $status); the input is in build-fuzz/findings/" >&2
  exit "$status"
fi
grep -E '^(Done|stat::)' "$log"
