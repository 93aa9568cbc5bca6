#!/usr/bin/env bash
# The designer on a design-mode copy of the sample album in a real X server:
# the palette waits at the left edge (x -103) and the designer bar stands at
# its stored place; the pointer at the left edge slides the palette in to -10,
# and moving it away slides the palette out again.
#   designer_e2e.sh <tessaly executable> <sample album folder>
# Run it under xvfb-run with a 1024x768 screen.
set -euo pipefail
exe="$1"
sample="$2"
work="$(mktemp -d)"
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$sample" "$work/album"
album="$work/album"
sed -i 's/^keep=true/keep=false/I' "$album/sys.dat"
mkdir -p "$work/config/tessaly"
printf '[Control Panel\\Desktop\\Change]\nform6.top=dword:120\nform6.left=dword:300\n' \
  > "$work/config/tessaly/user_prefs.ini"

fail() { echo "FAIL: $*"; import -window root "$work/fail.png" 2>/dev/null && cp "$work/fail.png" "${E2E_SHOT_DIR:-/tmp}/tessaly-designer-e2e-fail.png" 2>/dev/null; exit 1; }

XDG_CONFIG_HOME="$work/config" TESSALY_ALBUM="$album" QT_QPA_PLATFORM=xcb "$exe" &
pid=$!

window() {  # the id of the shown window whose title matches
  { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -n 1
}
place() {  # "x y" of a window's upper-left corner on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}
settle() {  # the place of a window once it stands still for three looks (at most 60 looks)
  local last="" now same=0
  for _ in $(seq 1 60); do
    sleep 0.2
    now="$(place "$1")"
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    [ "$same" -ge 2 ] && break
    last="$now"
  done
  echo "$now"
}

palette=""
designer=""
for _ in $(seq 1 80); do
  sleep 0.25
  kill -0 "$pid" 2>/dev/null || fail "the program ended before the designer showed"
  palette="$(window '控件窗体')"
  designer="$(window 'TessalyXP')"
  [ -n "$palette" ] && [ -n "$designer" ] && break
done
[ -n "$palette" ] || fail "the palette did not show"
[ -n "$designer" ] || fail "the designer did not show"

xdotool mousemove 600 700
at="$(settle "$palette")"
[ "${at% *}" = "-103" ] || fail "the palette stands at x ${at% *}, expected -103"
at="$(settle "$designer")"
[ "$at" = "300 120" ] || fail "the designer stands at $at, expected 300 120"

xdotool mousemove 0 300
at="$(settle "$palette")"
[ "${at% *}" = "-10" ] || fail "the palette slid in to x ${at% *}, expected -10"

xdotool mousemove 600 300
at="$(settle "$palette")"
[ "${at% *}" = "-103" ] || fail "the palette slid out to x ${at% *}, expected -103"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null || true
pid=
echo "designer e2e: 1 passed, 0 failed"
