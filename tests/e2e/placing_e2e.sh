#!/usr/bin/env bash
# Placing a control on the main window of a design-mode copy of the sample
# album in a real X server, with the X pointer: the palette's main picture
# item allocates the next free main picture, a click on the main window places
# it there, and a right click on it stores it, outlines it and then opens the
# picture menu. When the menu's window appears, the screen already shows the
# focus outline round the picture.
#   placing_e2e.sh <tessaly executable> <sample album folder>
# Run it under xvfb-run with a 1024x768 screen.
set -euo pipefail
exe="$1"
sample="$2"
work="$(mktemp -d)"
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$sample" "$work/album"
album="$work/album"
sed -i 's/^keep=true/keep=false/I' "$album/sys.dat"
mkdir -p "$work/config"

fail() { echo "FAIL: $*"; import -window root "$work/fail.png" 2>/dev/null && cp "$work/fail.png" "${E2E_SHOT_DIR:-/tmp}/tessaly-placing-e2e-fail.png" 2>/dev/null; exit 1; }

# The main picture the palette will allocate: the first one still free.
free="$(awk -F= '{sub(/\r$/, "")} /^\[/ {s = ""} /^\[spicture[0-9]+\]$/ {s = substr($0, 2, length($0) - 2)} s && tolower($1) == "visible" && $2 == "false" {print s; exit}' "$album/sys.dat")"
[ -n "$free" ] || fail "the sample album has no free main picture"

XDG_CONFIG_HOME="$work/config" TESSALY_ALBUM="$album" QT_QPA_PLATFORM=xcb "$exe" &
pid=$!

window() {  # the id of the shown window whose title matches
  { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -n 1
}
place() {  # "x y" of a window's upper-left corner on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}
pixel() {  # "r,g,b" of a screen pixel in a screenshot
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR == 2 {gsub(/[()]/, "", $2); print $2}'
}
key() {  # the value of a key of a section of the project file
  awk -F= -v s="[$1]" -v k="$2" '{sub(/\r$/, "")} $0 == s {in_s=1; next} /^\[/ {in_s=0} in_s && tolower($1) == k {print $2; exit}' "$album/sys.dat"
}

palette=""
for _ in $(seq 1 80); do
  sleep 0.25
  kill -0 "$pid" 2>/dev/null || fail "the program ended before the palette showed"
  palette="$(window '控件窗体')"
  [ -n "$palette" ] && [ -n "$(window 'TessalyXP')" ] && break
done
[ -n "$palette" ] || fail "the palette did not show"
sleep 1

# The main window stands centred: 640 x 480 at (192, 144).
main_x=192
main_y=144

# The palette slides in at the left edge; its main picture item is at
# (12 + 18, 8 + 128) in the palette, 58 x 58.
xdotool mousemove 0 300
for _ in $(seq 1 40); do
  sleep 0.2
  at="$(place "$palette")"
  [ "${at% *}" = "-10" ] && break
done
[ "${at% *}" = "-10" ] || fail "the palette did not slide in"
xdotool mousemove $((-10 + 30 + 29)) $((8 + 128 + 29)) click 1
sleep 0.5

# A click on the main window places the picture there.
cx=308
cy=416
xdotool mousemove $((main_x + cx)) $((main_y + cy))
sleep 1
xdotool click 1
sleep 0.5
[ "$(key "$free" visible)" = "true" ] || fail "[$free] visible is '$(key "$free" visible)'"
[ "$(key "$free" left)" = "$cx" ] || fail "[$free] left is '$(key "$free" left)', expected $cx"
[ "$(key "$free" top)" = "$cy" ] || fail "[$free] top is '$(key "$free" top)', expected $cy"
[ "$(key "$free" width)" = "58" ] || fail "[$free] width is '$(key "$free" width)', expected 58"

# A right click on it: the menu appears after the release has stored the
# picture and drawn the outline (aqua, the designer's colour at start).
xdotool mousemove $((main_x + cx + 20)) $((main_y + cy + 20)) click 3
xdotool search --sync --onlyvisible --name '^PopupMenu3$' >/dev/null
import -window root "$work/shot.png"
outline="$(pixel "$work/shot.png" $((main_x + cx)) $((main_y + cy + 30)))"
[ "$outline" = "0,255,255" ] || fail "no focus outline at the picture's left side when the menu showed: $outline"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null || true
pid=
echo "placing e2e: 1 passed, 0 failed"
