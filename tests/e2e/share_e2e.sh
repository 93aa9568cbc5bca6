#!/usr/bin/env bash
# An album shared as a new user shares it, once as a CD album (the type "新建"
# preselects) and once as a hard-disk album: "新建" with that type in a copy of
# the sample album, photos put into the album folder and picked for a main
# picture and for two sub items of it, the album built into an empty folder;
# then the built folder is moved elsewhere and the design folder renamed, and
# the built player is started from its new place as the friend would start it:
# the main picture shows its photo, a click on it shows the two sub pictures
# with theirs, and a click on the first sub picture asks the desktop to open
# its photo inside the moved folder (a recorder stands in for xdg-open).
#   share_e2e.sh <share_album program> <build_album program> <tessaly executable> <sample album folder>
# Run it under xvfb-run with a 1024x768 screen.
set -euo pipefail
maker="$1"
builder="$2"
exe="$3"
sample="$4"
work="$(mktemp -d)"
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"

fail() { echo "FAIL: $*"; import -window root "$work/fail.png" 2>/dev/null && cp "$work/fail.png" "${E2E_SHOT_DIR:-/tmp}/tessaly-share-e2e-fail.png" 2>/dev/null; exit 1; }

# What the player asks the desktop to open.
mkdir -p "$work/shim"
for name in xdg-open xdg-email; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/shell.log"\n' "$name" "$work" > "$work/shim/$name"
  chmod +x "$work/shim/$name"
done

colour() { convert "$1" -format '%[fx:int(255*p{10,10}.r)],%[fx:int(255*p{10,10}.g)],%[fx:int(255*p{10,10}.b)]' info:; }
# Waits until the screen shows the colour at x y.
shows() {  # shows <x> <y> <r,g,b>
  for _ in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || fail "the built album ended"
    close_to "$(pixel "$1" "$2")" "$3" && return 0
    sleep 0.25
  done
  return 1
}

for kind in cd hd; do
  album="$work/$kind-album"
  cp -r "$sample" "$album"
  mkdir -p "$album/photos" "$work/$kind-out" "$work/$kind-config"
  convert -size 320x240 xc:'#d03020' "$album/photos/main.jpg"
  convert -size 320x240 xc:'#20b040' "$album/photos/sub1.jpg"
  convert -size 320x240 xc:'#3050e0' "$album/photos/sub2.jpg"
  "$maker" new "$album" "$kind" || fail "$kind: the new album was not made"
  "$maker" design "$album" "$album/photos/main.jpg" "$album/photos/sub1.jpg" "$album/photos/sub2.jpg" ||
    fail "$kind: the photos were not picked"
  "$builder" "$album" "$work/$kind-out" Seasons "$exe" || fail "$kind: the build did not complete"

  # The friend's copy: the built folder elsewhere, the design folder gone from its place.
  mkdir -p "$work/friend"
  mv "$work/$kind-out" "$work/friend/$kind"
  mv "$album" "$album-renamed"
  built="$work/friend/$kind"
  [ -f "$built/photos/main.jpg" ] || fail "$kind: the built folder holds no photos"
  : > "$work/shell.log"
  (cd "$built" && env -u TESSALY_ALBUM -u DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME="$work/$kind-config" \
      PATH="$work/shim:$PATH" QT_QPA_PLATFORM=xcb ./Seasons.exe) &
  pid=$!

  # The main window, placed where the album left it (the top left corner of a new album).
  main_x=$((0 + 40 + 29)); main_y=$((0 + 60 + 29))
  shows $main_x $main_y "$(colour "$built/photos/main.jpg")" || fail "$kind: the main picture does not show its photo"
  xdotool mousemove $main_x $main_y click 1
  shows $((240 + 29)) $main_y "$(colour "$built/photos/sub1.jpg")" || fail "$kind: sub picture 1 does not show its photo"
  shows $((340 + 29)) $main_y "$(colour "$built/photos/sub2.jpg")" || fail "$kind: sub picture 2 does not show its photo"
  xdotool mousemove $((240 + 29)) $main_y click 1
  for _ in $(seq 1 40); do
    grep -q "xdg-open file://$built/photos/sub1.jpg" "$work/shell.log" && break
    sleep 0.25
  done
  grep -q "xdg-open file://$built/photos/sub1.jpg" "$work/shell.log" ||
    fail "$kind: sub item 1 did not open its photo: $(cat "$work/shell.log")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
done
echo "share e2e: 2 passed, 0 failed"
