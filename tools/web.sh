#!/usr/bin/env bash
# Builds Lirn's window as one static page into build-web/site/: the checker compiled to
# WebAssembly by Debian's emscripten, and the page around it. The folder works opened from
# file:// and from any static host. Also installs what the page's tests need (Chromium and
# puppeteer-core). With nothing changed it takes about a second.
#   tools/web.sh              build the site
#   tools/web.sh screenshot   build, then render docs/web.png in headless Chromium
#   tools/web.sh bench        build, then time a check and the start-up in headless Chromium
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

mode=${1:-build}
case $mode in
  build | screenshot | bench) ;;
  *)
    echo "usage: tools/web.sh [screenshot|bench]" >&2
    exit 2
    ;;
esac

read -ra node_packages <<< "$(lirn_node_packages)"
lirn_require "${LIRN_WEB_PACKAGES[@]}" ${node_packages[@]+"${node_packages[@]}"}
lirn_install_missing "${LIRN_WEB_PACKAGES[@]}"
lirn_install_node
# A node that is not Debian's does not look in Debian's module folder, where
# emscripten's optimiser finds acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

out=build-web
site=$out/site
mkdir -p "$site"

# The checker: the same sources as the native build, rebuilt only when one of them,
# the glue or this script is newer than what was built. The caret lines are the
# terminal's and need utf8proc, which the page has not.
checker=$site/checker.js
sources=()
for source in checker/*.cpp; do
  [ "$source" = checker/caret_lines.cpp ] || sources+=("$source")
done
inputs=("${sources[@]}" checker/*.h checker/include/lirn/*.h web/glue.cpp tools/web.sh)
if [ ! -f "$checker" ] || [ -n "$(find "${inputs[@]}" -newer "$checker" -print -quit)" ]; then
  echo "Compiling the checker to WebAssembly with em++ $(em++ -dumpversion) (about half a minute)"
  # SINGLE_FILE inlines the wasm and WASM_ASYNC_COMPILATION=0 compiles it as the script
  # runs: no fetch at all, which file:// would refuse, and the page is ready sooner.
  # DYNAMIC_EXECUTION=0 keeps embind off eval, which the page's CSP forbids.
  em++ -std=c++20 -Oz -Wall -Wextra -Ichecker/include -Ichecker \
    "${sources[@]}" web/glue.cpp -lembind \
    -s MODULARIZE=1 -s EXPORT_NAME=LirnChecker -s ENVIRONMENT=web -s SINGLE_FILE=1 \
    -s ALLOW_MEMORY_GROWTH=1 -s MALLOC=emmalloc -s FILESYSTEM=0 -s DYNAMIC_EXECUTION=0 \
    -s WASM_ASYNC_COMPILATION=0 -s TEXTDECODER=2 -s SUPPORT_LONGJMP=0 -s 'INCOMING_MODULE_JS_API=[]' \
    -o "$out/checker.js"
  mv "$out/checker.js" "$checker"
fi

for file in index.html lirn.js lirn.css; do
  cmp -s "web/$file" "$site/$file" || cp "web/$file" "$site/$file"
done

# The page's tests drive Debian's Chromium with puppeteer-core, pinned in web/package-lock.json.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  echo "Installing puppeteer-core for the page's tests into web/node_modules"
  if ! (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error); then
    echo "tools/web.sh: npm could not install puppeteer-core from $(npm config get registry) (npm's error is above)" >&2
    exit 1
  fi
fi

bytes=$(cat "$site"/* | wc -c)
echo "$site: $(ls "$site" | wc -l) files, $bytes bytes"
if [ "$bytes" -ge 200000 ]; then
  echo "tools/web.sh: the site must stay under 200 KB" >&2
  exit 1
fi

case $mode in
  screenshot) node web/screenshot.mjs "$site" docs/web.png ;;
  bench) node web/bench.mjs "$site" ;;
esac
