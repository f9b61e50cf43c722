#!/usr/bin/env bash
# The real lirn binary.
#   no-display LIRN: with no display at all it says so in one line, in its language, and exits 1.
#   offscreen LIRN: with no display but Qt's own -platform option, it starts and keeps running.
#   language LIRN: --lang= with a language Lirn does not speak says so in the environment's
#   language and exits 2, before it looks for a display.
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
  # In the environment's language, or --lang's: English as written here, Bokmål by default.
  en='lirn: no display (DISPLAY and WAYLAND_DISPLAY are unset); without one, try:'
  nb='lirn: ingen skjerm (DISPLAY og WAYLAND_DISPLAY er ikke satt); uten skjerm, prøv:'
  nn='lirn: ingen skjerm (DISPLAY og WAYLAND_DISPLAY er ikkje sette); utan skjerm, prøv:'
  while IFS='|' read -r path launcher locale option want; do
    # shellcheck disable=SC2086 # the row's variable and option, one word each or none
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG \
      PATH="$path" ${launcher:+LIRN_LAUNCHER="$launcher"} $locale "$lirn" $option 2>&1 >/dev/null)
    status=$?
    want=${want//LIRN/$lirn}
    want=${want/#EN/$en}
    want=${want/#NB/$nb}
    want=${want/#NN/$nn}
    if [ "$status" -ne 1 ] || [ "$err" != "$want" ]; then
      echo "FAIL: PATH=$path LIRN_LAUNCHER=$launcher $locale lirn $option: status $status (want 1), stderr: [$err], want [$want]"
      fails=$((fails + 1))
    fi
  done <<EOF
$tools||LANGUAGE=en||EN LIRN -platform offscreen, or xvfb-run -a LIRN
/nonexistent||LANGUAGE=en||EN LIRN -platform offscreen
$tools|./run.sh|LANGUAGE=en||EN ./run.sh -platform offscreen, or xvfb-run -a ./run.sh
/nonexistent|../lirn/run.sh|LANGUAGE=en||EN ../lirn/run.sh -platform offscreen
$tools||LANG=C.UTF-8||NB LIRN -platform offscreen, eller xvfb-run -a LIRN
/nonexistent|||--lang=nb|NB LIRN -platform offscreen
$tools|./run.sh|LANG=en_GB.UTF-8|--lang=nn|NN ./run.sh -platform offscreen, eller xvfb-run -a ./run.sh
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
language)
  fails=0
  while IFS='|' read -r option environment want; do
    # shellcheck disable=SC2086 # the row's variables, one word each
    err=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $environment "$lirn" "$option" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne 2 ] || [ "$err" != "$want" ]; then
      echo "FAIL: $environment lirn $option: status $status (want 2), stderr: [$err], want [$want]"
      fails=$((fails + 1))
    fi
  done <<'EOF'
--lang=de|LANG=C.UTF-8|lirn: ukjent språk «de»: velg nb, nn eller en
--lang=nn_NO|LANGUAGE=nn|lirn: ukjent språk «nn_NO»: vel nb, nn eller en
--lang=|LC_ALL=en_GB.UTF-8 LANG=nn_NO.UTF-8|lirn: unknown language “”: choose nb, nn or en
EOF
  [ $fails -eq 0 ] || exit 1
  echo "said, for example: $err"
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
