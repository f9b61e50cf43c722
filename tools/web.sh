#!/usr/bin/env bash
# Builds Lirn's window as a static page into build-web/site/, with the class overview
# beside it (klasse.html): the checker compiled to WebAssembly by Debian's emscripten, the
# pages around it, the manifest and its icons, and the worker that keeps the site offline;
# web/site-files.txt lists the files. The folder works opened from file:// and from any
# static host, where it installs as an app. Also installs what the page's tests need (Chromium and
# puppeteer-core), and copies the site for them to build-web/test-site/, with a checker.js of
# their own. With nothing changed it takes about a second.
#   tools/web.sh              build the site
#   tools/web.sh screenshot   build, then render docs/web.png, web-phone.png, web-tablet.png
#                             and klasse.png in headless Chromium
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

# From npm, pinned in web/package-lock.json: papaparse, which the class overview reads
# CSV with and the site carries, terser, which packs checker.js, and for the tests
# puppeteer-core, which drives Debian's Chromium, and axe-core.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  echo "Installing papaparse and terser, and puppeteer-core and axe-core for the page's tests, into web/node_modules"
  if ! (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error); then
    echo "tools/web.sh: npm could not install web/package-lock.json's packages from $(npm config get registry) (npm's error is above)" >&2
    exit 1
  fi
fi

# The checker: lirn_page of web/CMakeLists.txt, the checker library and the page's glue,
# built by emscripten from the same CMake files as the native build, with the same warnings
# (the "web" presets of CMakePresets.json).
cmake_dir=$out/cmake
[ -f "$cmake_dir/web/checker.js" ] ||
  echo "Compiling the checker to WebAssembly with em++ $(em++ -dumpversion) in $cmake_dir (about half a minute)"
lirn_configure web "$cmake_dir" -DLIRN_WERROR="${LIRN_WERROR:-OFF}"
cmake --build --preset web

# Emscripten without Closure leaves the module's own names long: terser gives them short
# ones (checker.js 19 KB smaller, of 140), and nothing else, as the module reaches its
# parts by quoted names. The tests' copy goes through it too, so they test what ships.
packed=$out/packed
mkdir -p "$packed/test"
for name in checker.js test/checker.js; do
  [ "$packed/$name" -nt "$cmake_dir/web/$name" ] && [ "$packed/$name" -nt tools/web.sh ] ||
    node web/node_modules/terser/bin/terser "$cmake_dir/web/$name" --compress --mangle -o "$packed/$name"
done

# The manifest's icons, from the desktop's SVG: as it is at 192 and 512 px, and a maskable
# one, its drawing shrunk into the middle of a full square, which a launcher may cut to a
# circle. Rendered again when older than the SVG or than this script; then recompressed by
# optipng, the same pixels in a quarter fewer bytes.
icons=$out/icons
mkdir -p "$icons"
icon=data/io.github.lirn.Lirn.svg
fresh() { [ "$1" -nt "$icon" ] && [ "$1" -nt tools/web.sh ]; }
shrink() { optipng -quiet -o2 -strip all "$1" || { rm -f "$1"; return 1; }; }
for size in 192 512; do
  fresh "$icons/icon-$size.png" ||
    { rsvg-convert -w $size -h $size "$icon" -o "$icons/icon-$size.png" && shrink "$icons/icon-$size.png"; }
done
if ! fresh "$icons/icon-maskable-192.png"; then
  drawing=$(sed -e '1,/<svg /d' -e '/<\/svg>/,$d' "$icon")
  [ -n "$drawing" ] || { echo "tools/web.sh: no drawing found in $icon" >&2; exit 1; }
  printf '%s\n' '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">' \
    '<rect width="128" height="128" fill="#2c5a94"/>' \
    '<g transform="translate(64 64) scale(0.7) translate(-64 -64)">' "$drawing" '</g></svg>' |
    rsvg-convert -w 192 -h 192 -o "$icons/icon-maskable-192.png"
  shrink "$icons/icon-maskable-192.png"
fi

# The offline worker keeps every other file of the list, in a cache named after the digest
# of them all: a changed site is a changed worker.
kept=()
sources=()
while read -r name source; do
  case $name in '' | '#'* | sw.js) continue ;; esac
  kept+=("$name")
  sources+=("$source")
done < web/site-files.txt
digest=$(cat "${sources[@]}" | sha256sum)
digest=${digest:0:16}
while IFS= read -r line; do
  if [ "$line" = "  '@FILES@'," ]; then
    printf "  '%s',\n" "${kept[@]}"
  else
    printf '%s\n' "${line//@VERSION@/$digest}"
  fi
done < web/sw.js > "$out/sw.js.new"
if cmp -s "$out/sw.js.new" "$out/sw.js"; then rm "$out/sw.js.new"; else mv "$out/sw.js.new" "$out/sw.js"; fi

# The site is the files web/site-files.txt names, and nothing else.
declare -A wanted=()
while read -r name source; do
  case $name in '' | '#'*) continue ;; esac
  wanted[$name]=1
  cmp -s "$source" "$site/$name" || cp "$source" "$site/$name"
done < web/site-files.txt
for file in "$site"/*; do
  [ -n "${wanted[${file##*/}]:-}" ] || rm -rf "$file"
done

# The tests' copy of the site, with their checker.js (web/CMakeLists.txt): the same page
# and module, whose wasm names its functions in a stack and takes the tests' hooks.
tests=$out/test-site
mkdir -p "$tests"
for file in "$site"/*; do
  name=${file##*/}
  [ "$name" = checker.js ] && file=$packed/test/checker.js
  cmp -s "$file" "$tests/$name" || cp "$file" "$tests/$name"
done
for file in "$tests"/*; do
  [ -n "${wanted[${file##*/}]:-}" ] || rm -rf "$file"
done

# What opening the main page loads stays under 264 KB; the whole site, with the class
# overview, the app's icons and the worker, under 364 KB. The hints made for each entry
# brought their templates into the wasm. Three languages took the main page from 212,579
# bytes to 255,665 and the site from 294,516 to 354,444: the checker's texts in Nynorsk and
# English, kept in UTF-8 (half of UTF-16), took checker.js from 174,739 bytes to 202,123
# (79 KB gzipped), and each page's own texts, texts.js and klasse-texts.js, and
# language.js, which picks one, the rest.
# Sizes by stat, one process for them all: under load each process costs the no-op run more
# than its work.
files=("$site"/*)
read -r bytes page < <(stat -c '%s %n' "${files[@]}" | awk '
  { bytes += $1 }
  $2 ~ /\/(index\.html|lirn\.css|texts\.js|language\.js|checker\.js|common\.js|finding\.js|keypad\.js|message\.js|marks\.js|panel\.js|about\.js|lirn\.js)$/ { page += $1 }
  END { print bytes, page }')
echo "$site: ${#files[@]} files, $bytes bytes; the main page loads $page of them"
if [ "$page" -ge 264000 ] || [ "$bytes" -ge 364000 ]; then
  echo "tools/web.sh: the main page must stay under 264 KB, the site under 364 KB" >&2
  exit 1
fi

case $mode in
  screenshot) node web/screenshot.mjs "$site" docs/web.png docs/klasse.png ;;
  bench) node web/bench.mjs "$site" ;;
esac
