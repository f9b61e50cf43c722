#!/usr/bin/env bash
# The real lirn binary.
#   no-display LIRN: with no display at all it says so in one line and exits 1.
#   offscreen LIRN: with no display but Qt's own -platform option, it starts and keeps running.
#   x11 LIRN: under an Xvfb of its own the X server gets the caption exactly as written (no
#   application name appended), the class, and the main window's place and size.
set -u
mode=$1 lirn=$2
caption='Lirn - tilsyn av skriveregler'

case $mode in
no-display)
  # The hint names what works from where the user stands: the command that started lirn
  # (run.sh says so), and xvfb-run only when it is on PATH.
  fails=0
  tools=$(mktemp -d)
  trap 'rm -rf "$tools"' EXIT
  printf '#!/bin/sh\n' >"$tools/xvfb-run"
  chmod +x "$tools/xvfb-run"
  hint='lirn: no display (DISPLAY and WAYLAND_DISPLAY are unset); without one, try:'
  while IFS='|' read -r path launcher want; do
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$path" ${launcher:+LIRN_LAUNCHER="$launcher"} \
      "$lirn" 2>&1 >/dev/null)
    status=$?
    want=${want//LIRN/$lirn}
    if [ "$status" -ne 1 ] || [ "$err" != "$hint $want" ]; then
      echo "FAIL: PATH=$path LIRN_LAUNCHER=$launcher: status $status (want 1), stderr: [$err], want [$hint $want]"
      fails=$((fails + 1))
    fi
  done <<EOF
$tools||LIRN -platform offscreen, or xvfb-run -a LIRN
/nonexistent||LIRN -platform offscreen
$tools|./run.sh|./run.sh -platform offscreen, or xvfb-run -a ./run.sh
/nonexistent|../lirn/run.sh|../lirn/run.sh -platform offscreen
EOF
  [ $fails -eq 0 ] || exit 1
  echo "said, for example: $err"
  ;;
offscreen)
  # Both at once: each is stopped after two seconds, which it waits out.
  declare -A runs=()
  for option in -platform --platform; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 2 "$lirn" "$option" offscreen 2>/dev/null &
    runs[$option]=$!
  done
  for option in -platform --platform; do
    wait "${runs[$option]}"
    status=$?
    if [ "$status" -ne 124 ]; then
      echo "FAIL: lirn $option offscreen ended with status $status before it was stopped"
      exit 1
    fi
  done
  echo "ran until stopped with -platform offscreen and --platform offscreen"
  ;;
x11)
  # Runs on an X server of its own, with no window manager: the window is where the program put it.
  if [ -z "${LIRN_X11_INNER:-}" ]; then
    exec "$(dirname "$0")/own_x_server.sh" 1024x300x24 env -u QT_QPA_PLATFORM LIRN_X11_INNER=1 "$0" "$@"
  fi
  "$lirn" 2>/dev/null &
  pid=$!
  trap 'kill $pid 2>/dev/null' EXIT
  for _ in $(seq 100); do
    xwininfo -name "$caption" >/dev/null 2>&1 && break
    sleep 0.1
  done
  fails=0
  expect() {  # what, want, got
    if [ "$2" != "$3" ]; then echo "FAIL: $1: got [$3], want [$2]"; fails=$((fails + 1)); fi
  }
  info=$(xwininfo -name "$caption" 2>&1)
  expect "window found" 0 $?
  expect "left" 0 "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
  expect "top" 0 "$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
  expect "width" 851 "$(sed -n 's/.*Width: *//p' <<<"$info")"
  expect "height" 65 "$(sed -n 's/.*Height: *//p' <<<"$info")"
  expect "_NET_WM_NAME" "_NET_WM_NAME(UTF8_STRING) = \"$caption\"" "$(xprop -name "$caption" _NET_WM_NAME)"
  expect "WM_NAME" "WM_NAME(STRING) = \"$caption\"" "$(xprop -name "$caption" WM_NAME)"
  expect "WM_CLASS" 'WM_CLASS(STRING) = "lirn", "Lirn"' "$(xprop -name "$caption" WM_CLASS)"
  [ $fails -eq 0 ] || exit 1
  echo "window: 851x65 at 0,0, caption \"$caption\""
  ;;
esac
