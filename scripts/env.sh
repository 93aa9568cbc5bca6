# Shared build settings of the scripts (sourced).
repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# A clone in another folder hits the same compiler cache.
export CCACHE_BASEDIR="$(dirname "$repo_root")"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
# The precompiled headers (CMakeLists.txt) are cached too, and the files
# compiled with them.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# A miss compiles the file once and takes its includes from the compiler's
# dependency list, instead of running the preprocessor over it first: with the
# precompiled headers that pass costs about as much as the compile.
export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
# Ninja starts the next file of any target as soon as a core is free; a tree
# made before keeps its own generator.
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
# Jobs at once: cmake --build takes CMAKE_BUILD_PARALLEL_LEVEL where it is set,
# all cores otherwise (the scripts pass no -j of their own); the tests and the
# fuzz targets take CTEST_PARALLEL_LEVEL, or all cores.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
jobs="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
