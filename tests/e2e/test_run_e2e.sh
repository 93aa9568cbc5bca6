#!/usr/bin/env bash
# "运行" on a design-mode copy of the sample album in a real X server: the
# designer marks the project as a test run and starts a second copy of the
# program, which plays the album; closing the played album (its close button,
# then in a second round Alt+F4) resets the marks and brings the designer
# back in a third copy.
#   test_run_e2e.sh <tessaly executable> <sample album folder>
# Run it under xvfb-run with a 1024x768 screen.
set -euo pipefail
exe="$(readlink -f "$1")"
sample="$2"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"
cp -r "$sample" "$work/album"
album="$work/album"
sed -i 's/^keep=true/keep=false/I' "$album/sys.dat"
mkdir -p "$work/config/tessaly"
printf '[Control Panel\\Desktop\\Change]\nform6.top=dword:120\nform6.left=dword:300\n' \
  > "$work/config/tessaly/user_prefs.ini"

fail() { echo "FAIL: $*"; import -window root "$work/fail.png" 2>/dev/null && cp "$work/fail.png" "${E2E_SHOT_DIR:-/tmp}/tessaly-testrun-e2e-fail.png" 2>/dev/null; exit 1; }
key() {  # key <section> <name>: the value in the project file
  awk -v s="[$1]" -v k="$2" 'BEGIN{IGNORECASE=1} {sub(/\r$/, "")} /^\[/ {in_s = (tolower($0) == tolower(s))} in_s && index(tolower($0), tolower(k) "=") == 1 {print substr($0, length(k) + 2); exit}' "$album/sys.dat"
}
window() {  # the id of the shown window whose title matches
  { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -n 1
}
copies() { album_copies "$exe" "$album"; }  # the running copies of the program on this script's album
wait_for_window() {  # wait_for_window <title> <what>
  for _ in $(seq 1 120); do
    sleep 0.25
    w="$(window "$1")"
    [ -n "$w" ] && { echo "$w"; return 0; }
  done
  fail "$2 did not show"
}

# test_run <designer copy's pid> <how the played album is closed: button | alt+F4>:
# "运行" in the designer, the album played in a second copy, closed, and the
# designer back in a third copy, whose pid ends up in $designer_pid.
test_run() {
  local first="$1" how="$2" second third designer
  designer="$(wait_for_window 'TessalyXP' 'the designer')"
  sleep 1

  # "运行", the fourth item of the designer's menu bar.
  xwininfo -id "$designer" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}' | {
    read -r dx dy
    xdotool mousemove $((dx + ${RUN_ITEM_X:-143})) $((dy + ${RUN_ITEM_Y:-13})) click 1
  }

  # The designer ends; a second copy plays the album as a test run.
  wait_end "$first" 60 || fail "the designer did not end after 运行"
  wait "$first" 2>/dev/null || true
  [ "$(key sys tryrun)" = "true" ] || [ "$(key sys newtryrun)" = "true" ] || fail "the project is not marked as a test run"
  [ "$(key form6 left)" = "300" ] || fail "[form6] left is $(key form6 left), expected 300"
  second="$(copies | head -n 1)"
  [ -n "$second" ] || fail "no second copy started"
  pids+=("$second")
  for _ in $(seq 1 80); do
    sleep 0.25
    [ "$(key sys newtryrun)" = "true" ] && break
  done
  [ "$(key sys keep)" = "true" ] || fail "the second copy does not play the album"
  [ "$(key sys newtryrun)" = "true" ] || fail "the second copy did not begin the test run"
  sleep 2

  # The main window stands centred, 640x480 at 192,144. Its close button, or
  # Alt+F4 over it (without a window manager the keys go to the window under
  # the pointer).
  if [ "$how" = button ]; then
    xdotool mousemove $((192 + 612 + 11)) $((144 + 5 + 10))
    sleep 0.5
    xdotool click 1
  else
    xdotool mousemove $((192 + 300)) $((144 + 300))
    sleep 0.5
    xdotool key alt+F4
  fi
  wait_end "$second" 60 || fail "the played album did not end after its close ($how)"

  # The marks are reset and the designer is back in a third copy.
  for k in keep tryrun newtryrun; do
    [ "$(key sys $k)" = "false" ] || fail "[sys] $k is $(key sys $k) after the test run ($how)"
  done
  third=""
  for _ in $(seq 1 40); do
    sleep 0.25
    third="$(copies | grep -v -x "$second" | head -n 1 || true)"
    [ -n "$third" ] && break
  done
  [ -n "$third" ] || fail "the designer did not start again ($how)"
  pids+=("$third")
  wait_for_window 'TessalyXP' "the designer after the test run ($how)" > /dev/null
  designer_pid="$third"
}

XDG_CONFIG_HOME="$work/config" TESSALY_ALBUM="$album" QT_QPA_PLATFORM=xcb "$exe" &
pids+=("$!")
test_run "$!" button
# A new album has no close control: Alt+F4 ends its test run all the same.
test_run "$designer_pid" alt+F4
echo "test run e2e: 2 passed, 0 failed"
