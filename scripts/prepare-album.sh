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
#   only when it would not open in the designer, and the script says so. A
#   sys.dat that is a link is not switched: the step says so and fails.
# Every step says what it did; nothing is removed. A step that cannot finish
# leaves the album as it was, says why and fails. Runs at once on one album
# take turns (a lock file beside it, .album.lock, never opened through a
# link); a run that changes nothing goes on without the lock where it cannot
# be had (a read-only folder), and one that would change something stops.
set -euo pipefail
export LC_ALL=C  # the project file is GBK text: bytes, not characters
# A write over the file size limit fails like any other failed write, with a
# reason, instead of ending this script half way.
trap '' XFSZ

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
# The system's reason at the end of a tool's error text ("...: No space left
# on device"), or nothing.
reason() {
  local text="${1%$'\n'}"
  text="${text##*$'\n'}"
  printf '%s' "${text##*: }"
}
# parent <path>: the folder the path is in, in $REPLY (dirname without a
# process).
parent() {
  REPLY="$1"
  while [ "${REPLY%/}" != "$REPLY" ] && [ "${REPLY%/}" != "" ]; do REPLY="${REPLY%/}"; done
  case "$REPLY" in
    */*) REPLY="${REPLY%/*}"; while [ "${REPLY%/}" != "$REPLY" ]; do REPLY="${REPLY%/}"; done; REPLY="${REPLY:-/}" ;;
    *) REPLY="." ;;
  esac
}
# "(reason)" after a message, when there is one.
because() {
  local why
  why="$(reason "$1")"
  [ -z "$why" ] || printf ' (%s)' "$why"
}

# What is made on the way and not yet in its place goes when the script ends.
temp_file=""
temp_folder=""
trap '[ -z "$temp_file" ] || rm -f -- "$temp_file"; [ -z "$temp_folder" ] || rm -rf -- "$temp_folder"' EXIT

# The line of [sys] keep as the program reads it: lines end at LF; a line is
# trimmed of blanks (space, \t \n \v \f \r); a line starting with ';' is a
# comment; one starting with '[' that holds a later ']' is a section header
# (its name between the '[' and the last ']', trimmed); any other line with a
# '=' is a key line (name and value around the first '=', trimmed). Names
# compare without regard to case; the first [sys] section counts, and the
# first keep line in it. A value other than exactly "false" does not open
# the designer (a missing key does).
# Prints "<line number> <1 when it ends in CR> <its length> <lines in the
# file>" when that line has to change, else nothing.
keep_line='
  function trim(s) { gsub(/^[ \t\n\v\f\r]+|[ \t\n\v\f\r]+$/, "", s); return s }
  {
    t = trim($0)
    if (t == "" || substr(t, 1, 1) == ";") next
    if (substr(t, 1, 1) == "[" && match(t, /\][^\]]*$/)) {
      in_sys = !seen && tolower(trim(substr(t, 2, RSTART - 2))) == "sys"
      if (in_sys) seen = 1
      next
    }
    if (!in_sys || found || (eq = index(t, "=")) == 0) next
    if (tolower(trim(substr(t, 1, eq - 1))) != "keep") next
    found = 1
    if (trim(substr(t, eq + 1)) != "false") { line = NR; cr = ($0 ~ /\r$/); length_ = length($0) }
  }
  END { if (line) print line, cr, length_, NR }'

# design_mode <project file>: its [sys] keep := false when the program would
# not read "false" there. The rest of the file is left byte for byte, its
# line ends included, and a file with nothing to change is not written.
# The new file is written whole beside the old one, then renamed over it.
# Returns 0 when the file changed, 1 when there was nothing to change, 2 when
# it could not change ($problem says why; the file is as it was).
problem=""
design_mode() {
  local project="$1" plan n cr length lines lf line sizes expected err
  [ -f "$project" ] || return 1
  if ! plan="$(awk "$keep_line" < "$project" 2>&1)"; then
    problem="could not be read$(because "$plan")"
    return 2
  fi
  [ -n "$plan" ] || return 1
  set -- $plan
  n="$1" cr="$2" length="$3" lines="$4"
  if [ -L "$project" ]; then
    problem="is a link (to $(readlink -- "$project")): --design changes only a file of the album's own; put keep=false under [sys] in the file it links to, or a copy of that file in its place"
    return 2
  fi
  # The changed line keeps its line end: CR LF, LF, or none on a last line.
  line="keep=false"
  if [ "$cr" = 1 ]; then line+=$'\r'; fi
  lf=1
  if [ "$n" = "$lines" ] && ! lf="$(tail -c 1 -- "$project" 2> /dev/null | wc -l)"; then
    problem="could not be read"
    return 2
  fi
  if [ "$lf" = 1 ]; then line+=$'\n'; fi
  if ! $locked; then
    problem="was not rewritten: the lock file $lock $lock_problem"
    return 2
  fi
  parent "$project"
  if ! temp_file="$(mktemp "$REPLY/.sys.dat.XXXXXX" 2>&1)"; then
    problem="could not be rewritten$(because "$temp_file")"
    temp_file=""
    return 2
  fi
  # Each step's own status: the old file is replaced only by a new one that
  # was written whole and reached the disk. Out: the sizes of both, or why not.
  if ! err="$(exec 2>&1
              { head -n "$((n - 1))" -- "$project" && printf '%s' "$line" &&
                tail -n "+$((n + 1))" -- "$project"; } > "$temp_file" &&
              chmod --reference="$project" -- "$temp_file" &&
              sync -d -- "$temp_file" &&
              stat -c %s -- "$project" "$temp_file")"; then
    :
  elif sizes=($err) && expected=$((sizes[0] - length - lf + ${#line})) && [ "${sizes[1]}" != "$expected" ]; then
    err="the new file has ${sizes[1]} of its $expected bytes"
  elif ! err="$(mv -f -T -- "$temp_file" "$project" 2>&1)"; then
    :
  else
    temp_file=""
    return 0
  fi
  rm -f -- "$temp_file"
  temp_file=""
  problem="could not be rewritten$(because "$err")"
  return 2
}

exists() { [ -e "$1" ] || [ -L "$1" ]; }

# One run at a time on this album: a second run waits here for the first to
# finish its step, then sees what the first left.
parent "$album"
place="$REPLY"
if ! [ -d "$place" ] && ! err="$(mkdir -p -- "$place" 2>&1)"; then
  say "could not make the folder $place$(because "$err")" >&2
  exit 1
fi
lock="$place/.album.lock"
# open_lock: the lock file as descriptor 9. A link there is never used (it
# could lead anywhere, and opening it to write would make what it names): a
# new lock file is made only where no name stands at all (noclobber opens
# with O_EXCL, which never follows a link), and the file is opened to read
# (which makes nothing), checked to be the regular file of that name, and
# only then opened again to write through its descriptor where it may be
# (locks on network file systems want that); a read-only one (a read-only
# folder) takes the lock as it is. False, with $lock_problem saying why,
# when it cannot be opened.
lock_problem=""
open_lock() {
  local err=""
  if ! exists "$lock"; then err="$( (set -C; : > "$lock") 2>&1)" || true; fi
  if [ -L "$lock" ]; then
    lock_problem="is a link (to $(readlink -- "$lock"))"
    return 1
  fi
  if ! exists "$lock"; then
    lock_problem="could not be made$(because "$err")"
    return 1
  fi
  if ! [ -f "$lock" ]; then
    lock_problem="is not a file"
    return 1
  fi
  if ! { exec 9< "$lock"; } 2> /dev/null; then
    err="$( (: < "$lock") 2>&1)" || true
    lock_problem="could not be opened$(because "$err")"
    return 1
  fi
  if [ -L "$lock" ] || ! [ -f /dev/fd/9 ] || ! [ "$lock" -ef /dev/fd/9 ]; then
    exec 9<&-
    lock_problem="changed while it was opened"
    return 1
  fi
  if { exec 8>> /dev/fd/9; } 2> /dev/null; then exec 9>&8 8>&-; fi
  return 0
}
locked=false
if open_lock; then
  status=0
  flock -n -E 75 9 2> /dev/null || status=$?
  if [ "$status" = 75 ]; then
    say "waiting for another run's album step on $album to finish"
    status=0
    flock 9 2> /dev/null || status=$?
  fi
  if [ "$status" = 0 ]; then
    locked=true
  else
    lock_problem="could not be locked"
    exec 9<&-
  fi
fi
# need_lock: before the first change; a run that changes nothing goes on
# without the lock.
need_lock() {
  $locked && return 0
  say "the lock file $lock $lock_problem; nothing was changed" >&2
  exit 1
}

# What a failed copy leaves, said when it fails.
left="nothing was changed"
no_sample() { echo "prepare-album.sh: no sample album in $sample" >&2; exit 1; }
# --fresh makes a new copy in any case: no album is moved aside for nothing.
if $fresh && ! [ -d "$sample" ]; then no_sample; fi

# An album that is there is moved aside on --fresh, never removed.
if $fresh && exists "$album"; then
  need_lock
  stamp="$(date +%Y%m%d-%H%M%S)"
  aside="$album-$stamp"
  n=1
  while :; do
    if ! exists "$aside"; then
      # -n: a name taken since the test above is never overwritten.
      err="$(mv -n -T -- "$album" "$aside" 2>&1)" || true
      exists "$album" || break
      if ! exists "$aside"; then
        say "could not move $album aside$(because "$err"); nothing was changed" >&2
        exit 1
      fi
    fi
    n=$((n + 1))
    aside="$album-$stamp-$n"
  done
  say "the album that was in $album is kept in $aside"
  left="the album that was there is kept in $aside"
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
  if $design; then
    status=0
    design_mode "$album/sys.dat" || status=$?
    case "$status" in
      0) say "$album switched to design mode, as --design asks: [sys] keep=false in its sys.dat" ;;
      1) ;;
      *)
        say "$album/sys.dat $problem; it is as it was, and the album is not switched to design mode" >&2
        exit 1
        ;;
    esac
  fi
  exit 0
fi

# A new copy: made whole beside the album, then renamed into its place, so
# that an interrupted copy never passes for an album (an empty folder there is
# replaced by the rename).
[ -d "$sample" ] || no_sample
need_lock
if ! temp_folder="$(mktemp -d "$place/.album-copy.XXXXXX" 2>&1)"; then
  say "could not copy the sample album beside $album$(because "$temp_folder"); $left" >&2
  temp_folder=""
  exit 1
fi
if ! err="$(cp -R -- "$sample/." "$temp_folder/" 2>&1)"; then
  say "could not copy the sample album beside $album$(because "$err"); $left" >&2
  exit 1
fi
mode=""
if $design; then
  status=0
  design_mode "$temp_folder/sys.dat" || status=$?
  if [ "$status" -gt 1 ]; then
    say "the new copy's sys.dat $problem; $left" >&2
    exit 1
  fi
  mode=", in design mode"
fi
# mktemp made the folder private to its owner.
if ! err="$(chmod "$(umask -S)" -- "$temp_folder" 2>&1)" ||
   ! err="$(mv -T -- "$temp_folder" "$album" 2>&1)"; then
  say "could not put the new copy of the sample album in $album$(because "$err"); $left" >&2
  exit 1
fi
temp_folder=""
say "a fresh copy of the sample album in $album$mode"
