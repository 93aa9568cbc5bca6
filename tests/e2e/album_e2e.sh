#!/usr/bin/env bash
# Plays the sample album in a real X server as a person would: waits for the
# main window (main button 1 is pressed at start), clicks main button 2, which
# is not selected yet, and checks on a screenshot that the sub pictures now
# show main button 2's pictures; clicks its second sub picture and checks the
# shared picture; presses sub picture 3 and steps with "下一个", which must
# show item 4; checks that main picture 1 shows the first photo of the pages it
# opens and a click on it opens them, and that the title "冬日小记" opens its
# winter photos; then closes the album with its close button.
#   album_e2e.sh <tessaly executable> <sample album folder>
# Run it under xvfb-run with a 1024x768 screen.
#
# Every photo of the album carries a caption band of its own colour; the
# checks compare a point of that band (its left end, without text) on the
# screen with the same point of the picture file.
set -euo pipefail
exe="$1"
sample="$2"
work="$(mktemp -d)"
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$sample" "$work/album"
mkdir -p "$work/config"
album="$work/album"
pics="$album/DATA/album"
before="$(md5sum < "$album/sys.dat")"

fail() { echo "FAIL: $*"; import -window root "$work/fail.png" 2>/dev/null && cp "$work/fail.png" "${E2E_SHOT_DIR:-/tmp}/tessaly-e2e-fail.png" 2>/dev/null; exit 1; }

# The main window is centred on the 1024x768 screen: 640x480 at (192, 144).
win_x=192
win_y=144
source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"
at() { pixel $((win_x + $1)) $((win_y + $2)); }  # colour at window point x y
click() { xdotool mousemove $((win_x + $1)) $((win_y + $2)) click 1; sleep 0.7; }

# Where the band shows: the shared picture 216x162 at (408, 40); sub picture i
# of the 3x2 grid, 80x60 each, at (132 + 88 col, 40 + 70 row).
shared_x=$(band_x 408 40 216 162)
shared_y=$(band_y 408 40 216 162)
sub_x() { band_x $((132 + ($1 - 1) % 3 * 88)) 0 80 60; }
sub_y() { band_y 0 $((40 + ($1 - 1) / 3 * 70)) 80 60; }
shared_shows() {  # shared_shows <picture file>
  close_to "$(at $shared_x $shared_y)" "$(band "$1")"
}

XDG_CONFIG_HOME="$work/config" TESSALY_ALBUM="$album" QT_QPA_PLATFORM=xcb "$exe" &
pid=$!

# Wait for the main window with its welcome picture.
for _ in $(seq 1 60); do
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its main window showed"
  shared_shows "$pics/welcome.jpg" && break
done
shared_shows "$pics/welcome.jpg" || fail "the main window with its shared picture did not show"
# Main button 1 was pressed at start: its sub pictures show.
close_to "$(at "$(sub_x 2)" "$(sub_y 2)")" "$(band "$pics/spicture_1_1_2s.jpg")" ||
  fail "sub picture 2 does not show main button 1's picture at start"

# Main button 2, not selected yet: its sub pictures replace those of button 1.
click $((16 + 50)) $((84 + 18))
shown="$(at "$(sub_x 2)" "$(sub_y 2)")"
close_to "$shown" "$(band "$pics/spicture_2_1_2s.jpg")" ||
  fail "after main button 2, sub picture 2 shows $shown, expected $(band "$pics/spicture_2_1_2s.jpg")"

# Its sub picture 2: the shared picture shows the item's photo.
click "$(sub_x 2)" $((40 + 30))
shared_shows "$pics/spicture_2_1_2.jpg" || fail "the shared picture does not show item 2 of main button 2"

# A press on sub picture 3, then "下一个": item 4.
click "$(sub_x 3)" $((40 + 30))
shared_shows "$pics/spicture_2_1_3.jpg" || fail "the shared picture does not show item 3"
click $((184 + 24)) $((360 + 12))
shared_shows "$pics/spicture_2_1_4.jpg" || fail "下一个 after item 3 does not show item 4"

# Main picture 1 (100x75 at 16, 180) shows the first photo of its own pages,
# and a click on it opens them: sub picture 1 shows that photo.
close_to "$(at $(band_x 16 180 100 75) $(band_y 16 180 100 75))" "$(band "$pics/spicture_1_1_1.jpg")" ||
  fail "main picture 1 does not show the first photo of its pages"
click $((16 + 50)) $((180 + 30))
close_to "$(at "$(sub_x 1)" "$(sub_y 1)")" "$(band "$pics/spicture_1_1_1s.jpg")" ||
  fail "after main picture 1, sub picture 1 does not show its first photo"

# The title "冬日小记" (at 20, 350) opens the winter pages: its first sub
# title (at 136, 222) shows the first winter photo.
click $((20 + 24)) $((350 + 8))
click $((136 + 16)) $((222 + 8))
shared_shows "$pics/slabel_1_1_1.jpg" || fail "the first item of 冬日小记 does not show its winter photo"

# Close through the close button; the program must end with status 0.
xdotool mousemove $((win_x + 612 + 11)) $((win_y + 5 + 10)) click 1
for _ in $(seq 1 40); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.25
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after its close button"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ "$(md5sum < "$album/sys.dat")" = "$before" ] || fail "the project file changed"
echo "e2e: 1 passed, 0 failed"
