# Sourced by run.sh, test.sh and the tools: installs the Debian packages a task
# needs, and configures a preset of CMakePresets.json when its folder was not configured so.
set -euo pipefail

# Building and running lirn and lirn-check.
# python3-polib reads the catalogue in po/ into the programs' tables as they are built;
# qt6-translations-l10n has Qt's own texts in Nynorsk (none in Bokmål: Lirn's catalogue has those).
LIRN_RUN_PACKAGES=(g++ cmake ninja-build libutfcpp-dev libutf8proc-dev nlohmann-json3-dev qt6-base-dev fonts-wine
  python3 python3-polib qt6-translations-l10n)

# The test suites, the benchmarks, the validators and the real-X window test.
LIRN_TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev gettext
  desktop-file-utils appstream xvfb xauth x11-utils
  at-spi2-core dbus-daemon gir1.2-atspi-2.0 python3-gi xdotool
)

# Only tools/screenshot.sh needs these: a window manager for title bars, and a way to type and capture.
LIRN_SCREENSHOT_PACKAGES=(xvfb xauth x11-utils openbox xdotool imagemagick)

# tools/cross-s390x.sh: Debian's compiler for s390x, a big-endian machine, and qemu to run
# what it builds. The s390x builds of the libraries come from Debian's archive into its build
# folder, not into this machine's packages.
LIRN_CROSS_PACKAGES=(g++-s390x-linux-gnu qemu-user)

# tools/web.sh: the checker compiled to WebAssembly, the browser its tests drive, and
# rsvg-convert and optipng for the page's icons.
LIRN_WEB_PACKAGES=(emscripten chromium librsvg2-bin optipng)
# The page's tests in the other engines: Firefox, and WebKit through WebKitGTK's WebDriver,
# with the locales' sources, from which a test in another browser language compiles one.
LIRN_ENGINE_PACKAGES=(firefox-esr webkit2gtk-driver locales)

# The given packages that are not installed yet, one a line: one dpkg-query for them all,
# which says nothing of a package it does not know.
lirn_missing() {
  [ $# -gt 0 ] || return 0
  local -A installed=()
  local status name
  while read -r status name; do
    [ "$status" = installed ] && installed[$name]=1
  done < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "$@" 2>/dev/null)
  for name in "$@"; do
    [ -n "${installed[$name]:-}" ] || echo "$name"
  done
}

# Node and npm for the web page's tests, from Debian only where no node or npm is on
# PATH: a newer one installed some other way serves as well.
lirn_node_packages() {
  command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 && return 0
  echo nodejs npm
}

# clang and its sanitizer and fuzzer runtime, whose package name carries clang's major
# version: read off the installed clang, else off the clang-N that Debian's clang depends on.
lirn_clang_packages() {
  local major=
  if command -v clang >/dev/null 2>&1; then
    major=$(clang -dumpversion | cut -d. -f1)
  else
    major=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)
  fi
  echo clang${major:+ "libclang-rt-$major-dev"}
}

# How this shell installs: nothing to prefix as root, sudo where it needs no password
# or can ask at a terminal; returns 1 when it cannot.
lirn_sudo=()
lirn_can_install() {
  lirn_sudo=()
  [ "$(id -u)" -eq 0 ] && return 0
  if command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    lirn_sudo=(sudo)
    return 0
  fi
  return 1
}

