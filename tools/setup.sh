# Sourced by run.sh and test.sh: installs the Debian packages the project needs,
# then configures and builds it in build/.
set -euo pipefail

LIRN_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libutfcpp-dev
  qt6-base-dev fonts-wine
  desktop-file-utils appstream xvfb xauth x11-utils
  clang libclang-rt-14-dev
)

# Only tools/screenshot.sh needs these: a window manager for title bars, and a way to type and capture.
LIRN_SCREENSHOT_PACKAGES=(xvfb xauth x11-utils openbox xdotool imagemagick)

# Installs the packages given, or LIRN_PACKAGES, that are not installed yet.
lirn_install_missing() {
  local wanted=("$@") missing=() pkg
  [ ${#wanted[@]} -eq 0 ] && wanted=("${LIRN_PACKAGES[@]}")
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
      sudo=(sudo)
    else
      echo "Missing packages. Run this as root, then try again:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

lirn_build() {
  local dir=${1:-build}
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$dir"
}
