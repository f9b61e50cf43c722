#!/usr/bin/env bash
# Stages `cmake --install` of the build directory and checks the files it puts in
# place, then validates the staged desktop entry and metainfo together.
set -euo pipefail
build=$1 id=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

expected="usr/bin/lirn
usr/bin/lirn-check
usr/share/applications/$id.desktop
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/lirn-check.1
usr/share/man/man1/lirn.1
usr/share/man/nb/man1/lirn-check.1
usr/share/man/nb/man1/lirn.1
usr/share/man/nn/man1/lirn-check.1
usr/share/man/nn/man1/lirn.1
usr/share/metainfo/$id.metainfo.xml"
actual=$(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "FAIL: installed files differ from the expected ones:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
if readelf -d "$stage/usr/bin/lirn" | grep -qE 'RPATH|RUNPATH'; then
  echo "FAIL: the installed lirn carries an RPATH"
  exit 1
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net --strict "$stage/usr"
fi
echo "installed: $(echo "$actual" | tr '\n' ' ')"
