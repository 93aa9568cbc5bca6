#!/usr/bin/env bash
# Makes the README's screenshots again: the sample album playing
# (docs/player.png) and a copy of it in design mode (docs/designer.png), each
# started under a private X server with a settings folder of its own, as the
# end-to-end tests run the program.
#   bash tools/readme_screenshots.sh [tessaly executable] [sample album folder]
# Defaults: build/tessaly and build/sample-album (cmake --build build --target
# tessaly album_data makes both). Needs xvfb-run, xdotool and imagemagick
# (scripts/install-deps.sh --test installs them).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exe="$(realpath "${1:-$repo/build/tessaly}")"
sample="$(realpath "${2:-$repo/build/sample-album}")"
# A private X server, 1024x768 as in the end-to-end tests.
if [ -z "${TESSALY_SHOT_SERVER:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" env TESSALY_SHOT_SERVER=1 bash "$0" "$exe" "$sample"
fi
work="$(mktemp -d)"
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
source "$repo/tests/e2e/screen.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

start() {  # start <album folder>: the program on it, with settings of its own
  mkdir -p "$work/config-$(basename "$1")"
  XDG_CONFIG_HOME="$work/config-$(basename "$1")" TESSALY_ALBUM="$1" QT_QPA_PLATFORM=xcb "$exe" >/dev/null 2>&1 &
  pid=$!
}
stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}
window() {  # the id of the shown window whose title matches
  { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -n 1
}
left() {  # the x of a window's upper-left corner on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $NF}'
}

# The player: the main window (640x480, centred at 192, 144) once its shared
# picture shows the welcome photo.
cp -r "$sample" "$work/play"
start "$work/play"
shared="$(band "$work/play/DATA/album/welcome.jpg")"
for _ in $(seq 1 60); do
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the player ended before its main window showed"
  close_to "$(pixel $((192 + $(band_x 408 40 216 162))) $((144 + $(band_y 408 40 216 162))))" "$shared" && break
done
sleep 1  # the sub pictures of the main control pressed at start
import -window root -crop 640x480+192+144 +repage "$repo/docs/player.png"
stop

# The designer: the same album with [sys] keep=false, the palette slid in
# from the left edge under the pointer.
cp -r "$sample" "$work/design"
sed -i 's/^keep=true/keep=false/I' "$work/design/sys.dat"
start "$work/design"
palette=""
for _ in $(seq 1 80); do
  sleep 0.25
  kill -0 "$pid" 2>/dev/null || fail "the designer ended before it showed"
  palette="$(window '控件窗体')"
  [ -n "$palette" ] && [ -n "$(window 'TessalyXP')" ] && break
done
[ -n "$palette" ] || fail "the palette did not show"
xdotool mousemove 0 300
for _ in $(seq 1 40); do
  sleep 0.25
  [ "$(left "$palette")" = "-10" ] && break
done
xdotool mousemove 2 720  # still on the palette, over none of its buttons
sleep 0.3
import -window root -crop 860x660+0+0 +repage "$repo/docs/designer.png"
stop
echo "docs/player.png and docs/designer.png made"
