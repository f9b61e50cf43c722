#!/usr/bin/env bash
# Builds the checker, lirn-check and their tests for s390x, a big-endian machine, with
# Debian's cross compiler in build-s390x/, and runs the tests there under qemu-s390x. Then
# holds lirn-check on s390x to the native one: 30,000 generated entries, in text, JSON,
# --explain and --summary, must come out byte for byte the same, with the same status.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
read -ra node_packages <<< "$(lirn_node_packages)"
lirn_install_missing "${LIRN_RUN_PACKAGES[@]}" "${LIRN_CROSS_PACKAGES[@]}" \
  ${node_packages[@]+"${node_packages[@]}"}

top=$PWD/build-s390x
# The libraries the s390x build links or includes, as Debian builds them for s390x: taken
# with apt from a list of that architecture's packages of its own in build-s390x/, and
# unpacked there, so that this machine's packages and apt's sources stay as they are.
s390x_packages=(libutf8proc-dev libgtest-dev libutfcpp-dev nlohmann-json3-dev)
root=$top/debian/root
if [ "$(cat "$root.stamp" 2>/dev/null)" != "${s390x_packages[*]}" ]; then
  echo "Unpacking Debian's s390x builds of ${s390x_packages[*]} in build-s390x/debian/" \
    "(about 9 MB of package lists and 1 MB of packages to download)"
  apt_dir=$top/debian/apt
  rm -rf "$root" "$apt_dir"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$root"
  : > "$apt_dir/status"
  echo "deb [arch=s390x signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
    "http://deb.debian.org/debian bookworm main" > "$apt_dir/sources.list"
  apt=(apt-get -q -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::State::status="$apt_dir/status" -o Dir::Cache="$apt_dir"
    -o Dir::Cache::archives="$apt_dir/archives" -o APT::Architecture=s390x -o APT::Architectures::=s390x
    -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
  log=$apt_dir/apt.log
  "${apt[@]}" update > "$log" 2>&1 && (cd "$apt_dir/archives" && "${apt[@]}" download "${s390x_packages[@]}") >> "$log" 2>&1 ||
    { cat "$log" >&2; echo "Downloading the s390x packages failed." >&2; exit 1; }
  for deb in "$apt_dir"/archives/*.deb; do dpkg-deb -x "$deb" "$root"; done
  echo "${s390x_packages[*]}" > "$root.stamp"
fi

echo "Building the checker, lirn-check and the tests for s390x in build-s390x/s390x/, and lirn-check natively beside it"
# The "s390x-native" and "s390x" presets of CMakePresets.json, whose LIRN_S390X_ROOT is $root.
lirn_configure s390x-native "$top/native" -DLIRN_WERROR="${LIRN_WERROR:-OFF}"
cmake --build --preset s390x-native
lirn_configure s390x "$top/s390x" -DLIRN_WERROR="${LIRN_WERROR:-OFF}"
cmake --build --preset s390x
ctest --preset s390x -j "$(nproc)"

# The entries: the web tests' mix, with pairs of surrogates and other characters past
# ASCII; lines of up to some thousands of units, an entry and others after it without
# their "=" and x; and long right equations with such an entry put in at a place. So the
# words in the middle of an entry, and the decoder's eight bytes at a time, meet every
# kind of character, and the rules after the counting ones get to see them.
compare=$top/compare
mkdir -p "$compare"
node --input-type=module - "$compare/entries.txt" <<'EOF'
import { writeFileSync } from 'node:fs';
import { doubledParens, entries, nested } from './web/test/entries.mjs';

const count = 30000;
const pieces = entries(3000, 7).map((entry) => [...entry.replace(/[=x]/g, '')]);
const long = [];
for (const length of [141, 142, 200, 640, 1000, 4000, 9000, 32767]) {
  for (const right of [nested(length), doubledParens(length)]) {
    const units = [...right];
    for (let k = 0; k < 50; ++k) {
      const at = (k * 977 + length) % units.length;
      long.push([...units.slice(0, at), ...pieces[(k * length) % pieces.length], ...units.slice(at)].join(''));
    }
    long.push(right);
  }
}
const joinedCount = 2000;
const short = entries(count - joinedCount - long.length);
const joins = ['', '+', '·', ' '];
const joined = [];
for (let k = 0; joined.length < joinedCount; ++k) {
  const many = k % 20 === 0 ? 100 + ((k * 37) % 400) : 2 + ((k * 7) % 40);
  const rest = pieces.slice(k % 2000, (k % 2000) + many).map((piece) => piece.join(''));
  joined.push([short[k], ...rest].join(joins[k % joins.length]));
}
writeFileSync(process.argv[2], `${[...short, ...joined, ...long].join('\n')}\n`);
EOF

native=$top/native/tools/lirn-check/lirn-check
s390x=$top/s390x/tools/lirn-check/lirn-check
differ=()
for mode in text json explain summary json-summary rules; do
  case $mode in
    text) args=() ;;
    json) args=(--format=json) ;;
    explain) args=(--explain) ;;
    summary) args=(--summary) ;;
    json-summary) args=(--summary --format=json) ;;
    rules) args=(--rules) ;;
  esac
  input=$compare/entries.txt
  [ "$mode" = rules ] && input=/dev/null
  for machine in native s390x; do
    run=("$native")
    [ $machine = s390x ] && run=(qemu-s390x "$s390x")
    out=$compare/$mode.$machine
    status=0
    "${run[@]}" ${args[@]+"${args[@]}"} < "$input" > "$out" 2> "$out.err" || status=$?
    { echo "status $status"; cat "$out.err"; } >> "$out"
  done
  cmp "$compare/$mode.native" "$compare/$mode.s390x" || differ+=("$mode")
done
lines=$(wc -l < "$compare/entries.txt")
# Every entry answered, none of them stopped at as not valid UTF-8.
if [ "$(wc -l < "$compare/text.native")" -ne $((lines + 1)) ] || [ -s "$compare/text.native.err" ]; then
  echo "cross-s390x.sh: lirn-check did not answer each of the $lines entries (see build-s390x/compare/)" >&2
  exit 1
fi
longest=$(LC_ALL=C awk '{ if (length($0) > n) n = length($0) } END { print n }' "$compare/entries.txt")
if [ ${#differ[@]} -gt 0 ]; then
  echo "cross-s390x.sh: lirn-check on s390x answers otherwise than natively in: ${differ[*]} (see build-s390x/compare/)" >&2
  exit 1
fi
echo "cross-s390x.sh: every test passed on s390x, and lirn-check there answered $lines entries (the longest" \
  "$longest bytes) as the native one does, in text, JSON, --explain and --summary."
