#!/usr/bin/env bash
# tools/setup.sh's own logic: apt's plan read off apt's real output, the packages dpkg has
# (or does not know), and when a preset's folder is configured again.
#   tests/setup_functions.sh SOURCE_DIR
set -u
top=$1
source "$top/tools/setup.sh"
set +e
fails=0
expect() {  # what, want, got
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"
    echo "  got:  $(printf '%s' "$3" | od -c | head -3)"
    echo "  want: $(printf '%s' "$2" | od -c | head -3)"
    fails=$((fails + 1))
  fi
}

# Captured from apt-get in C on Debian 12. Where some .debs are in apt's cache already, apt
# says "Need to get 20.2 MB/22.8 MB": what is left to fetch comes first.
while IFS='|' read -r file want; do
  expect "lirn_apt_plan < $file" "$want" "$(lirn_apt_plan < "$top/tests/data/apt/$file" | tr '\t' '|')"
done <<'EOF'
print-uris.txt|21|17.3 MB|64.6 MB
assume-no-partial.txt|30|20.2 MB|77.4 MB
one-package.txt|1|45.1 kB|290 kB
nothing-new.txt|0||
EOF

# A package dpkg-query does not know makes it fail and print nothing for that one.
expect "lirn_missing" $'no-such-package-lirn\nanother-unknown-lirn' \
  "$(lirn_missing bash no-such-package-lirn coreutils another-unknown-lirn)"
expect "lirn_missing of nothing" "" "$(lirn_missing)"

# A cmake that writes a cache and notes each configure, in a folder of its own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/src"
cat > "$work/bin/cmake" <<'EOF'
#!/bin/sh
echo "$*" >> "$LIRN_TEST_CALLS"
[ "$2" = broken ] && exit 1
mkdir -p build && echo "CMAKE_BUILD_TYPE:STRING=RelWithDebInfo" > build/CMakeCache.txt
EOF
chmod +x "$work/bin/cmake"
echo '{}' > "$work/src/CMakePresets.json"
export LIRN_TEST_CALLS=$work/calls
configures() {  # ARGS...: how many times cmake ran for lirn_configure ARGS
  : > "$LIRN_TEST_CALLS"
  (cd "$work/src" && PATH=$work/bin:$PATH lirn_configure "$@" > /dev/null 2>&1)
  wc -l < "$LIRN_TEST_CALLS" | tr -d ' '
}
while IFS='|' read -r what want before args; do
  [ -z "$before" ] || (cd "$work/src" && eval "$before")
  read -ra argv <<< "$args"
  expect "lirn_configure: $what" "$want" "$(configures "${argv[@]}")"
done <<'EOF'
a folder without a cache|1||dev build -DLIRN_WERROR=OFF
the same again|0||dev build -DLIRN_WERROR=OFF
another -D value|1||dev build -DLIRN_WERROR=ON
another preset for the folder|1||native build -DLIRN_WERROR=ON
a cache changed since, by hand|1|sleep 0.05; touch build/CMakeCache.txt|native build -DLIRN_WERROR=ON
the cache gone|1|rm build/CMakeCache.txt|native build -DLIRN_WERROR=ON
CMakePresets.json changed|1|sleep 0.05; echo '{ }' > CMakePresets.json|native build -DLIRN_WERROR=ON
unchanged after all that|0||native build -DLIRN_WERROR=ON
a configure that failed|1||broken build
and is tried again|1||broken build
EOF

# lirn_install_missing as root with nothing installed, and an apt-get that plans from a
# capture: what it tells the user, what it notes for tools/first-run.py, and that the plan
# installs nothing itself.
for tool in apt-get id dpkg-query; do
  cat > "$work/bin/$tool" <<'EOF'
#!/bin/sh
case ${0##*/} in
  id) echo 0 ;;
  dpkg-query) exit 1 ;;
  apt-get)
    echo "$*" >> "$LIRN_TEST_CALLS"
    case $* in *--print-uris*) cat "$LIRN_TEST_PLAN" ;; esac ;;
esac
EOF
  chmod +x "$work/bin/$tool"
done
: > "$LIRN_TEST_CALLS"
said=$(PATH=$work/bin:$PATH LIRN_PHASES=$work/phases LIRN_TEST_PLAN=$top/tests/data/apt/print-uris.txt \
  lirn_install_missing openbox xfonts-utils 2>&1)
expect "lirn_install_missing: what it says" "Installing 2 Debian packages: openbox xfonts-utils
  with what they pull in: 21 packages, 17.3 MB to download, 64.6 MB on disk (one to two minutes per 100 MB to download, measured on a 2-core machine)" "$said"
expect "lirn_install_missing: what it notes" $'apt\t2\t21\t17.3 MB\t64.6 MB' "$(cut -f2- "$work/phases")"
expect "lirn_install_missing: apt-get's calls" "-o DPkg::Lock::Timeout=300 update -qq
-o DPkg::Lock::Timeout=300 --print-uris install --no-install-recommends openbox xfonts-utils
-o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends openbox xfonts-utils" "$(cat "$LIRN_TEST_CALLS")"

[ $fails -eq 0 ] && echo "setup functions: all passed"
exit $((fails > 0))
