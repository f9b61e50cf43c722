#!/usr/bin/env bash
# Builds the Debian package from this checkout and lints it:
#
#   tools/deb.sh            # build-deb/lirn_VERSION_ARCH.deb
#   DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck tools/deb.sh   # without the suites
#
# 1. Installs dpkg-dev, debhelper, lintian and the Build-Depends of debian/control
#    where they are missing (as root, or through sudo), as run.sh and test.sh install
#    theirs; otherwise says what is missing and how to install it, and exits 1.
# 2. Copies the source tree (git's tracked and untracked files less the ignored
#    ones, or, outside a git checkout, everything but build*/) into build-deb/src/.
# 3. Builds the source package and `dpkg-buildpackage -us -uc -b` there, so every
#    output lands in build-deb/; the suites run inside the package build.
#    The log is build-deb/build.log.
# 4. Runs lintian on the .changes and the .dsc and fails on any error or warning
#    that debian/*lintian-overrides does not explain.
#
# When no file has changed since the last package build, step 3 is skipped and
# the package from then is linted again; `rm -rf build-deb` forces a new build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-deb
source tools/setup.sh

tools=(dpkg-dev debhelper lintian)

# The packages that the Build-Depends of debian/control still need (honouring
# DEB_BUILD_PROFILES), as apt would install them; apt reads debian/control itself, so
# this needs no dpkg-dev yet, and nothing when the package lists are not there.
unmet_build_deps() {
  LC_ALL=C apt-get -s -qq build-dep --no-install-recommends "$root/" 2>/dev/null | sed -n 's/^Inst \([^ ]*\) .*/\1/p' || true
}

install_what_is_missing() {
  local deps
  mapfile -t deps < <(unmet_build_deps)
  lirn_require "${tools[@]}" ${deps[@]+"${deps[@]}"}
  lirn_install_missing "${tools[@]}" ${deps[@]+"${deps[@]}"}
  # dpkg-dev's own check names whatever is still unmet (which apt could not plan without
  # package lists, say).
  dpkg-checkbuilddeps || { echo "deb.sh: the Build-Depends of debian/control are not all installed" >&2; exit 1; }
}

# The files of the source tree, NUL-separated, relative to the top. Whatever an
# earlier package build left in the top directory stays out, and so do npm's
# downloads: a source package carries no node_modules/.
list_sources() {
  local f
  if command -v git >/dev/null 2>&1 && [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
    git ls-files -z --cached --others --exclude-standard | sort -zu | while IFS= read -r -d '' f; do
      # Deleted but still in the index: not part of the tree any more.
      if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi
    done
  else
    find . \( -path ./.git -o -path './build*' -o -path ./stage \) -prune -o \( -type f -o -type l \) -print0 |
      sed -z 's|^\./||' | sort -z
  fi | grep -zvE '^(obj-[^/]*/|debian/(\.debhelper/|lirn/|tmp/|files$|[^/]*\.substvars$|[^/]*\.debhelper\.log$|debhelper-build-stamp$))|(^|/)node_modules/'
}

install_what_is_missing

version=$(dpkg-parsechangelog -S Version)
project_version=$(sed -n 's/^project(Lirn VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ "$version" != "$project_version" ]; then
  echo "deb.sh: debian/changelog is at $version but CMakeLists.txt's project() at $project_version" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$out/lirn_${version}_${arch}.deb
changes=$out/lirn_${version}_${arch}.changes
dsc=$out/lirn_${version}.dsc

# Names, modes and contents of every source file, and the options that change
# the build; kept whole in build-deb/fingerprint, so a diff shows what changed.
fingerprint=$(
  printf 'DEB_BUILD_OPTIONS=%s DEB_BUILD_PROFILES=%s\n' "${DEB_BUILD_OPTIONS:-}" "${DEB_BUILD_PROFILES:-}"
  list_sources | xargs -0 -r stat -c '%a %n'
  list_sources | xargs -0 -r sha256sum
)

mkdir -p "$out"
if [ -f "$deb" ] && [ -f "$changes" ] && [ -f "$dsc" ] && [ "$(cat "$out/fingerprint" 2>/dev/null)" = "$fingerprint" ]; then
  echo "No source file changed since the last package build; linting it again."
else
  rm -f "$out/fingerprint" "$out"/*.deb "$out"/*.ddeb "$out"/*.changes "$out"/*.buildinfo "$out"/*.dsc "$out"/*.tar.*
  rm -rf "$out/src"
  mkdir "$out/src"
  list_sources | tar -C "$root" --null -T - -cf - | tar -C "$out/src" -xf -
  echo "Building the package in build-deb/src (about two minutes on two cores, the suites included;"
  echo "log: build-deb/build.log)"
  # The log takes everything; the terminal sees debhelper's steps, the build's progress
  # at each quarter, and the suites' summary.
  if ! { (cd "$out" && dpkg-source -b src) && (cd "$out/src" && dpkg-buildpackage -us -uc -b -Jauto); } 2>&1 |
    tee "$out/build.log" | awk '
      /^   dh_[a-z_]+/ { print "  " $1; fflush(); next }
      /^\[[0-9]+\/[0-9]+\] / {
        split(substr($1, 2, length($1) - 2), n, "/")
        quarter = int(4 * n[1] / n[2])
        if (quarter > shown) { shown = quarter; printf "    built %d of %d\n", n[1], n[2]; fflush() }
        next
      }
      /tests passed/ { print "    " $0; fflush() }
    '; then
    tail -n 80 "$out/build.log" >&2
    echo "deb.sh: the package build failed; the whole log is build-deb/build.log" >&2
    exit 1
  fi
  printf '%s\n' "$fingerprint" >"$out/fingerprint"
fi

echo "lintian:"
# lintian only reads the package and the sources in build-deb/; as root, which is how a
# fresh machine or CI runs this, its warning about root says nothing about them.
root_ok=()
[ "$(id -u)" -eq 0 ] && root_ok=(--allow-root)
if ! lintian ${root_ok[@]+"${root_ok[@]}"} --fail-on error,warning "$changes" "$dsc"; then
  echo "deb.sh: lintian found an error or a warning with no override explaining it" >&2
  exit 1
fi
echo "Package: ${deb#"$root"/}"
