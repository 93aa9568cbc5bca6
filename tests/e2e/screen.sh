# Screen helpers of the end-to-end scripts (sourced; they use the caller's $work).
pixel() {  # pixel colour of the screen at x y as "r,g,b"
  import -window root "$work/shot.png"
  convert "$work/shot.png" -format '%[fx:int(255*p{'"$1"','"$2"'}.r)],%[fx:int(255*p{'"$1"','"$2"'}.g)],%[fx:int(255*p{'"$1"','"$2"'}.b)]' info:
}
close_to() {  # close_to "r,g,b" "r,g,b": within 24 per channel
  IFS=, read -r a1 a2 a3 <<<"$1"
  IFS=, read -r b1 b2 b3 <<<"$2"
  for d in $((a1 - b1)) $((a2 - b2)) $((a3 - b3)); do
    [ "${d#-}" -le 24 ] || return 1
  done
}
# The sample album's photos are landscapes with a caption band of one colour per
# photo along their foot; its left end (4% from the left, 95% down) carries no
# text and tells the photos apart on screen.
band() {  # the caption band's colour of a picture file
  convert "$1" -format '%[fx:int(255*p{w*0.04,h*0.95}.r)],%[fx:int(255*p{w*0.04,h*0.95}.g)],%[fx:int(255*p{w*0.04,h*0.95}.b)]' info:
}
band_x() { echo $(($1 + $3 * 4 / 100)); }  # band_x <left> <top> <width> <height>
band_y() { echo $(($2 + $4 * 95 / 100)); }  # band_y <left> <top> <width> <height>
# The running copies of the program on one album, oldest first: a copy the
# program starts itself inherits the album from the environment. Other
# scripts running at the same time (ctest runs them side by side) have copies
# of the same executable on albums of their own.
album_copies() {  # album_copies <executable> <album folder>
  local p
  for p in $(pgrep -f -x "$1" 2>/dev/null | sort -n); do
    tr '\0' '\n' < "/proc/$p/environ" 2>/dev/null | grep -q -x -F "TESSALY_ALBUM=$2" && echo "$p"
  done
  return 0
}

# Waits up to <tries> quarter seconds for process <pid> to end; fails while it runs.
wait_end() {  # wait_end <pid> <tries>
  local i
  for i in $(seq 1 "$2"); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.25
  done
  ! kill -0 "$1" 2>/dev/null
}
