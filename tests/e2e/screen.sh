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
file_pixel() {  # centre colour of a picture file
  convert "$1" -format '%[fx:int(255*p{w/2,h/2}.r)],%[fx:int(255*p{w/2,h/2}.g)],%[fx:int(255*p{w/2,h/2}.b)]' info:
}
