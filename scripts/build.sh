#!/usr/bin/env bash
# Configures (once) and builds into build/ with clang, Ninja and ccache.
#   scripts/build.sh [--target T ...]       what to build (all when none)
#   VH_COMPILER=gcc                         builds with GCC instead (into build-gcc/ by default):
#                                           the libraries and programs only, unoptimised, in batches
#   VH_WERROR=ON                            turns warnings into errors (CI)
#   VH_SANITIZE=ON                          builds every target with ASan and UBSan, no benches or
#                                           fuzz targets (use with VH_BUILD_DIR, as scripts/asan-studio.sh does)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
compiler="${VH_COMPILER:-clang}"
case $compiler in
    clang) build="${VH_BUILD_DIR:-$root/build}"
           cc=clang-14 cxx=clang++-14
           # Line tables only: backtraces and sanitizer reports keep their files and lines, while
           # full debug information in each statically linked test program came to ~10 GB a build.
           options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
                    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG") ;;
    # A check that GCC builds the code warning-free: the sources of a library are compiled in
    # batches, which reads Qt's headers once per batch instead of once per file. A file sees what
    # the files before it in its batch included, so a missing include passes here: in any order
    # of the batches some file in front includes a header as common as QPainter.
    # scripts/check-includes.py, which compiles each file alone, is the check for that.
    gcc)   build="${VH_BUILD_DIR:-$root/build-gcc}"
           cc=gcc cxx=g++
           options=(-DCMAKE_BUILD_TYPE=Debug -DVH_BUILD_TESTS=OFF -DVH_BUILD_BENCH=OFF -DVH_BUILD_FUZZ=OFF
                    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16) ;;
    *)     echo "build.sh: VH_COMPILER must be clang or gcc" >&2; exit 2 ;;
esac
[ -z "${VH_WERROR:-}" ] || options+=(-DVH_WERROR="$VH_WERROR")
[ -z "${VH_SANITIZE:-}" ] || options+=(-DVH_SANITIZE="$VH_SANITIZE" -DVH_BUILD_BENCH=OFF -DVH_BUILD_FUZZ=OFF)

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vhstudio-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# rcc stamps each file's modification time into its output, and a fresh clone's
# times differ: a fixed stamp keeps the compiled resources cache hits.
export QT_RCC_SOURCE_DATE_OVERRIDE="${QT_RCC_SOURCE_DATE_OVERRIDE:-1}"

if [ ! -f "$build/build.ninja" ]; then
    CC=$cc CXX=$cxx cmake -S "$root" -B "$build" -G Ninja "${options[@]}" >/dev/null
elif [ -n "${VH_WERROR:-}" ]; then
    cmake "$build" -DVH_WERROR="$VH_WERROR" >/dev/null
fi
cmake --build "$build" "$@"