# Every package that this script's whole path needs, checked before anything is built:
# without root and without sudo, the missing ones are named in one apt-get command, and
# the script exits 1, so one trip to root is enough.
lirn_require() {
  local missing
  mapfile -t missing < <(lirn_missing "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  lirn_can_install && return 0
  echo "Missing: ${missing[*]}" >&2
  echo "Run this as root, then try again:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
}

# Notes an event of this run, tab-separated after the time, in the file LIRN_PHASES names, if
# it names one: tools/first-run.py times the phases of run.sh and test.sh by these lines, and
# reads off them what apt installed, so that no printed line is parsed for either.
#   lirn_phase build | lirn_phase apt NAMED COUNT DOWNLOAD DISK
lirn_phase() {
  [ -n "${LIRN_PHASES:-}" ] || return 0
  local IFS=$'\t'
  echo "$EPOCHREALTIME	$*" >> "$LIRN_PHASES"
}

# apt's plan for an install, as --print-uris prints it (which installs nothing, as
# --assume-no would when no package beyond those named comes with them): the number of
# new packages, what is left to download, and the disk space they take, in apt's words
# ("177 MB"), tab-separated, each empty where apt says nothing of it. Needs LC_ALL=C.
#   lirn_apt_plan < LOG
lirn_apt_plan() {
  sed -n -e 's/^[0-9]* upgraded, \([0-9]*\) newly installed, .*/count \1/p' \
    -e 's/^Need to get \([0-9.,]* [kMGT]\{0,1\}B\)\(\/[0-9.,]* [kMGT]\{0,1\}B\)\{0,1\} of archives\.$/get \1/p' \
    -e 's/^After this operation, \([0-9.,]* [kMGT]\{0,1\}B\) of additional disk space will be used\.$/disk \1/p' |
    awk '{ k = $1; sub(/^[^ ]* /, ""); v[k] = $0 } END { printf "%s\t%s\t%s\n", v["count"], v["get"], v["disk"] }'
}

# Installs those of the given packages that are not installed yet, and says first how
# much that is. Without root and without sudo, names them and the command to run, and
# exits 1. Run in a subshell, ( lirn_install_missing … ), a failure only returns 1.
lirn_install_missing() {
  local missing
  mapfile -t missing < <(lirn_missing "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  lirn_require "${missing[@]}"
  local apt=("${lirn_sudo[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get -o DPkg::Lock::Timeout=300)
  local named="${#missing[@]} Debian package"
  [ ${#missing[@]} -gt 1 ] && named+=s
  echo "Installing $named${lirn_sudo:+ with sudo}: ${missing[*]}"
  # apt's own chatter goes to a log, shown only when it fails.
  local log
  log=$(mktemp)
  if ! "${apt[@]}" update -qq > "$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "Updating the package lists failed." >&2
    exit 1
  fi
  local count get disk
  "${apt[@]}" --print-uris install --no-install-recommends "${missing[@]}" > "$log" 2>&1 || true
  IFS=$'\t' read -r count get disk < <(lirn_apt_plan < "$log")
  if [ -n "$count" ]; then
    echo "  with what they pull in: $count packages${get:+, $get to download}${disk:+, $disk on disk}" \
      "(one to two minutes per 100 MB to download, measured on a 2-core machine)"
  fi
  lirn_phase apt "${#missing[@]}" "$count" "$get" "$disk"
  if ! "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" > "$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "Installing ${missing[*]} failed." >&2
    exit 1
  fi
  rm -f "$log"
}

lirn_install_node() {
  local packages
  read -ra packages <<< "$(lirn_node_packages)"
  [ ${#packages[@]} -eq 0 ] || lirn_install_missing "${packages[@]}"
}

lirn_install_clang() {
  local packages
  read -ra packages <<< "$(lirn_clang_packages)"
  lirn_install_missing "${packages[@]}"
  # An unknown major above installed only clang; now it can be read off it.
  read -ra packages <<< "$(lirn_clang_packages)"
  lirn_install_missing "${packages[@]}"
}

# cmake --preset PRESET with the given -D options on top, unless its folder DIR was last
# configured by this same command and neither its cache nor CMakePresets.json has changed
# since: a configure that changes nothing still costs a second. After that, CMake's own build configures again
# where a CMakeLists.txt changed. The log is DIR/configure.log, shown when it fails.
#   lirn_configure PRESET DIR [-DOPTION=VALUE...]
lirn_configure() {
  local preset=$1 dir=$2 stamp last=
  shift 2
  stamp="$preset $*"
  # Builtins only: this runs on every build that has nothing to do.
  [ -f "$dir/lirn-preset" ] && read -r last < "$dir/lirn-preset"
  # Changed since means newer than the stamp: a file's time moves in the kernel's ticks, so a
  # stamp written in the same tick as the cache it follows has the same time, not a later one.
  if [ "$last" = "$stamp" ] && [ -f "$dir/CMakeCache.txt" ] && ! [ "$dir/CMakeCache.txt" -nt "$dir/lirn-preset" ] &&
    ! [ CMakePresets.json -nt "$dir/lirn-preset" ]; then
    return 0
  fi
  mkdir -p "$dir"
  rm -f "$dir/lirn-preset"
  cmake --preset "$preset" "$@" > "$dir/configure.log" 2>&1 || { cat "$dir/configure.log" >&2; return 1; }
  [ -f "$dir/CMakeCache.txt" ] || { echo "The preset $preset configured another folder than $dir" >&2; return 1; }
  echo "$stamp" > "$dir/lirn-preset"
}

# What a pass of the tests stands on: every file of the checkout git tracks or would add,
# the Debian packages the runs use, how build/ is configured, and LIRN_WERROR. Prints
# nothing outside a git checkout, where no pass is kept.
lirn_test_inputs() {
  git rev-parse --is-inside-work-tree > /dev/null 2>&1 || return 0
  {
    echo "LIRN_WERROR=${LIRN_WERROR:-}"
    git ls-files -z --cached --others --exclude-standard | xargs -0 sha1sum 2>&1
    dpkg-query -W -f='${Package} ${Version}\n' "$@" 2>&1
    sha1sum build/CMakeCache.txt 2>&1
  } | sha1sum | cut -d' ' -f1
}

# lirn_passed NAME INPUTS: whether the tests NAME passed last on these inputs; never in CI
# or with LIRN_RETEST=1.
lirn_passed() {
  local last=
  [ -n "$2" ] && [ -z "${CI:-}" ] && [ -z "${LIRN_RETEST:-}" ] || return 1
  [ -f "build/lirn-passed-$1" ] && read -r last < "build/lirn-passed-$1"
  [ "$last" = "$2" ]
}
# lirn_pass NAME INPUTS: the tests NAME passed on these inputs. Any run of them forgets first.
lirn_pass() { [ -z "$2" ] || echo "$2" > "build/lirn-passed-$1"; }
lirn_forget() { rm -f "build/lirn-passed-$1"; }
