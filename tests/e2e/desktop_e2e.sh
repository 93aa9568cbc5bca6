#!/usr/bin/env bash
# The sample album on a person's desktop, checked from outside the program:
# first on the bare X server, then under a window manager (openbox), as most
# people run it.
#  - Without a window manager: a load error's message box (a JPEG named as a
#    button's bitmap, in design mode) stays above the start's windows, and
#    the start goes on once it is answered; in design mode the designer
#    bar and the palette stay above the main window the start shows after
#    them, and a settings dialog opens above it with its caption bar drawn.
#  - Under openbox:
#    - play: the main window has no frame of the desktop's and stands centred,
#      as the album says; the album's caption bar is its top row;
#    - places: an album's own place ([form3] alnone) is kept, and a main
#      window the album does not place stands where it stood without a window
#      manager, not where the window manager would put it; an end window the
#      album places off every screen shows on the screen when the album ends;
#    - design, the pointer away from the window while it starts: the main
#      titles keep their white font; the designer bar is above the main window;
#      a settings dialog has no frame of the desktop's, its own caption bar,
#      and stands above the main window;
#    - a title painted at the start and the page title painted after a page
#      command, with the same font: the same ink;
#    - the viewer with its control bar and music bar: both stay above the
#      full-screen viewer, also after a click on the viewer.
#  - Under both:
#    - a start window that only waits (an album with [form1] visible 0, as a
#      new album and the players built from one) never shows: until the main
#      window comes, the screen shows the root window's colour beside the
#      main window's place, and the start window is never viewable; the main
#      window then has the focus, and Alt+F4 with the pointer away ends it;
#    - the focus comes back, read from the X server, to the window that opened
#      a dialog: to the link editor after its 打开 is cancelled and after the
#      message that refuses a file outside the album; to the main window
#      after the link editor and the window settings dialog close; to the
#      main window of the designer that 新建 starts again. Alt+F4 with the
#      pointer away reaches it.
#  - Under both: a settings dialog the program opens is the active window; a
#    click on the main window beside it (disabled meanwhile) draws no outline,
#    writes nothing and leaves the focus with the dialog; Alt+F4 then closes
#    the dialog once and the designer comes back; a click on the design
#    backdrop leaves it below the album's windows and unfocused; Alt+F4 on the
#    design main window ends the designer, on the played album's main window
#    the program, and under openbox on the viewer too; under openbox the
#    palette waits at the left edge (x -103) as without a window manager.
#   desktop_e2e.sh <tessaly executable> <sample album folder>
# Run it under xvfb-run with a 1024x768 screen; needs openbox, xdotool,
# x11-utils (xprop, xwininfo), imagemagick and iconv.
set -euo pipefail
exe="$1"
sample="$2"
work="$(mktemp -d)"
pid=""
wm=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$wm" ] && kill "$wm" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"

fail() {
  echo "FAIL: $*"
  import -window root "$work/fail.png" 2>/dev/null && cp "$work/fail.png" "${E2E_SHOT_DIR:-/tmp}/tessaly-desktop-e2e-fail.png" 2>/dev/null
  exit 1
}
# Polls a condition (a command, run anew each time) for up to 30 s.
wait_for() {
  for _ in $(seq 1 120); do
    "$@" && return 0
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for: $*"
    sleep 0.25
  done
  return 1
}

# ---- albums and runs

