#!/usr/bin/env bash
# Builds tessaly and starts it on a fresh copy of the sample album.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$repo_root"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs" --target tessaly
album="$repo_root/build/album"
rm -rf "$album"
mkdir -p "$album"
if [ -d sample ]; then cp -r sample/. "$album/"; fi
TESSALY_ALBUM="$album" exec build/tessaly "$@"
