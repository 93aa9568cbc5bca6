#!/usr/bin/env bash
# Builds tessaly and starts it on a fresh copy of the sample album.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$repo_root"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$jobs" --target tessaly album_data
album="$repo_root/build/album"
rm -rf "$album"
mkdir -p "$album"
cp -r build/sample-album/. "$album/"
TESSALY_ALBUM="$album" exec build/tessaly "$@"
