#!/usr/bin/env bash
# Builds the sample album into a new folder as the designer's "完成" does, then
# starts the built album's own player from that folder as a person would, waits
# for its main window to show the shared picture, and closes it with its close
# button.
#   build_e2e.sh <build_album program> <tessaly executable> <sample album folder>
# Run it under xvfb-run with a 1024x768 screen.
set -euo pipefail
builder="$1"
exe="$2"
sample="$3"
work="$(mktemp -d)"
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$sample" "$work/album"
mkdir -p "$work/out" "$work/config"
album="$work/album"
out="$work/out"
checksums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 md5sum); }
before="$(checksums "$album")"

fail() { echo "FAIL: $*"; import -window root "$work/fail.png" 2>/dev/null && cp "$work/fail.png" "${E2E_SHOT_DIR:-/tmp}/tessaly-build-e2e-fail.png" 2>/dev/null; exit 1; }

"$builder" "$album" "$out" Seasons "$exe" || fail "the build did not complete"
[ "$(checksums "$album")" = "$before" ] || fail "the source album changed"
[ -x "$out/Seasons.exe" ] || fail "no executable player Seasons.exe"
[ -f "$out/tessaly_media.so" ] || fail "the player's media module was not copied beside it"
[ -e "$out/bak.dat" ] && fail "the undo snapshot was copied"
grep -qx $'keep=true\r' "$out/sys.dat" || fail "sys.dat of the built album is not in play mode"
[ -f "$out/DATA/album/welcome.jpg" ] || fail "the shared picture was not copied"
# A player without debug information (a release build): beside the album's
# own files the built folder holds at most E2E_PLAYER_LIMIT_MB more.
if [ -n "${E2E_PLAYER_LIMIT_MB:-}" ]; then
  added=0
  while IFS= read -r -d '' file; do
    [ -e "$album/${file#"$out"/}" ] || added=$((added + $(stat -c %s "$file")))
  done < <(find "$out" -type f -print0)
  [ "$added" -le $((E2E_PLAYER_LIMIT_MB * 1024 * 1024)) ] ||
    fail "the built folder holds $((added / 1024 / 1024)) MB beside the album's files"
fi

# The built album, started from its own folder as the final question offers.
win_x=192
win_y=144
source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"
(cd "$out" && env -u TESSALY_ALBUM XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb ./Seasons.exe) &
pid=$!
expected_welcome="$(band "$out/DATA/album/welcome.jpg")"
shared_x=$(band_x $((win_x + 408)) $((win_y + 40)) 216 162)
shared_y=$(band_y $((win_x + 408)) $((win_y + 40)) 216 162)
for _ in $(seq 1 60); do
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the built album ended before its main window showed"
  close_to "$(pixel $shared_x $shared_y)" "$expected_welcome" && break
done
close_to "$(pixel $shared_x $shared_y)" "$expected_welcome" || fail "the built album's main window did not show its shared picture"

xdotool mousemove $((win_x + 612 + 11)) $((win_y + 5 + 10)) click 1
for _ in $(seq 1 40); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.25
done
kill -0 "$pid" 2>/dev/null && fail "the built album did not end after its close button"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the built album ended with status $status"
[ "$(checksums "$album")" = "$before" ] || fail "the source album changed"
echo "build e2e: 1 passed, 0 failed"
