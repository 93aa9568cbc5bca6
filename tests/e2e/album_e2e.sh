#!/usr/bin/env bash
# Plays the sample album in a real X server as a person would: waits for the main
# window, clicks main button 1 and its second sub picture with the X pointer,
# checks on a screenshot that the shared picture now shows that item's picture,
# then closes the album with its close button.
#   album_e2e.sh <tessaly executable> <sample album folder>
# Run it under xvfb-run with a 1024x768 screen.
set -euo pipefail
exe="$1"
sample="$2"
work="$(mktemp -d)"
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$sample" "$work/album"
mkdir -p "$work/config"
album="$work/album"
before="$(md5sum < "$album/sys.dat")"

fail() { echo "FAIL: $*"; import -window root "$work/fail.png" 2>/dev/null && cp "$work/fail.png" "${E2E_SHOT_DIR:-/tmp}/tessaly-e2e-fail.png" 2>/dev/null; exit 1; }

# The main window is centred on the 1024x768 screen: 640x480 at (192, 144).
win_x=192
win_y=144
source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"

XDG_CONFIG_HOME="$work/config" TESSALY_ALBUM="$album" QT_QPA_PLATFORM=xcb "$exe" &
pid=$!

# Wait for the main window: the title bar picture appears at its top left.
expected_welcome="$(file_pixel "$album/DATA/album/welcome.jpg")"
shared_x=$((win_x + 408 + 108))
shared_y=$((win_y + 40 + 60))
for _ in $(seq 1 60); do
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its main window showed"
  close_to "$(pixel $shared_x $shared_y)" "$expected_welcome" && break
done
close_to "$(pixel $shared_x $shared_y)" "$expected_welcome" || fail "the main window with its shared picture did not show"

# Main button 1, then sub picture 2.
xdotool mousemove $((win_x + 16 + 50)) $((win_y + 40 + 18)) click 1
sleep 0.7
xdotool mousemove $((win_x + 132 + 88 + 40)) $((win_y + 40 + 30)) click 1
sleep 0.7
expected="$(file_pixel "$album/DATA/album/spicture_1_1_2.jpg")"
shown="$(pixel $shared_x $shared_y)"
close_to "$shown" "$expected" || fail "shared picture shows $shown, expected the item's picture $expected"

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
