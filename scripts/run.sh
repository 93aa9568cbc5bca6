#!/usr/bin/env bash
# Builds tessaly and starts it on the album in build/album: a copy of the
# sample album the first time, the same album, as it was left, every time
# after (scripts/prepare-album.sh; nothing of it is ever deleted).
#   bash scripts/run.sh [--design] [--fresh] [program arguments]
# --design: the album opens in the designer.
# --fresh:  starts over with a new copy of the sample album; the album that
#           was there is moved aside to build/album-<date>-<time>.
set -euo pipefail
album_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --design | --fresh) album_options+=("$1"); shift ;;
    *) break ;;
  esac
done
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$repo_root"
bash scripts/install-deps.sh
# A release tree made before is built as it stands: the build configures itself
# again where a CMakeLists.txt changed. The tests are configured where
# GoogleTest is installed (scripts/test.sh builds them in the same tree).
if ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' build/CMakeCache.txt 2> /dev/null ||
   { [ ! -f build/build.ninja ] && [ ! -f build/Makefile ]; }; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build --target tessaly album_data
album="$repo_root/build/album"
bash scripts/prepare-album.sh "${album_options[@]}" build/sample-album "$album"
TESSALY_ALBUM="$album" exec build/tessaly "$@"