copy_album() {  # copy_album <name>: a copy of the sample album, in $album
  album="$work/$1"
  rm -rf "$album"
  cp -r "$sample" "$album"
}
gbk() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t GBK; }  # lines of a project file
design_mode() { sed -i 's/^keep=true\r$/keep=false\r/' "$album/sys.dat"; }
replace_section() {  # replace_section <section> <key=value>...: the section with these keys only
  sed -i "s/^\\[$1\\]\\r\$/[$1old]\\r/" "$album/sys.dat"
  { gbk "[$1]"; gbk "${@:2}"; } >> "$album/sys.dat"
}
runs=0
run() {  # run [arguments]: the program on $album, with a settings folder of its own ($config)
  stop
  runs=$((runs + 1))
  config="$work/config$runs"
  mkdir -p "$config/tessaly"
  [ -z "${prefs:-}" ] || printf '%s' "$prefs" > "$config/tessaly/user_prefs.ini"
  XDG_CONFIG_HOME="$config" TESSALY_ALBUM="$album" QT_QPA_PLATFORM=xcb "$exe" "$@" >/dev/null 2>&1 &
  pid=$!
}
stop() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  pid=""
}

# ---- the program's windows, from outside

# Visible windows of the program, one per line, tab-separated: id, x, y,
# width, height, title, and "dialog" for a dialog. Under a window manager these
# are the client windows inside its frames, at their place on the screen. Two
# tool runs a window, the rest in the shell: the checks poll this often.
windows() {
  local id info props x y w h title type
  for id in $(xdotool search --onlyvisible --class '^tessaly$' 2>/dev/null); do
    info="$(xwininfo -id "$id" 2>/dev/null)" || continue
    [[ $info == *'Map State: IsViewable'* ]] || continue
    props="$(xprop -id "$id" WM_CLASS _NET_WM_WINDOW_TYPE _NET_WM_NAME 2>/dev/null)" || continue
    [[ $props == *'"tessaly"'* ]] || continue
    [[ $info =~ upper-left\ X:\ *(-?[0-9]+) ]] && x="${BASH_REMATCH[1]}"
    [[ $info =~ upper-left\ Y:\ *(-?[0-9]+) ]] && y="${BASH_REMATCH[1]}"
    [[ $info =~ Width:\ *([0-9]+) ]] && w="${BASH_REMATCH[1]}"
    [[ $info =~ Height:\ *([0-9]+) ]] && h="${BASH_REMATCH[1]}"
    title=""
    [[ $props =~ _NET_WM_NAME\(UTF8_STRING\)\ =\ \"(.*)\"$ ]] && title="${BASH_REMATCH[1]}"
    type=""
    [[ $props == *_NET_WM_WINDOW_TYPE_DIALOG* ]] && type=dialog
    printf '%d\t%s\t%s\t%s\t%s\t%s\t%s\n' "$id" "$x" "$y" "$w" "$h" "$title" "$type"
  done
}
titled() { windows | awk -F'\t' -v t="$1" '$6 == t { print $1; exit }'; }
sized() { windows | awk -F'\t' -v w="$1" -v h="$2" '$4 == w && $5 == h { print $1; exit }'; }
geometry() { windows | awk -F'\t' -v id="$1" '$1 == id { print $2, $3, $4, $5 }'; }
place() { windows | awk -F'\t' -v id="$1" '$1 == id { print $2 "," $3 }'; }
main_window() { sized 640 480; }
dialog() { windows | awk -F'\t' '$7 == "dialog" { print $1; exit }'; }  # the program's visible dialog (a message box)
extents() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p'; }
# Stacking, bottom first, as decimal ids: the window manager's list of
# clients, or without one the root's children (xwininfo lists them top first).
stacking_wm() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g' | xargs -n1 printf '%d\n'; }
stacking_bare() { xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tac | xargs -n1 printf '%d\n'; }
above() {  # above <stacking function> <upper id> <lower id>
  local order up low
  order="$($1)"
  up="$(grep -n -x "$2" <<<"$order" | cut -d: -f1)"
  low="$(grep -n -x "$3" <<<"$order" | cut -d: -f1)"
  [ -n "$up" ] && [ -n "$low" ] && [ "$up" -gt "$low" ]
}
designer_title='Quillmere软件---TessalyXP  V3.02'
# The designer's "窗体设置" > "主窗体": the window settings dialog (tried again
# until it shows: a click may come before the menu is up).
open_window_settings() {
  local dx dy
  read -r dx dy _ <<<"$(geometry "$(titled "$designer_title")")"
  xdotool mousemove $((dx + 195)) $((dy + 9)) click 1
  sleep 0.3
  xdotool mousemove $((dx + 212)) $((dy + 77)) click 1
  sleep 0.3
  shows_titled 窗体设置
}
caption_bar_drawn() {  # caption_bar_drawn <id>: the window's top row is its caption bar's blue
  local x y w
  read -r x y w _ <<<"$(geometry "$1")"
  close_to "$(pixel $((x + w / 2)) $((y + 3)))" "0,82,222"
}
# Conditions for wait_for.
shows_dialog() { [ -n "$(dialog)" ]; }
shows_titled() { [ -n "$(titled "$1")" ]; }
shows_main() { [ -n "$(main_window)" ]; }
main_at() { [ "$(place "$(main_window)")" = "$1" ]; }
unframed() { [ "$(extents "$1")" = "0, 0, 0, 0" ]; }
# Screen pixels in a rectangle close to a colour.
count_near() {  # count_near x y w h r g b
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -fuzz 12% -fill black +opaque "rgb($5,$6,$7)" \
    -fill white -opaque "rgb($5,$6,$7)" -colorspace gray -format '%[fx:int(mean*w*h+0.5)]' info:
}
ink() {  # ink x y w h: the size and the pixels' checksum of what differs from the area's corner colour
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -fuzz 20% -trim +repage -format '%wx%h %#' info: 2>/dev/null
}

# ---- closing from the desktop, and the main window while a dialog has it

alt_f4() { xdotool key alt+F4; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
ended() { ! kill -0 "$pid" 2>/dev/null; }
end_by_alt_f4() {  # end_by_alt_f4 <what>: Alt+F4 ends the program
  alt_f4
  for _ in $(seq 1 120); do
    if ended; then
      wait "$pid" 2>/dev/null || true
      pid=""
      return 0
    fi
    sleep 0.25
  done
  fail "Alt+F4 on $1 did not end the program (focus: $(xdotool getwindowfocus 2>/dev/null))"
}
project_sum() { md5sum < "$album/sys.dat"; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
corner() {  # corner <id>: "x y" of a window on the screen (one look, not the whole list)
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}
hidden() { ! viewable "$1"; }
# The window settings dialog a design run opened over the main window, the
# designer hidden meanwhile:
#  - the dialog is the active window;
#  - a click on the main window's background beside it changes nothing (the
#    dialog disables the main window): no outline (its left edge below the
#    buttons stays as it was), no write;
#  - the click gives the focus back to the dialog (a window manager's click
#    focus, or Qt's own without one, had moved it to the disabled main
#    window); Alt+F4 then closes the dialog, and only it; the designer comes
#    back.
# dialog_has_the_main_window <dialog> <main window> <designer> <where>
dialog_has_the_main_window() {
  local settings="$1" main="$2" designer="$3" where="$4" mx my sum edge
  wait_for focused "$settings" || fail "the window settings dialog is not the active window ($where)"
  read -r mx my <<<"$(corner "$main")"
  sum="$(project_sum)"
  edge="$(ink "$mx" $((my + 400)) 6 70)"
  xdotool mousemove $((mx + 600)) $((my + 455)) click 1
  sleep 0.5
  wait_for focused "$settings" ||
    fail "after a click on the disabled main window the focus is on $(xdotool getwindowfocus), not on the dialog ($where)"
  [ "$(project_sum)" = "$sum" ] || fail "a click on the disabled main window wrote the project file ($where)"
  [ "$(ink "$mx" $((my + 400)) 6 70)" = "$edge" ] || fail "a click on the disabled main window drew its outline ($where)"

  alt_f4
  wait_for hidden "$settings" || fail "Alt+F4 did not close the window settings dialog ($where)"
  wait_for viewable "$designer" || fail "the designer did not come back after Alt+F4 ($where)"
  sleep 0.5
  viewable "$main" || fail "Alt+F4 on the window settings dialog closed the main window too ($where)"
}
# A click on the design backdrop beside the album (the screen's lower right
# corner) leaves the album's windows above it and the focus off it.
# backdrop_stays_behind <stacking function> <where>
backdrop_stays_behind() {
  local stacking="$1" where="$2" backdrop main
  backdrop="$(titled 装饰窗体)"
  main="$(main_window)"
  [ -n "$backdrop" ] || fail "the design backdrop does not show ($where)"
  xdotool mousemove 1010 750 click 1
  sleep 0.5
  above "$stacking" "$main" "$backdrop" || fail "a click on the backdrop put it above the main window ($where)"
  above "$stacking" "$(titled "$designer_title")" "$backdrop" || fail "a click on the backdrop put it above the designer ($where)"
  focused "$backdrop" && fail "a click on the backdrop focused it ($where)"
  return 0
}
# Alt+F4 on the design main window, focused by a click on its background, is
# the designer's exit: the program ends.
design_main_window_ends() {  # design_main_window_ends <where>
  local mx my
  read -r mx my <<<"$(corner "$(main_window)")"
  xdotool mousemove $((mx + 600)) $((my + 455)) click 1
  sleep 0.5
  end_by_alt_f4 "the design main window $1"
}

# ---- nothing shows that was not asked for

# The root window painted in a colour of its own: a window of the start's
# black shows on it.
root_colour=51,102,153
paint_root() {
  convert -size 1024x768 "xc:rgb($root_colour)" "$work/root.png"
  display -window root "$work/root.png" 2>/dev/null || true  # says 1 once it has painted
  [ "$(pixel 5 5)" = "$root_colour" ] || fail "the root window was not painted: $(pixel 5 5)"
}
# One colour on the screen beside the main window's place (192,144 640x480):
# the root's (a shot of the screen is taken, and kept for a failure).
only_root_beside_main() {
  import -window root "$work/start.png"
  [ "$(convert "$work/start.png" -fill "rgb($root_colour)" -draw 'rectangle 192,144 831,623' \
        -unique-colors -format '%w' info:)" = 1 ]
}
# The start of an album with no start window ([form1] visible 0): from the
# program's start until its main window shows, the screen is read again and
# again; then the main window has the focus and Alt+F4 with the pointer away
# ends the program. The start waits 5 s: a look (a shot of the screen and its
# colours) takes about a second on a busy machine, and the test needs a few.
# nothing_shows_while_the_start_waits <where>
nothing_shows_while_the_start_waits() {
  local where="$1" looks=0 shown start
  copy_album waiting
  replace_section form1 "visible=0" "timer1=5000"
  xdotool mousemove 1010 750
  run
  while :; do
    shown="$(main_window)"  # before the look: a main window that comes during it stands where no look reads
    only_root_beside_main || {
      cp "$work/start.png" "${E2E_SHOT_DIR:-/tmp}/tessaly-desktop-e2e-fail.png" 2>/dev/null
      fail "something shows during the start beside the main window's place ($where, look $looks)"
    }
    [ -n "$shown" ] && break
    start="$(xdotool search --name '^启动窗体$' 2>/dev/null | head -n 1 || true)"
    [ -n "$start" ] && viewable "$start" && fail "the waiting start window is viewable at $(corner "$start") ($where)"
    looks=$((looks + 1))
    [ "$looks" -lt 400 ] || fail "the main window did not show ($where)"
    kill -0 "$pid" 2>/dev/null || fail "the program ended during the start ($where)"
  done
  [ "$looks" -ge 3 ] || fail "the start was looked at only $looks times ($where)"
  wait_for focused "$(main_window)" ||
    fail "the main window is not focused after the start but $(xdotool getwindowfocus) ($where)"
  end_by_alt_f4 "the main window after the start, the pointer away ($where)"
}

# ---- the focus after a dialog

# A message box carries the album's name (its folder's), or the program's
# where a window of the program shows the album's.
message_box() {
  windows | awk -F'\t' -v album="$(basename "$album")" \
    '$7 == "dialog" && ($6 == album || $6 == "tessaly") { print $1; exit }'
}
shows_message_box() { [ -n "$(message_box)" ]; }
focus_is() {  # focus_is <id> <what>: the X focus comes to the window (read from the X server)
  wait_for focused "$1" || fail "the focus is on $(xdotool getwindowfocus 2>/dev/null), not on $2"
}
# The link editor of the main button 春天 (its context menu's 连接设置):
# the focus comes back to it after its 打开 is cancelled and after the
# message that refuses a file outside the album; Alt+F4 with the pointer away
# closes it; the focus then comes back to the main window.
# link_editor_gets_the_focus_back <where>
link_editor_gets_the_focus_back() {
  local where="$1" main mx my editor ex ey
  main="$(main_window)"
  read -r mx my <<<"$(corner "$main")"
  xdotool mousemove $((mx + 66)) $((my + 57)) click 3
  sleep 0.5
  xdotool mousemove $((mx + 118)) $((my + 92)) click 1
  wait_for shows_titled Sbutton1 || fail "the link editor did not open ($where)"
  editor="$(titled Sbutton1)"
  focus_is "$editor" "the link editor that opened ($where)"
  read -r ex ey <<<"$(corner "$editor")"
  # 打开 of the fifth link: a file outside the album, refused.
  xdotool mousemove $((ex + 253)) $((ey + 137)) click 1
  wait_for shows_titled 打开 || fail "the link editor's 打开 showed no file dialog ($where)"
  focus_is "$(titled 打开)" "the file dialog ($where)"
  xdotool type --delay 20 /etc/hostname
  xdotool key Return
  wait_for shows_message_box || fail "no message refused the file outside the album ($where)"
  focus_is "$(message_box)" "the message box ($where)"
  xdotool mousemove 1010 750 key Return
  wait_for hidden_message_box || fail "确定 did not close the message box ($where)"
  focus_is "$editor" "the link editor after the message box's 确定 ($where)"
  # 打开 again, cancelled.
  xdotool mousemove $((ex + 253)) $((ey + 137)) click 1
  wait_for shows_titled 打开 || fail "the link editor's 打开 showed no file dialog again ($where)"
  xdotool mousemove 1010 750 key Escape
  focus_is "$editor" "the link editor after its 打开 was cancelled ($where)"
  alt_f4
  wait_for hidden "$editor" || fail "Alt+F4 with the pointer away did not close the link editor ($where)"
  focus_is "$main" "the main window after the link editor closed ($where)"
}
hidden_message_box() { [ -z "$(message_box)" ]; }
# 文件 > 新建 > 确定, and "否" to saving the interface: the designer starts
# again in a new copy of the program ($pid), whose main window has the focus.
# new_album_restarts <where>
new_album_restarts() {
  local where="$1" designer dx dy form fx fy old copy
  designer="$(titled "$designer_title")"
  read -r dx dy <<<"$(corner "$designer")"
  xdotool mousemove $((dx + 22)) $((dy + 9)) click 1
  sleep 0.3
  xdotool mousemove $((dx + 46)) $((dy + 33)) click 1
  wait_for shows_titled 新建 || fail "新建 did not open its dialog ($where)"
  form="$(titled 新建)"
  read -r fx fy <<<"$(corner "$form")"
  xdotool mousemove $((fx + 112)) $((fy + 286)) click 1
  wait_for shows_titled 信息 || fail "新建 did not ask about saving the interface ($where)"
  xdotool mousemove 1010 750 key n
  old="$pid"
  wait_end "$old" 120 || fail "the designer did not end for 新建 ($where)"
  wait "$old" 2>/dev/null || true
  pid=""
  for _ in $(seq 1 120); do
    copy="$(album_copies "$(readlink -f "$exe")" "$album" | head -n 1)"
    [ -n "$copy" ] && break
    sleep 0.25
  done
  [ -n "$copy" ] || fail "新建 started no new designer ($where)"
  pid="$copy"
  wait_for shows_titled "$designer_title" || fail "the designer did not start again after 新建 ($where)"
  wait_for shows_main || fail "the main window did not show after 新建 ($where)"
  focus_is "$(main_window)" "the main window of the designer started again ($where)"
}

# ================= without a window manager

paint_root
nothing_shows_while_the_start_waits "without a window manager"

# A load error while the design start runs: the box must stay above the
# decoration window and the designer's windows the start shows after it.
copy_album bad
design_mode
cp "$album/DATA/album/main1.jpg" "$album/DATA/album/bad.bmp"
sed -i 's/^\[sbutton1\]\r$/[sbutton1]\r\npicture=\\DATA\\album\\bad.bmp\r/' "$album/sys.dat"
run
wait_for shows_dialog || fail "no message box for the JPEG named as a bitmap"
box="$(dialog)"
sleep 0.5
for w in $(windows | cut -f1); do
  [ "$w" = "$box" ] || above stacking_bare "$box" "$w" || fail "the message box is below window $w ($(windows | grep "^$w"))"
done
read -r bx by bw bh <<<"$(geometry "$box")"
[ "$(pixel $((bx + bw / 2)) $((by + bh / 2)))" != "0,0,0" ] || fail "the message box does not show on the screen"
# The start goes on once the box is answered.
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) key Return
wait_for shows_titled 装饰窗体 || fail "the decoration window did not show after the message box"
wait_for shows_titled "$designer_title" || fail "the designer did not show after the message box"
stop

# A main window the album does not place ([form3] without align): its place
# without a window manager, for the check under one.
copy_album unplaced
replace_section form3 "visible=1" "top=40" "left=50" "color=5258280"
run
wait_for shows_main || fail "the main window of the unplaced album did not show"
unplaced_bare="$(place "$(main_window)")"
# Alt+F4 over it.
IFS=, read -r mx my <<<"$unplaced_bare"
xdotool mousemove $((mx + 300)) $((my + 300))
end_by_alt_f4 "the played album's main window without a window manager"

# Design: the designer bar and the palette stay on top of the main window the
# start shows after them; a settings dialog opens above it, its caption drawn.
copy_album design_bare
design_mode
run
wait_for shows_titled "$designer_title" || fail "the designer did not show without a window manager"
wait_for shows_main || fail "the main window did not show in design mode without a window manager"
tools_on_top() {
  above stacking_bare "$(titled "$designer_title")" "$(main_window)" &&
    above stacking_bare "$(titled 控件窗体)" "$(main_window)"
}
wait_for tools_on_top || fail "the designer bar or the palette is below the main window: $(stacking_bare | tr '\n' ' ')"
designer="$(titled "$designer_title")"
wait_for open_window_settings || fail "the window settings dialog did not open"
settings="$(titled 窗体设置)"
above stacking_bare "$settings" "$(main_window)" || fail "the window settings dialog is below the main window"
wait_for caption_bar_drawn "$settings" || fail "the window settings dialog shows no caption bar"
dialog_has_the_main_window "$settings" "$(main_window)" "$designer" "without a window manager"
focus_is "$(main_window)" "the main window after the window settings dialog closed (without a window manager)"
backdrop_stays_behind stacking_bare "without a window manager"
link_editor_gets_the_focus_back "without a window manager"
new_album_restarts "without a window manager"
design_main_window_ends "without a window manager"

# ================= under openbox
# openbox says why it ends in its log; on a loaded machine it is started again
# if it ended before it took the screen.
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wm_up_or_ended() { wm_runs || ! kill -0 "$wm" 2>/dev/null; }
for attempt in 1 2 3; do
  HOME="$work" openbox --sm-disable >>"$work/openbox.log" 2>&1 &
  wm=$!
  wait_for wm_up_or_ended && wm_runs && break
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  [ "$attempt" -lt 3 ] || fail "openbox did not start: $(tail -n 20 "$work/openbox.log" | tr '\n' ' ')"
done

nothing_shows_while_the_start_waits "under openbox"

# Play: no frame, the album's place (centred), the album's caption bar on top.
copy_album play
run
wait_for shows_main || fail "the main window did not show under openbox"
main="$(main_window)"
wait_for unframed "$main" || fail "the main window has a frame: $(extents "$main")"
[ "$(place "$main")" = "192,144" ] || fail "the main window stands at $(place "$main"), not centred at 192,144"
caption="$(convert "$sample/DATA/album/caption.bmp" -format '%[fx:int(255*p{300,15}.r)],%[fx:int(255*p{300,15}.g)],%[fx:int(255*p{300,15}.b)]' info:)"
caption_shows() { close_to "$(pixel $((192 + 300)) $((144 + 15)))" "$caption"; }
wait_for caption_shows || fail "the album's caption bar is not the window's top row: $(pixel 492 159), expected $caption"
wait_for focused "$main" || fail "the main window is not focused under openbox"
end_by_alt_f4 "the played album's main window under openbox"

# Places: the album's own, and the program's where the album gives none.
copy_album alnone
replace_section form3 "visible=1" "align=alnone" "top=40" "left=50" "height=480" "width=640" "color=5258280"
run
wait_for shows_main || fail "the main window of the placed album did not show"
wait_for main_at 50,40 || fail "the placed main window stands at $(place "$(main_window)"), not at 50,40"
stop
album="$work/unplaced"
run
wait_for shows_main || fail "the main window of the unplaced album did not show under openbox"
sleep 0.5
main_at "$unplaced_bare" ||
  fail "the unplaced main window stands at $(place "$(main_window)") under openbox, at $unplaced_bare without one"
stop
# An end window the album places off every screen (an album made on a larger
# one): when the album ends it shows on the screen, in its colour.
copy_album ending
replace_section form5 "visible=1" "timer1=6000" "align=alnone" "top=3000" "left=5000" "height=300" "width=400" "color=255"
run
wait_for shows_main || fail "the main window of the album with an end window did not show"
read -r mx my <<<"$(corner "$(main_window)")"
wait_for focused "$(main_window)" || fail "the main window of the album with an end window is not focused"
xdotool mousemove $((mx + 300)) $((my + 300))
alt_f4
wait_for shows_titled 结束窗体 || fail "the end window placed off every screen did not show under openbox"
read -r ex ey ew eh <<<"$(geometry "$(titled 结束窗体)")"
[ "$ex" -lt 1024 ] && [ "$ey" -lt 768 ] && [ $((ex + ew)) -gt 0 ] && [ $((ey + eh)) -gt 0 ] ||
  fail "the end window stands at $ex,$ey (${ew}x$eh), off the screen"
end_shows() { close_to "$(pixel $((ex + ew / 2)) $((ey + eh / 2)))" "255,0,0"; }
wait_for end_shows || fail "the end window's red does not show on the screen: $(pixel $((ex + ew / 2)) $((ey + eh / 2)))"
stop

# Design, the pointer away from where the main window will be while it starts.
copy_album design
design_mode
xdotool mousemove 1000 740
run
wait_for shows_titled "$designer_title" || fail "the designer did not show"
wait_for shows_main || fail "the main window did not show in design mode"
main="$(main_window)"
unframed "$main" || fail "the design main window has a frame: $(extents "$main")"
read -r mx my _ <<<"$(geometry "$main")"
sleep 1  # the hover checks run every 10 ms meanwhile
# "风景小记" at (20, 350) of the window, in [slabel1]'s white (font.color 16777215).
white="$(count_near $((mx + 18)) $((my + 348)) 100 24 255 255 255)"
[ "$white" -ge 20 ] || fail "the title 风景小记 is not drawn in its white font ($white white pixels)"
designer="$(titled "$designer_title")"
above stacking_wm "$designer" "$main" || fail "the designer bar is below the main window"
# The palette waits at the left edge as without a window manager, one column
# on the screen.
palette_waits() { [[ "$(place "$(titled 控件窗体)")" == -103,* ]]; }
wait_for palette_waits || fail "the palette waits at $(place "$(titled 控件窗体)"), not at x -103"
wait_for open_window_settings || fail "the window settings dialog did not open under openbox"
settings="$(titled 窗体设置)"
wait_for unframed "$settings" || fail "the window settings dialog has a frame: $(extents "$settings")"
above stacking_wm "$settings" "$main" || fail "the window settings dialog is below the main window"
wait_for caption_bar_drawn "$settings" || fail "the window settings dialog shows no caption bar under openbox"
dialog_has_the_main_window "$settings" "$main" "$designer" "under openbox"
focus_is "$main" "the main window after the window settings dialog closed (under openbox)"
backdrop_stays_behind stacking_wm "under openbox"
link_editor_gets_the_focus_back "under openbox"
new_album_restarts "under openbox"
design_main_window_ends "under openbox"

# The same font for a title painted at the start ([slabel3]) and the page
# title painted after "下页": the same ink.
copy_album pages
font=("font.charset=134" "font.color=16777215" "font.name=宋体" "font.size=9" "font.style.fsbold=0")
replace_section slabel3 "visible=true" "caption=第2页" "top=430" "left=20" "autosize=1" "transparent=1" "${font[@]}"
replace_section pageforlabel "visible=true" "top=430" "left=140" "autosize=1" "transparent=1" "${font[@]}"
xdotool mousemove 1000 740
run
wait_for shows_main || fail "the main window of the page album did not show"
read -r mx my _ <<<"$(geometry "$(main_window)")"
page_ink() { ink $((mx + 135)) $((my + 426)) 60 22; }
first_page() { [[ "$(page_ink)" != 1x1* ]]; }
wait_for first_page || fail "the page title does not show"
sleep 1
before="$(page_ink)"
xdotool mousemove $((mx + 236 + 24)) $((my + 330 + 12)) click 1 mousemove 1000 740
page_turned() { [ "$(page_ink)" != "$before" ]; }
wait_for page_turned || fail "the page title did not change after 下页"
title="$(ink $((mx + 15)) $((my + 426)) 60 22)"
page="$(page_ink)"
[ "$title" = "$page" ] || fail "第2页 has ink ${title% *} painted at the start and ${page% *} after the page command"
stop

# The viewer with its control bar and, with the viewer's music on, its music bar.
copy_album viewer
prefs=$'[Control Panel\\Desktop\\Change]\nsong2=dword:1\nsong=sz:none\n'
run "$album/DATA/album/change1.jpg"
prefs=""
wait_for shows_titled 图像浏览器 || fail "the viewer did not show"
wait_for shows_titled 控制栏 || fail "the control bar did not show"
wait_for shows_titled 音乐控制条 || fail "the music bar did not show"
viewer="$(titled 图像浏览器)"
bars_above() { above stacking_wm "$(titled 控制栏)" "$viewer" && above stacking_wm "$(titled 音乐控制条)" "$viewer"; }
wait_for bars_above || fail "the viewer's bars are below the viewer: $(stacking_wm | tr '\n' ' ')"
read -r cx cy cw ch <<<"$(geometry "$(titled 控制栏)")"
[ "$(pixel $((cx + cw / 2)) $((cy + ch / 2)))" != "0,0,0" ] || fail "the control bar does not show on the screen"
xdotool mousemove 500 300 click 1
sleep 0.5
wait_for bars_above || fail "after a click on the viewer its bars are below it"
end_by_alt_f4 "the viewer under openbox"
echo "desktop end-to-end checks passed"
