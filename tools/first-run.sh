#!/usr/bin/env bash
# Measures what README's set-up commands cost on a bare Debian 12, to refresh its
# first-run table: makes a minbase root with debootstrap, checks what run.sh and test.sh
# ask of a user with neither root nor sudo, then runs them as root in it, first run and
# again with nothing changed, and prints the table and the raw figures. Run it as root;
# it takes a while, about 2 GB is installed. The root is made afresh and deleted after.
#   tools/first-run.sh [--keep] [DIR]   DIR: the root (build-chroot/ in the checkout);
#                                        --keep: leave it there for a look inside
set -euo pipefail
export LC_ALL=C

usage() { echo "usage: tools/first-run.sh [--keep] [DIR]" >&2; exit 2; }
keep=0
root=
for arg in "$@"; do
  case $arg in
    --keep) keep=1 ;;
    -h | --help) sed -n '2,8p' "$0" | cut -c3-; exit 0 ;;
    -*) usage ;;
    *) [ -z "$root" ] || usage; root=$arg ;;
  esac
done
if [ "$(id -u)" -ne 0 ]; then
  echo "tools/first-run.sh: run it as root (it makes a root with debootstrap and mounts into it)" >&2
  exit 1
fi

checkout=$(cd "$(dirname "$0")/.." && pwd)
head=$(git -C "$checkout" rev-parse HEAD)
root=$(realpath -m "${root:-$checkout/build-chroot}")
[ "$root" != / ] || usage
# Only a root this script made is ever removed: it carries this mark.
mark=.lirn-first-run
logs=$(mktemp -d)
failures=()
fail() { failures+=("$*"); echo "FAILED: $*" >&2; }

mounts_under() { awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/self/mounts | sort -r; }

