#!/usr/bin/env bash
# The album step of scripts/run.sh (scripts/prepare-album.sh), run again and
# again on one album folder as a person runs the README's command day after
# day: the person's album is never deleted nor overwritten; --fresh moves it
# aside under a name with the date and time and says where; --design switches
# an album to design mode and says so.
#   album_step_test.sh <prepare-album.sh>
set -euo pipefail
step="$(readlink -f "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
checksums() { (cd "$1" && find . -print0 | sort -z | xargs -0 -I{} sh -c 'if [ -f "$1" ]; then md5sum "$1"; else echo "$1"; fi' _ {}); }
gbk() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t GBK; }  # lines of a project file

# A small sample album: a GBK project file with CRLF line ends, in play mode,
# with a "keep" key in another section too, and a picture.
sample="$work/sample"
mkdir -p "$sample/data/pic"
gbk "[sys]" "title=我的相册" "Keep = true" "[sbutton1]" "keep=true" "caption=欢迎" > "$sample/sys.dat"
printf 'picture' > "$sample/data/pic/welcome.jpg"
album="$work/build/album"
log="$work/log"

run() {  # run [options]: the album step, its words in $log
  bash "$step" "$@" "$sample" "$album" > "$log" 2>&1 || { cat "$log" >&2; fail "the album step failed: $*"; }
}
said() { grep -qF -- "$1" "$log" || { cat "$log" >&2; fail "the step did not say: $1"; }; }

# ---- the first run copies the sample; the next ones go on with the album

run
[ "$(checksums "$album")" = "$(checksums "$sample")" ] || fail "the first run's album is not the sample"
said "a fresh copy of the sample album in $album"
[ -z "$(find "$work/build" -mindepth 1 -maxdepth 1 -name '.*')" ] || fail "the copy left a temporary folder"

# The person designs: a photo copied in, a link file, the project changed.
printf 'my photo' > "$album/data/pic/mine.jpg"
printf '[button]\r\nline=1\r\n' > "$album/data/sbutton1.ini"
gbk "[spicture1]" "picture=\\data\\pic\\mine.jpg" >> "$album/sys.dat"
rm "$album/data/pic/welcome.jpg"
designed="$(checksums "$album")"
for day in 2 3; do
  run
  [ "$(checksums "$album")" = "$designed" ] || fail "run $day changed the person's album"
  said "going on with the album in $album"
done

# ---- --design on the person's album: [sys] keep only, said; once

run --design
said "switched to design mode"
gbk "[sys]" "title=我的相册" "keep=false" "[sbutton1]" "keep=true" "caption=欢迎" "[spicture1]" "picture=\\data\\pic\\mine.jpg" |
  cmp -s - "$album/sys.dat" || fail "--design changed more than [sys] keep: $(od -c "$album/sys.dat" | head)"
[ "$(cat "$album/data/pic/mine.jpg")" = "my photo" ] || fail "--design lost the person's photo"
designed="$(checksums "$album")"
run --design
[ "$(checksums "$album")" = "$designed" ] || fail "--design on a design-mode album changed it"
grep -q "switched" "$log" && fail "--design said it switched an album already in design mode"

# ---- --fresh moves the album aside, with the date and time, and says where

run --fresh
aside="$(find "$work/build" -mindepth 1 -maxdepth 1 -name 'album-*')"
[ "$(echo "$aside" | wc -l)" = 1 ] && [ -n "$aside" ] || fail "not one album moved aside: $aside"
[[ "$(basename "$aside")" =~ ^album-[0-9]{8}-[0-9]{6}$ ]] || fail "the album moved aside has no date and time: $aside"
said "the album that was in $album is kept in $aside"
[ "$(checksums "$aside")" = "$designed" ] || fail "the album moved aside is not the person's album whole"
[ "$(checksums "$album")" = "$(checksums "$sample")" ] || fail "--fresh did not start over from the sample"

# --fresh --design: a new copy in design mode.
rm -rf "$aside"
run --fresh --design
said "in design mode"
grep -q $'^keep=false\r$' "$album/sys.dat" || fail "--design did not reach the fresh copy"
rm -rf "$work/build"/album-*

# ---- --fresh again and again within the same second: each album kept

fake="$work/bin"
mkdir -p "$fake"
printf '#!/bin/sh\necho 20250314-092653\n' > "$fake/date"
chmod +x "$fake/date"
for n in 1 2 3; do
  printf 'album %s' "$n" > "$album/mark"
  PATH="$fake:$PATH" run --fresh
done
for kept in "album-20250314-092653:album 1" "album-20250314-092653-2:album 2" "album-20250314-092653-3:album 3"; do
  folder="$work/build/${kept%%:*}"
  [ "$(cat "$folder/mark" 2>/dev/null)" = "${kept#*:}" ] || fail "$folder does not hold ${kept#*:}"
done
said "kept in $work/build/album-20250314-092653-3"
[ ! -e "$album/mark" ] || fail "the last --fresh did not start over"

# ---- what is in the album's place

# An empty folder holds nothing of anyone's: the copy goes there.
rm -rf "$work/build"
mkdir -p "$album"
run
[ -f "$album/sys.dat" ] || fail "an empty album folder was not filled"
# A file in the album's place is left alone: the step says so and fails.
rm -rf "$work/build"
mkdir -p "$work/build"
printf 'notes' > "$album"
if bash "$step" "$sample" "$album" > "$log" 2>&1; then fail "a file in the album's place passed for an album"; fi
said "is not a folder"
[ "$(cat "$album")" = "notes" ] || fail "the file in the album's place changed"
# No sample to copy: no album, no half copy.
rm -rf "$work/build"
if bash "$step" "$work/none" "$album" > "$log" 2>&1; then fail "a missing sample made an album"; fi
[ ! -e "$album" ] || fail "a missing sample left something in the album's place"
[ -z "$(find "$work/build" -mindepth 1 -name '.*' 2>/dev/null)" ] || fail "a missing sample left a temporary folder"
echo "the album step keeps the person's album"
