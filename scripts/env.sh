# Shared build settings of the scripts (sourced).
repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# A clone in another folder hits the same compiler cache.
export CCACHE_BASEDIR="$(dirname "$repo_root")"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
jobs="$(nproc)"
