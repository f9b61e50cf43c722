#!/usr/bin/env bash
# Builds Lirn's window as a static page into build-web/site/, with the class overview
# beside it (klasse.html): the checker compiled to WebAssembly by Debian's emscripten, and
# the pages around it; web/site-files.txt lists the files. The folder works opened from
# file:// and from any static host. Also installs what the page's tests need (Chromium and
# puppeteer-core). With nothing changed it takes about a second.
#   tools/web.sh              build the site
#   tools/web.sh screenshot   build, then render docs/web.png and docs/klasse.png in headless Chromium
#   tools/web.sh bench        build, then time a check, the start-up, and the class overview
#                             with 10,000 answers in headless Chromium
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

# The checker: lirn_page of web/CMakeLists.txt, the checker library and the page's glue,
# built by emscripten from the same CMake files as the native build, with the same warnings
# ("web" in CMakePresets.json). Configured once; after that, CMake's own build reconfigures
# and rebuilds only what changed.
cmake_dir=$out/cmake
werror=${LIRN_WERROR:-OFF}
if [ ! -f "$cmake_dir/CMakeCache.txt" ] || ! grep -qx "LIRN_WERROR:BOOL=$werror" "$cmake_dir/CMakeCache.txt"; then
  mkdir -p "$cmake_dir"
  cmake --preset web -DLIRN_WERROR="$werror" > "$cmake_dir/configure.log" 2>&1 ||
    { cat "$cmake_dir/configure.log" >&2; exit 1; }
fi
[ -f "$cmake_dir/web/checker.js" ] ||
  echo "Compiling the checker to WebAssembly with em++ $(em++ -dumpversion) in $cmake_dir (about half a minute)"
cmake --build "$cmake_dir" --target lirn_page

# From npm, pinned in web/package-lock.json: papaparse, which the class overview reads
# CSV with and the site carries, and for the tests puppeteer-core, which drives Debian's
# Chromium, and axe-core.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  echo "Installing papaparse, and puppeteer-core and axe-core for the page's tests, into web/node_modules"
  if ! (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error); then
    echo "tools/web.sh: npm could not install web/package-lock.json's packages from $(npm config get registry) (npm's error is above)" >&2
    exit 1
  fi
fi

# The site is the files web/site-files.txt names, and nothing else.
declare -A wanted=()
while read -r name source; do
  case $name in '' | '#'*) continue ;; esac
  wanted[$name]=1
  cmp -s "$source" "$site/$name" || cp "$source" "$site/$name"
done < web/site-files.txt
for file in "$site"/*; do
  [ -n "${wanted[$(basename "$file")]:-}" ] || rm -rf "$file"
done

bytes=$(cat "$site"/* | wc -c)
echo "$site: $(ls "$site" | wc -l) files, $bytes bytes"
if [ "$bytes" -ge 200000 ]; then
  echo "tools/web.sh: the site must stay under 200 KB" >&2
  exit 1
fi

case $mode in
  screenshot) node web/screenshot.mjs "$site" docs/web.png docs/klasse.png ;;
  bench) node web/bench.mjs "$site" ;;
esac
