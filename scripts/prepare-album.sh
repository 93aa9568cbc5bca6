#!/usr/bin/env bash
# The album step of scripts/run.sh: makes sure ALBUM holds an album to open,
# and never deletes or overwrites one a person may have worked on.
#   bash scripts/prepare-album.sh [--design] [--fresh] SAMPLE ALBUM
# - No ALBUM yet (or an empty folder): a copy of SAMPLE is made there.
# - ALBUM there: it is kept as it is, and opens as it was left.
# - --fresh: an ALBUM that is there is moved aside to ALBUM-<date>-<time>
#   (with -2, -3, ... when that name is taken), then a new copy of SAMPLE is
#   made.
# - --design: the album opens in the designer ([sys] keep=false in its
#   sys.dat). A new copy gets it at once; an album that was there is switched
#   only when it would not open in the designer, and the script says so.
# Every step says what it did; nothing is removed.
set -euo pipefail
export LC_ALL=C  # the project file is GBK text: bytes, not characters

design=false
fresh=false
while [ $# -gt 0 ]; do
  case "$1" in
    --design) design=true ;;
    --fresh) fresh=true ;;
    --) shift; break ;;
    -*) echo "prepare-album.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done
if [ $# -ne 2 ]; then
  echo "usage: prepare-album.sh [--design] [--fresh] SAMPLE ALBUM" >&2
  exit 2
fi
sample="$1"
album="$2"
say() { echo "tessaly: $*"; }

# design_mode <project file>: [sys] keep := false when it says anything else
# (a missing key already reads "false"). The rest of the file is left byte
# for byte, its line ends included; true when the file changed.
design_mode() {
  local project="$1" changed
  [ -f "$project" ] || return 1
  changed="$(mktemp "$(dirname "$project")/.sys.dat.XXXXXX")"
  awk '
    {
      text = $0
      cr = sub(/\r$/, "", text) ? "\r" : ""
      probe = tolower(text)
      if (probe ~ /^[ \t]*\[/) {
        in_sys = (probe ~ /^[ \t]*\[[ \t]*sys[ \t]*\][ \t]*$/)
      } else if (in_sys && probe ~ /^[ \t]*keep[ \t]*=/) {
        value = probe
        sub(/^[^=]*=[ \t]*/, "", value)
        sub(/[ \t]*$/, "", value)
        if (value != "false") { print "keep=false" cr; next }
      }
      print $0
    }' "$project" > "$changed"
  if cmp -s "$project" "$changed"; then
    rm -f "$changed"
    return 1
  fi
  chmod --reference="$project" "$changed"
  mv -f "$changed" "$project"
}

exists() { [ -e "$1" ] || [ -L "$1" ]; }

# An album that is there is moved aside on --fresh, never removed.
if $fresh && exists "$album"; then
  stamp="$(date +%Y%m%d-%H%M%S)"
  aside="$album-$stamp"
  n=1
  while :; do
    if ! exists "$aside"; then
      # -n: a name taken since the test above is never overwritten.
      mv -n -T "$album" "$aside" || true
      exists "$album" || break
      if ! exists "$aside"; then
        say "could not move $album aside; nothing was changed" >&2
        exit 1
      fi
    fi
    n=$((n + 1))
    aside="$album-$stamp-$n"
  done
  say "the album that was in $album is kept in $aside"
fi

if [ -L "$album" ] && ! [ -e "$album" ]; then
  say "$album is a link to nothing: remove it, or start over with --fresh (which keeps it aside)" >&2
  exit 1
fi
if [ -e "$album" ] && ! [ -d "$album" ]; then
  say "$album is not a folder: move it away, or start over with --fresh (which keeps it aside)" >&2
  exit 1
fi

if [ -d "$album" ] && [ -n "$(ls -A "$album")" ]; then
  say "going on with the album in $album (--fresh starts over and keeps it aside)"
  if $design && design_mode "$album/sys.dat"; then
    say "$album switched to design mode, as --design asks: [sys] keep=false in its sys.dat"
  fi
  exit 0
fi

# A new copy: made whole beside the album, then renamed into its place, so
# that an interrupted copy never passes for an album (an empty folder there is
# replaced by the rename).
[ -d "$sample" ] || { echo "prepare-album.sh: no sample album in $sample" >&2; exit 1; }
mkdir -p "$(dirname "$album")"
copy="$(mktemp -d "$(dirname "$album")/.album-copy.XXXXXX")"
trap 'rm -rf "$copy"' EXIT
cp -R "$sample/." "$copy/"
mode=""
if $design; then
  design_mode "$copy/sys.dat" || true
  mode=", in design mode"
fi
chmod "$(umask -S)" "$copy"  # mktemp made it private to its owner
mv -T "$copy" "$album"
trap - EXIT
say "a fresh copy of the sample album in $album$mode"
