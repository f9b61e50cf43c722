#!/usr/bin/env bash
# Renders Lirn as a user sees it at 96 dpi, under Xvfb with a window manager, into docs/:
#   main-window.png  the window with an equation typed
#   check.png        the same after Enter, with the message box the check gives
#   about-box.png    an About box over the main window
#   marks.png        the window after a failing check, the faulty characters underlined,
#                    the pointer over them and the entry's tooltip: message, explanation,
#                    hint, mend
#   menu.png         the entry line's context menu then, the suggestion first
#   note.png         the window after a right x/4=3, its tooltip the verdict and the note on "/"
# --lang=nn or --lang=en shows the window in that language, into main-window-nn.png and so
# on; Bokmål, whatever the locale says, by default.
# LIRN_SCREENSHOT_BUILD names the build directory (build by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${LIRN_SCREENSHOT_BUILD:-build}
lang=${LIRN_SCREENSHOT_LANG:-nb}
for arg in "$@"; do
  case $arg in
  --lang=nb | --lang=nn | --lang=en) lang=${arg#--lang=} ;;
  *)
    echo "usage: tools/screenshot.sh [--lang=nb|nn|en]" >&2
    exit 2
    ;;
  esac
done
suffix=
[ "$lang" = nb ] || suffix=-$lang

if [ -z "${LIRN_SCREENSHOT_INNER:-}" ]; then
  source tools/setup.sh
  lirn_install_missing "${LIRN_RUN_PACKAGES[@]}" "${LIRN_SCREENSHOT_PACKAGES[@]}"
  # A folder with no build yet is configured as run.sh configures build/.
  [ -f "$build/CMakeCache.txt" ] || cmake --preset native -B "$build" >/dev/null
  cmake --build "$build" --target lirn >/dev/null
  # -wr: a white desktop, so that crops around two windows have a plain background.
  exec xvfb-run -a -s "-screen 0 860x240x24 -dpi 96 -wr" env -u QT_QPA_PLATFORM LIRN_SCREENSHOT_INNER=1 \
    LIRN_SCREENSHOT_LANG="$lang" "$0"
fi

mkdir -p docs
caption='Lirn - tilsyn av skriveregler'

openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$build/ui/lirn" --lang="$lang" 2>/dev/null &
app=$!
trap 'kill $app $wm 2>/dev/null || true' EXIT

window() {  # the id of the window with this exact title, once it is mapped
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ] && {
      echo "$id"
      return
    }
    sleep 0.1
  done
  echo "screenshot.sh: no window \"$1\" appeared" >&2
  return 1
}

frame() {  # x y w h of a window with its window-manager frame
  local id=$1 x y w h l=0 r=0 t=0 b=0 extents
  eval "$(xwininfo -id "$id" | sed -n \
    -e 's/.*Absolute upper-left X: *\(-*[0-9]*\)/x=\1/p' -e 's/.*Absolute upper-left Y: *\(-*[0-9]*\)/y=\1/p' \
    -e 's/.*Width: *\([0-9]*\)/w=\1/p' -e 's/.*Height: *\([0-9]*\)/h=\1/p')"
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
  [ -n "$extents" ] && IFS=, read -r l r t b <<<"$extents"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

shoot() {  # file, then the ids of the windows to show; crops the screen to them and $below px more
  local file=$1 x0=100000 y0=100000 x1=0 y1=0 x y w h
  shift
  for id in "$@"; do
    read -r x y w h <<<"$(frame "$id")"
    ((x < x0)) && x0=$x
    ((y < y0)) && y0=$y
    ((x + w > x1)) && x1=$((x + w))
    ((y + h > y1)) && y1=$((y + h))
  done
  y1=$((y1 + ${below:-0}))
  ((x0 < 0)) && x0=0
  ((y0 < 0)) && y0=0
  file=${file%.png}$suffix.png
  import -window root -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "docs/$file"
  echo "docs/$file: $((x1 - x0))x$((y1 - y0))"
}

settle() { sleep 0.5; }

main=$(window "$caption")
xdotool windowactivate --sync "$main"
settle
# The "·" comes from its keypad button (at 72,36, 26 x 21): xdotool types it by
# remapping a key for a moment, which Qt does not always notice in time.
type_entry() {  # the text before the "·", the text after it
  xdotool type --delay 20 "$1"
  xdotool mousemove --window "$main" 85 46 click 1
  xdotool type --delay 20 "$2"
  xdotool mousemove 0 0
}
type_entry '2' '(x+3)=(10)'
settle
shoot main-window.png "$main"

# Before any check: a check leaves marks in the entry line.
# "Om" sits at 809,36 (34 x 21) in the window, "Lukk" at 232,136 (75 x 25) in the box.
xdotool mousemove --window "$main" 826 46 click 1
about=$(window Om)
xdotool mousemove 0 0
settle
shoot about-box.png "$main" "$about"
xdotool mousemove --window "$about" 269 148 click 1
xdotool mousemove 0 0
settle

xdotool windowactivate --sync "$main"
xdotool key Return
box=$(window Feilmelding)
settle
shoot check.png "$main" "$box"
xdotool key Return
settle

# A click in the entry line (at 8,8, 835 x 21) gives it the keyboard back.
xdotool mousemove --window "$main" 400 18 click 1
xdotool key End shift+Home BackSpace
type_entry '2' '((x+1))=5'
xdotool key Return
window Feilmelding >/dev/null
settle
xdotool key Return
settle
# The pointer over the marked "((" until the tooltip shows; its four lines hang below the window.
xdotool mousemove --window "$main" 30 18
sleep 1.5
below=30 shoot marks.png "$main"

# The entry line's context menu there: the suggestion on top, then Qt's own items.
xdotool mousemove --window "$main" 120 18 click 3
settle
below=150 shoot menu.png "$main"
xdotool key Escape
settle

# A right entry with "/", which a student may mean as division: no marks, a note.
xdotool mousemove --window "$main" 400 18 click 1
xdotool key End shift+Home BackSpace
xdotool type --delay 20 'x/4=3'
xdotool key Return
window Feilmelding >/dev/null
settle
xdotool key Return
settle
xdotool mousemove --window "$main" 30 18
sleep 1.5
below=2 shoot note.png "$main"
