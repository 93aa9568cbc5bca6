#!/usr/bin/env bash
# Builds tessaly and starts it on a fresh copy of the sample album; with
# --design the copy opens in design mode.
set -euo pipefail
design=false
if [ "${1:-}" = "--design" ]; then
  design=true
  shift
fi
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$repo_root"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs" --target tessaly album_data
album="$repo_root/build/album"
rm -rf "$album"
mkdir -p "$album"
cp -r build/sample-album/. "$album/"
# Design mode is the project file's [sys] keep=false.
if $design; then sed -i 's/^keep=true/keep=false/I' "$album/sys.dat"; fi
TESSALY_ALBUM="$album" exec build/tessaly "$@"