# Whatever still runs inside the root was started from here; it would keep it busy.
leftovers() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
  done
  return 0
}
stop_leftovers() {  # [WHEN]: says what was left running, then stops it
  local pids p
  mapfile -t pids < <(leftovers)
  [ ${#pids[@]} -gt 0 ] || return 0
  if [ -n "${1:-}" ]; then
    echo "Still running in the root $1:"
    for p in "${pids[@]}"; do echo "  $p $(tr '\0' ' ' < "/proc/$p/cmdline" 2>/dev/null)"; done
  fi
  kill -TERM "${pids[@]}" 2>/dev/null || true
  sleep 2
  mapfile -t pids < <(leftovers)
  [ ${#pids[@]} -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null || true
}

unmount_all() {
  local m
  for m in $(mounts_under); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
}

remove_root() {
  stop_leftovers
  unmount_all
  if [ -n "$(mounts_under)" ]; then
    echo "tools/first-run.sh: still mounted under $root, not removing it:" >&2
    mounts_under >&2
    return 1
  fi
  # --one-file-system: never follow into anything mounted there after all.
  rm -rf --one-file-system "$root"
}

cleanup() {
  stop_leftovers
  unmount_all
  if [ -d "$root" ]; then
    if [ $keep -eq 1 ]; then
      echo "Kept the root in $root (nothing is mounted in it now)."
    else
      remove_root && echo "Removed the root $root."
    fi
  fi
  rm -rf "$logs"
}

if [ -e "$root" ]; then
  if [ ! -e "$root/$mark" ]; then
    echo "tools/first-run.sh: $root exists and was not made by this script; remove it or name another" >&2
    exit 1
  fi
  echo "Removing the root left by an earlier run in $root"
  remove_root
fi
trap cleanup EXIT
trap 'exit 130' INT TERM

secs() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
# 147.2 -> "2 min 27 s", 39.4 -> "39 s", 0.74 -> "0.7 s"
duration() {
  awk -v s="$1" 'BEGIN {
    if (s == "") print "?"
    else if (s >= 60) printf "%d min %d s\n", int((s + 0.5) / 60), int(s + 0.5) % 60
    else if (s >= 10) printf "%d s\n", int(s + 0.5)
    else printf "%.1f s\n", s }'
}
# apt's sizes ("169 MB", "512 kB"), one a line, summed and shown in apt's own MB.
size_sum() {
  awk '{ v = $1; gsub(",", "", v); m = $2 == "kB" ? 1e3 : $2 == "MB" ? 1e6 : $2 == "GB" ? 1e9 : 1; s += v * m; n++ }
    END { if (!n) print "?"; else if (s >= 1e7) printf "%.0f MB\n", s / 1e6;
          else printf "%.1f MB\n", s / 1e6 }'
}
mib() { awk -v k="$1" 'BEGIN { printf "%.0f MiB", k / 1024 }'; }

echo "Measuring the first run of $checkout at ${head:0:12} on $(nproc) cores (load $(cut -d' ' -f1-3 /proc/loadavg))"
if [ -n "$(git -C "$checkout" status --porcelain --untracked-files=no)" ]; then
  echo "Note: the checkout has uncommitted changes; only the committed tree (HEAD) is measured."
fi

echo
echo "== A bare Debian 12 in $root"
if ! command -v debootstrap >/dev/null 2>&1; then
  echo "Installing debootstrap on this machine"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap > "$logs/debootstrap-install.log" 2>&1 ||
    { cat "$logs/debootstrap-install.log" >&2; exit 1; }
fi
mkdir -p "$root"
touch "$root/$mark"
t=$EPOCHREALTIME
if ! debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian > "$logs/debootstrap.log" 2>&1; then
  tail -n 40 "$logs/debootstrap.log" >&2
  echo "tools/first-run.sh: debootstrap failed (its log ends above)" >&2
  exit 1
fi
echo "debootstrap --variant=minbase bookworm: $(duration "$(secs "$t" "$EPOCHREALTIME")")"

# apt, Qt and the tests want /proc; Chromium wants /dev/shm and reads /sys; a fresh
# devpts gives dpkg and the tests terminals of their own.
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
mount -t devpts -o newinstance,ptmxmode=0666,mode=620,gid=5 devpts "$root/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"

cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# The suites an installed Debian 12 has, not only debootstrap's one.
rm -f "$root/etc/apt/sources.list"
cat > "$root/etc/apt/sources.list.d/debian.sources" <<'EOF'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
# No services started by package scripts: nothing would stop them, and a real machine's
# would not count towards the time either.
printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

# Behind a TLS-inspecting proxy the host tells node about the proxy's CA this way; the
# root gets the same file, or npm could not reach its registry from it. apt needs none
# (plain http).
extra_env=()
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
  cp -L "$NODE_EXTRA_CA_CERTS" "$root/etc/first-run-node-ca.crt"
  extra_env=(NODE_EXTRA_CA_CERTS=/etc/first-run-node-ca.crt)
  echo "node in the root trusts the CAs of this machine's NODE_EXTRA_CA_CERTS ($NODE_EXTRA_CA_CERTS)"
fi

chroot "$root" useradd --create-home --shell /bin/bash u
uid=$(chroot "$root" id -u u)
gid=$(chroot "$root" id -g u)
copy() {  # NAME: the committed tree as /home/u/NAME, owned by u
  git -C "$checkout" archive --prefix="$1/" HEAD | tar -x -C "$root/home/u"
  chown -R "$uid:$gid" "$root/home/u/$1"
}
copy lirn
echo "/home/u/lirn: git archive ${head:0:12}, owned by u (uid $uid, no sudo: $(chroot "$root" sh -c 'command -v sudo || echo none'))"

# A login's environment, nothing of this shell's (no DISPLAY, no proxy settings, no node).
as_user=(chroot --userspec="$uid:$gid" --groups="$gid" "$root" env -i HOME=/home/u USER=u LOGNAME=u SHELL=/bin/bash
  PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 ${extra_env[@]+"${extra_env[@]}"} bash -c)
as_root=(chroot "$root" env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 ${extra_env[@]+"${extra_env[@]}"} bash -c)

packages_of() {  # ARRAY: that array of the copied tools/setup.sh
  bash -c 'source "$1" && eval "echo \${$2[*]}"' _ "$root/home/u/lirn/tools/setup.sh" "$1"
}
read -ra run_packages <<< "$(packages_of LIRN_RUN_PACKAGES)"
read -ra test_packages <<< "$(packages_of LIRN_TEST_PACKAGES)"
read -ra web_packages <<< "$(packages_of LIRN_WEB_PACKAGES) $(packages_of LIRN_ENGINE_PACKAGES)"

echo
echo "== As u, with nothing installed"
# Each must name everything its whole path needs in one apt-get command, and exit 1.
declare -A asked_command
user_asks() {  # COMMAND EXPECTED-PACKAGE...
  local cmd=$1 log=$logs/user-${1##*/}.log status=0
  shift
  "${as_user[@]}" "cd /home/u/lirn && $cmd" > "$log" 2>&1 || status=$?
  echo "--- $cmd as u, exit status $status:"
  sed 's/^/  | /' "$log"
  local prefix='apt-get update && apt-get install -y --no-install-recommends '
  local commands asked pkg lacking=()
  commands=$(grep -c -F "$prefix" "$log" || true)
  asked=$(grep -F "$prefix" "$log" | head -n 1 | sed 's/^ *//')
  asked_command[$cmd]=$asked
  for pkg in "$@"; do
    [[ " ${asked#"$prefix"} " == *" $pkg "* ]] || lacking+=("$pkg")
  done
  [ "$status" -eq 1 ] || fail "$cmd as u exited $status, not 1"
  grep -q '^Missing: ' "$log" || fail "$cmd as u printed no 'Missing:' line"
  [ "$commands" -eq 1 ] || fail "$cmd as u printed $commands apt-get commands, not one"
  if [ ${#lacking[@]} -gt 0 ]; then
    fail "$cmd as u: its apt-get command lacks ${lacking[*]}"
  elif [ "$commands" -ge 1 ]; then
    echo "  complete: names all $# packages expected"
  fi
}
has_node=$(chroot "$root" sh -c 'command -v node >/dev/null && command -v npm >/dev/null && echo yes || echo no')
node_packages=()
[ "$has_node" = yes ] || node_packages=(nodejs npm)
user_asks ./run.sh "${run_packages[@]}"
user_asks ./test.sh "${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" ${node_packages[@]+"${node_packages[@]}"}

# Every line a run prints, with the time it came, so one run gives both its total and the
# time of each phase, which `time` alone cannot split.
stamp() {
  local line
  while IFS= read -r line || [ -n "$line" ]; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done
}
stamp_of() {  # LOG REGEX [N]: when the Nth line matching REGEX came
  awk -v re="$2" -v n="${3:-1}" '{ t = $1; sub(/^[^ ]* /, "") } $0 ~ re && ++k == n { print t; exit }' "$1"
}
plain() { cut -d' ' -f2- "$1"; }
show() {  # LOG T0: the output, each line with its seconds since the start
  awk -v t0="$2" '{ t = $1; sub(/^[^ ]* /, ""); printf "  [%6.1f] %s\n", t - t0, $0 }' "$1"
}
span() { if [ -n "$1" ] && [ -n "$2" ]; then secs "$1" "$2"; fi; }
add() { awk -v a="${1:-}" -v b="${2:-}" 'BEGIN { if (a == "" || b == "") print ""; else print a + b }'; }

declare -A fig
snapshot() {  # KEY: the root's size, installed packages, apt's downloads and lists now
  fig[$1.du]=$(du -skx "$root" | cut -f1)
  fig[$1.lists]=$(du -sk "$root/var/lib/apt/lists" | cut -f1)
  fig[$1.ii]=$(chroot "$root" dpkg -l | grep -c '^ii')
  fig[$1.cache]=$(du -sk "$root/var/cache/apt/archives" | cut -f1)
}
installs() {  # KEY LOG: what the "Installing …" and "with what they pull in" lines said
  fig[$1.named]=$(plain "$2" | sed -n 's/^Installing \([0-9]*\) Debian package.*/\1/p' | awk '{ s += $1 } END { print s + 0 }')
  fig[$1.with]=$(plain "$2" | sed -n 's/.*with what they pull in: \([0-9]*\) packages.*/\1/p' | awk '{ s += $1 } END { print s + 0 }')
  fig[$1.get]=$(plain "$2" | sed -n 's/.*with what they pull in:.* \([0-9.,]* [kMG]*B\) to download.*/\1/p' | size_sum)
  fig[$1.disk]=$(plain "$2" | sed -n 's/.*with what they pull in:.* \([0-9.,]* [kMG]*B\) on disk.*/\1/p' | size_sum)
  fig[$1.lines]=$(plain "$2" | grep -E '^Installing [0-9]+ Debian package|with what they pull in' || true)
}
sizes() {  # KEY DIR...: du -sh of each build folder in the copy
  local d out=
  for d in "${@:2}"; do
    [ -d "$root/home/u/lirn/$d" ] && out+="$d $(du -sh "$root/home/u/lirn/$d" | cut -f1)  "
  done
  fig[$1.sizes]=${out%  }
}

# run.sh does not return: its last step execs build/ui/lirn, so the process started here
# becomes the window the moment the build is done. The time is taken there; the window is
# given 3 s to show that it stays up, then stopped. The deadline only guards against a hang.
run_window() {  # KEY
  local key=$1 log=$logs/$1.log fifo=$logs/$1.fifo t0 pid stamper exe up='' alive=no status=0
  mkfifo "$fifo"
  stamp < "$fifo" > "$log" &
  stamper=$!
  t0=$EPOCHREALTIME
  "${as_root[@]}" 'cd /home/u/lirn && exec ./run.sh -platform offscreen' > "$fifo" 2>&1 &
  pid=$!
  local deadline=$((${t0%.*} + 3600))
  # Once it has exited (a zombie until waited for) its exe no longer reads.
  while exe=$(readlink "/proc/$pid/exe" 2>/dev/null); do
    if [[ $exe == */home/u/lirn/build/ui/lirn ]]; then
      up=$EPOCHREALTIME
      break
    fi
    [ "${EPOCHREALTIME%.*}" -lt "$deadline" ] || break
    sleep 0.1
  done
  if [ -n "$up" ]; then
    sleep 3
    [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == */home/u/lirn/build/ui/lirn ]] && alive=yes
  fi
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || status=$?
  # Anything it left running would hold the output open.
  stop_leftovers "after $key"
  wait "$stamper" || true
  echo "--- ./run.sh -platform offscreen as root:"
  show "$log" "$t0"
  if [ -z "$up" ]; then
    fail "$key: ./run.sh never started build/ui/lirn (exit status $status)"
  elif [ $alive = no ]; then
    fail "$key: build/ui/lirn started but did not stay up for 3 s (exit status $status)"
  else
    echo "  build/ui/lirn started after $(secs "$t0" "$up") s and was running 3 s later; stopped it"
  fi
  local built
  built=$(stamp_of "$log" '^First build of lirn')
  fig[$key.total]=$(span "$t0" "$up")
  fig[$key.install]=$(span "$t0" "$built")
  fig[$key.build]=$(span "$built" "$up")
}

run_tests() {  # KEY AS(as_root|as_user) DIR
  local key=$1 dir=$3 log=$logs/$1.log fifo=$logs/$1.fifo t0 t1 pid stamper status=0
  local -n who=$2
  mkfifo "$fifo"
  stamp < "$fifo" > "$log" &
  stamper=$!
  t0=$EPOCHREALTIME
  timeout --kill-after=60 7200 "${who[@]}" "cd $dir && ./test.sh" > "$fifo" 2>&1 &
  pid=$!
  wait "$pid" || status=$?
  t1=$EPOCHREALTIME
  stop_leftovers "after $key"
  wait "$stamper" || true
  echo "--- ./test.sh as ${2#as_} in $dir, exit status $status:"
  show "$log" "$t0"
  fig[$key.status]=$status
  fig[$key.total]=$(secs "$t0" "$t1")
  if [ "$status" -eq 0 ] && plain "$log" | grep -qx 'test.sh: every test passed, native and web.'; then
    fig[$key.passed]=yes
  else
    fig[$key.passed]=no
    fail "$key: ./test.sh as ${2#as_} exited $status without 'every test passed'"
  fi
  # The phases, by the lines that start them: the install of the native tools ends where
  # the build is announced, the build where CTest starts, and so on for the web part.
  local building test1 total1 compiling test2 total2
  building=$(stamp_of "$log" '^Building the programs')
  test1=$(stamp_of "$log" '^Test project ' 1)
  total1=$(stamp_of "$log" '^Total Test time' 1)
  compiling=$(stamp_of "$log" '^Compiling the checker to WebAssembly')
  test2=$(stamp_of "$log" '^Test project ' 2)
  total2=$(stamp_of "$log" '^Total Test time' 2)
  [ -n "$building" ] || building=$t0
  fig[$key.install_native]=$(span "$t0" "$building")
  fig[$key.build_native]=$(span "$building" "$test1")
  fig[$key.tests_native]=$(span "$test1" "$total1")
  fig[$key.install_web]=$(span "$total1" "$compiling")
  fig[$key.build_web]=$(span "$compiling" "$test2")
  fig[$key.tests_web]=$(span "$test2" "$total2")
  fig[$key.install]=$(add "${fig[$key.install_native]}" "${fig[$key.install_web]}")
  fig[$key.build]=$(add "${fig[$key.build_native]}" "${fig[$key.build_web]}")
  fig[$key.tests]=$(add "${fig[$key.tests_native]}" "${fig[$key.tests_web]}")
}

echo
echo "== ./run.sh as root, first run"
snapshot bare
run_window run1
snapshot run
installs run1 "$logs/run1.log"
sizes run1 build

echo
echo "== ./test.sh as root, first run after run.sh"
run_tests test1 as_root /home/u/lirn
snapshot test
installs test1 "$logs/test1.log"
sizes test1 build build-web web/node_modules

echo
echo "== Again with nothing changed"
run_window run2
run_tests test2 as_root /home/u/lirn

echo
echo "== As u once everything is installed, in a fresh copy (/home/u/lirn-user)"
# The copy root built in is root's; u's own copy shows whether u needs root for anything.
copy lirn-user
run_tests user as_user /home/u/lirn-user
if plain "$logs/user.log" | grep -q '^Missing: '; then
  fail "./test.sh as u still asks for packages once everything is installed"
fi

# Figures, as README's table has them.
delta() { echo $((fig[$2.$3] - fig[$1.$3])); }
echo
echo "== Figures"
echo
echo '| command | packages installed | download | disk | time | build/ |'
echo '|---|---|---|---|---|---|'
echo "| \`./run.sh\` | ${fig[run1.named]} named, ${fig[run1.with]} with their dependencies | ${fig[run1.get]} | ${fig[run1.disk]} |" \
  "$(duration "${fig[run1.install]}") to install, $(duration "${fig[run1.build]}") to build | ${fig[run1.sizes]#build } |"
echo "| then \`./test.sh\` | ${fig[test1.named]} more named, ${fig[test1.with]} with dependencies | ${fig[test1.get]} | ${fig[test1.disk]} |" \
  "$(duration "${fig[test1.install]}") to install, $(duration "${fig[test1.build]}") to build, $(duration "${fig[test1.tests]}") of tests |" \
  "$(sed 's/^build \([^ ]*\).*/\1/' <<< "${fig[test1.sizes]}") |"
echo
echo "Download and disk are apt's own figures (MB = 10^6 bytes); du's below are MiB."
echo
for key in run1 test1; do
  case $key in run1) before=bare after=run name='./run.sh' ;; test1) before=run after=test name='then ./test.sh' ;; esac
  echo "$name:"
  sed 's/^/  apt: /' <<< "${fig[$key.lines]}"
  echo "  dpkg -l | grep -c ^ii: ${fig[$before.ii]} -> ${fig[$after.ii]} (+$(delta "$before" "$after" ii))"
  echo "  du -sx of the root: $(mib "${fig[$before.du]}") -> $(mib "${fig[$after.du]}")" \
    "(+$(mib "$(delta "$before" "$after" du)"), of which +$(mib "$(delta "$before" "$after" cache)") downloaded .debs kept in /var/cache/apt/archives" \
    "and +$(mib "$(delta "$before" "$after" lists)") package lists)"
  echo "  sizes: ${fig[$key.sizes]}"
done
echo "  test.sh's phases: install $(duration "${fig[test1.install_native]}") native + $(duration "${fig[test1.install_web]}") web;" \
  "build $(duration "${fig[test1.build_native]}") native + $(duration "${fig[test1.build_web]}") web (em++, npm ci);" \
  "tests $(duration "${fig[test1.tests_native]}") native + $(duration "${fig[test1.tests_web]}") web; all $(duration "${fig[test1.total]}");" \
  "every test passed: ${fig[test1.passed]}"
echo "Unchanged: ./run.sh $(duration "${fig[run2.total]}") before the window starts;" \
  "./test.sh $(duration "${fig[test2.total]}") (tests $(duration "${fig[test2.tests]}")), every test passed: ${fig[test2.passed]}"
echo "As u in a fresh copy after installation: ./test.sh exit status ${fig[user.status]}, $(duration "${fig[user.total]}")," \
  "every test passed: ${fig[user.passed]}"
echo "Asked of u with nothing installed:"
echo "  ./run.sh:  ${asked_command[./run.sh]}"
echo "  ./test.sh: ${asked_command[./test.sh]}"
echo "Machine: $(nproc) cores, load now $(cut -d' ' -f1-3 /proc/loadavg)"

if [ ${#failures[@]} -gt 0 ]; then
  echo
  echo "Failed:"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
