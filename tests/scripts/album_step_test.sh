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
# What a folder holds: every name in it, each file's with its checksum. Few
# processes: on a loaded machine each one costs more than the step's work.
checksums() { (cd "$1" && find . \( -xtype f -exec md5sum {} + \) -o -print | LC_ALL=C sort); }
gbk() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t GBK; }  # lines of a project file
# Files the step made on the way and left (its lock file beside the album stays).
leftovers() { find "$1" -mindepth 1 -name '.*' ! -name .album.lock 2>/dev/null; }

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
said() {
  local words=""
  IFS= read -r -d '' words < "$log" || true
  [[ "$words" == *"$1"* ]] || { cat "$log" >&2; fail "the step did not say: $1"; }
}

# ---- the first run copies the sample; the next ones go on with the album

run
[ "$(checksums "$album")" = "$(checksums "$sample")" ] || fail "the first run's album is not the sample"
said "a fresh copy of the sample album in $album"
[ -z "$(leftovers "$work/build")" ] || fail "the copy left a temporary folder"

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
[ -z "$(leftovers "$work/build")" ] || fail "a missing sample left a temporary folder"

# ---- --design reads [sys] keep as the program does: the first [sys] section,
# its first keep line, names in any case, the value trimmed and exactly
# "false" (a missing key opens the designer too). Only that line changes and
# keeps its line end (none on a last line without one); a file with nothing
# to change is not written at all.
# Each row: the file before -> after ("=": as it was), as printf %b text.
# The rows run at once, each on an album in a folder of its own: albums side
# by side in one folder share the lock file beside them and take turns.
table="$(cat <<'EOF'
[sys]\r\nkeep=FALSE\r\n -> [sys]\r\nkeep=false\r\n
[sys]\r\nkeep=\r\n -> [sys]\r\nkeep=false\r\n
[sys]\r\nkeep=false ; design\r\n -> [sys]\r\nkeep=false\r\n
[sys] ; settings\r\nkeep=true\r\n -> [sys] ; settings\r\nkeep=false\r\n
[ SYS ]\r\n[x=1\r\nkeep=true\r\n -> [ SYS ]\r\n[x=1\r\nkeep=false\r\n
[sys]\r\nkeep=true\r\nkeep=false\r\n -> [sys]\r\nkeep=false\r\nkeep=false\r\n
[sys]\r\nkeep=true\r\n[sys]\r\nkeep=true\r\n -> [sys]\r\nkeep=false\r\n[sys]\r\nkeep=true\r\n
[sys]\nkeep=true\n[a]\nb=1 -> [sys]\nkeep=false\n[a]\nb=1
[sys]\r\nkeep=true -> [sys]\r\nkeep=false
[sys]\r\n \tKEEP = false\t\r\n -> =
[sys]\r\nkeep=false\r\nkeep=true\r\n -> =
[sys]\r\ntitle=a\r\n[sys]\r\nkeep=true\r\n -> =
;[sys]\r\nkeep=true\r\n[sys]\r\n;keep=true\r\n -> =
[sys]\nkeep=false\n[a]\nb=1 -> =
EOF
)"
rows="$work/rows"
pids=() inodes=()
n=0
while IFS= read -r row; do
  n=$((n + 1))
  mkdir -p "$rows/$n/album"
  printf '%b' "${row%% -> *}" > "$rows/$n/album/sys.dat"
  inodes[n]="$(stat -c %i "$rows/$n/album/sys.dat")"
  bash "$step" --design "$sample" "$rows/$n/album" > "$rows/$n.log" 2>&1 &
  pids[n]=$!
done <<< "$table"
n=0
while IFS= read -r row; do
  n=$((n + 1))
  before="${row%% -> *}" after="${row#* -> }" project="$rows/$n/album/sys.dat" log="$rows/$n.log"
  wait "${pids[n]}" || { cat "$log" >&2; fail "--design failed on $before"; }
  if [ "$after" = "=" ]; then
    printf '%b' "$before" | cmp -s - "$project" && [ "$(stat -c %i "$project")" = "${inodes[n]}" ] ||
      fail "--design rewrote $before: $(od -c "$project")"
    grep -q "switched" "$log" && fail "--design said it switched $before"
  else
    printf '%b' "$after" | cmp -s - "$project" || fail "--design made $before into $(od -c "$project")"
    said "switched to design mode"
  fi
done <<< "$table"
log="$work/log"

# ---- a sys.dat that is a link: --design does not switch it and says so;
# the link and the file it links to stay as they were
rm -rf "$work/build"
run
mkdir -p "$work/elsewhere"
gbk "[sys]" "keep=true" > "$work/elsewhere/sys.dat"
rm "$album/sys.dat"
ln -s "$work/elsewhere/sys.dat" "$album/sys.dat"
if bash "$step" --design "$sample" "$album" > "$log" 2>&1; then fail "--design passed over a linked sys.dat"; fi
said "tessaly: $album/sys.dat is a link"
[ "$(readlink "$album/sys.dat")" = "$work/elsewhere/sys.dat" ] || fail "--design replaced the linked sys.dat"
gbk "[sys]" "keep=true" | cmp -s - "$work/elsewhere/sys.dat" || fail "--design changed the file sys.dat links to"
# Nothing to switch: the album goes on as it is.
gbk "[sys]" "keep=false" > "$work/elsewhere/sys.dat"
run --design
[ -L "$album/sys.dat" ] || fail "--design replaced a linked sys.dat that needed no change"

# ---- a write cut short (here by the file size limit, as by a full disk):
# sys.dat stays whole, nothing is left beside it, the step says so and fails
rm "$album/sys.dat"
lines=("[sys]" "title=我的相册" "keep=true")
for n in $(seq 300); do lines+=("[spicture$n]" "picture=\\data\\pic\\$n.jpg"); done
gbk "${lines[@]}" > "$album/sys.dat"
whole="$(od -c "$album/sys.dat")"
if (ulimit -f 4 && bash "$step" --design "$sample" "$album") > "$log" 2>&1; then fail "a write cut short passed"; fi
[ "$(od -c "$album/sys.dat")" = "$whole" ] || fail "a write cut short changed sys.dat: $(wc -c < "$album/sys.dat") bytes"
[ -z "$(leftovers "$album")" ] || fail "a write cut short left $(leftovers "$album")"
said "tessaly: $album/sys.dat could not be rewritten (File too large); it is as it was"

# ---- runs at once take turns: each says where the album it moved is kept,
# and the folder it names holds that album
rm -rf "$work/build"
run
printf 'original' > "$album/mark"
pids=()
for n in 1 2 3; do
  bash "$step" --fresh "$sample" "$album" > "$log.$n" 2>&1 &
  pids+=($!)
done
for n in 1 2 3; do wait "${pids[n - 1]}" || { cat "$log.$n" >&2; fail "run $n of three at once failed"; }; done
kept="$(sed -n 's/^tessaly: the album that was in .* is kept in //p' "$log".[123] | sort)"
[ "$kept" = "$(find "$work/build" -mindepth 1 -maxdepth 1 -name 'album-*' | sort)" ] && [ "$(echo "$kept" | sort -u | wc -l)" = 3 ] ||
  fail "the runs at once name other folders than the three albums kept: $kept"
[ "$(cat "$work/build"/album-*/mark 2>/dev/null)" = "original" ] || fail "not one of the albums kept is the one that was there"
for folder in $kept; do [ -f "$folder/sys.dat" ] || fail "$folder holds no album"; done
[ "$(checksums "$album")" = "$(checksums "$sample")" ] || fail "the runs at once left no fresh copy in $album"
grep -v "^tessaly: " "$log".[123] && fail "a run at once showed words not its own"
# ---- the lock file beside the album is never opened through a link: a run
# that changes nothing goes on without it, one that would change something
# stops and says why; what the link names is never made
rm -rf "$work/build"
run
mine="$(checksums "$album")"
lock="$work/build/.album.lock"
mkdir -p "$work/nowhere"
rm "$lock"
ln -s "$work/nowhere/lock" "$lock"
run
said "going on with the album in $album"
gbk "[sys]" "keep=false" > "$album/sys.dat"
run --design
said "going on with the album in $album"
for options in --fresh "--design --fresh"; do
  if bash "$step" $options "$sample" "$album" > "$log" 2>&1; then fail "$options went on without the lock"; fi
  said "tessaly: the lock file $lock is a link (to $work/nowhere/lock); nothing was changed"
done
gbk "[sys]" "keep=true" > "$album/sys.dat"
mine="$(checksums "$album")"
if bash "$step" --design "$sample" "$album" > "$log" 2>&1; then fail "--design went on without the lock"; fi
said "$album/sys.dat was not rewritten: the lock file $lock is a link"
[ "$(checksums "$album")" = "$mine" ] || fail "a run without its lock changed the album"
[ -z "$(find "$work/build" -mindepth 1 -maxdepth 1 -name 'album-*')" ] || fail "a run without its lock moved the album aside"
[ -z "$(ls -A "$work/nowhere")" ] || fail "the step made what the lock link names"
[ "$(readlink "$lock")" = "$work/nowhere/lock" ] || fail "the lock link was replaced"
rm "$lock"

# ---- a folder beside the album that is read-only: nothing to change, no
# lock needed; a change needs the lock, and the step stops before it
# read_only <folder> <command...>: the command with the folder read-only
# (for the superuser, who writes anywhere, a read-only mount of it).
read_only() {
  local folder="$1" status=0
  shift
  if [ "$(id -u)" != 0 ]; then
    chmod a-w "$folder"
    "$@" || status=$?
    chmod u+w "$folder"
    return "$status"
  fi
  unshare -m bash -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' _ "$folder" "$@"
}
if [ "$(id -u)" = 0 ] && ! unshare -m true 2> /dev/null; then
  echo "skipped: no read-only folder can be made here (the superuser without mount namespaces)"
else
  for lock_file in absent there; do
    rm -f "$lock"
    [ "$lock_file" = there ] && : > "$lock"
    read_only "$work/build" bash "$step" "$sample" "$album" > "$log" 2>&1 ||
      { cat "$log" >&2; fail "a read-only folder beside the album stopped a run that changes nothing (lock file $lock_file)"; }
    said "going on with the album in $album"
    if read_only "$work/build" bash "$step" --design "$sample" "$album" > "$log" 2>&1; then
      fail "--design passed in a read-only folder (lock file $lock_file)"
    fi
    grep -q "it is as it was" "$log" || { cat "$log" >&2; fail "--design in a read-only folder did not say why"; }
    [ "$(checksums "$album")" = "$mine" ] || fail "a run in a read-only folder changed the album"
  done
  rm -f "$lock"
  read_only "$work/build" bash "$step" --design "$sample" "$album" > "$log" 2>&1 || true
  said "$album/sys.dat was not rewritten: the lock file $lock could not be made ("
  [ ! -e "$lock" ] || fail "a lock file was made in a read-only folder"
fi
echo "the album step keeps the person's album"
