# Sourced by run.sh, test.sh and the tools: installs the Debian packages a task
# needs, then configures and builds.
set -euo pipefail

# Building and running lirn and lirn-check.
LIRN_RUN_PACKAGES=(g++ cmake ninja-build libutfcpp-dev nlohmann-json3-dev qt6-base-dev fonts-wine)

# The test suites, the benchmarks, the validators and the real-X window test.
LIRN_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream xvfb xauth x11-utils
  at-spi2-core dbus-daemon gir1.2-atspi-2.0 python3-gi xdotool
)

# Only tools/screenshot.sh needs these: a window manager for title bars, and a way to type and capture.
LIRN_SCREENSHOT_PACKAGES=(xvfb xauth x11-utils openbox xdotool imagemagick)

# tools/web.sh: the checker compiled to WebAssembly, and the browser its tests drive.
LIRN_WEB_PACKAGES=(emscripten chromium)

lirn_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# Installs those of the given packages that are not installed yet. Without root
# and without sudo, names them and the command to run, and exits 1.
lirn_install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    lirn_installed "$pkg" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
      sudo=(sudo)
    else
      echo "Missing: ${missing[*]}" >&2
      echo "Run this as root, then try again:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "Installing ${#missing[@]} Debian packages${sudo:+ with sudo}: ${missing[*]}"
  echo "(with what they pull in; on a fresh Debian 12 this takes one to three minutes)"
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)
  # apt's own chatter goes to a log, shown only when it fails.
  local log
  log=$(mktemp)
  if ! { "${apt[@]}" update -qq && "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"; } > "$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "Installing the packages failed." >&2
    exit 1
  fi
  rm -f "$log"
}

# Node and npm for the web page's tests, from Debian only where no node or npm is on PATH:
# a newer one installed some other way serves as well.
lirn_install_node() {
  command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 && return 0
  lirn_install_missing nodejs npm
}

# clang and its sanitizer and fuzzer runtime, whose package name carries clang's major version.
lirn_install_clang() {
  lirn_install_missing clang
  local major
  major=$(clang -dumpversion | cut -d. -f1)
  lirn_install_missing "libclang-rt-$major-dev"
}

# Configures dir with the given -D options when it has no cache yet or the
# cache holds other values for them; then builds the given targets (all by default).
#   lirn_build DIR [-DOPTION=VALUE...] [-- TARGET...]
lirn_build() {
  local dir=$1 options=() targets=() opt
  shift
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
  [ $# -gt 0 ] && shift && targets=("$@")
  local configure=0
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    configure=1
  else
    for opt in ${options[@]+"${options[@]}"}; do
      local key=${opt#-D} value
      value=${key#*=}
      key=${key%%=*}
      grep -qx "$key:[A-Z]*=$value" "$dir/CMakeCache.txt" || configure=1
    done
  fi
  if [ $configure -eq 1 ]; then
    mkdir -p "$dir"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${options[@]+"${options[@]}"} > "$dir/configure.log" 2>&1 ||
      { cat "$dir/configure.log" >&2; return 1; }
  fi
  cmake --build "$dir" ${targets[@]+--target "${targets[@]}"}
}
