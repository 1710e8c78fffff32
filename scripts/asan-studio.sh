#!/usr/bin/env bash
# Builds the studio's test programs with the address and undefined-behaviour
# sanitizers (clang, into build-asan/) and runs them through CTest with leak
# checking on. Only leaks wholly inside third-party libraries are suppressed,
# by cmake/lsan-suppressions.txt; any other leak or error fails its test.
#   scripts/asan-studio.sh [-j N] [REGEX]    REGEX narrows the tests (default: every tst_*)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=4
if [ "${1:-}" = "-j" ]; then
    jobs=$2
    shift 2
fi
filter=${1:-^tst_}

"$root/scripts/setup.sh" --tests
"$root/scripts/setup-node.sh"

targets=()
for source in "$root"/tests/studio/tst_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
build="$root/build-asan"
VH_COMPILER=clang VH_SANITIZE=ON VH_BUILD_DIR="$build" "$root/scripts/build.sh" --target "${targets[@]}" -j "$jobs"

# Malloc stacks unwound in full: Qt is built without frame pointers, and a cut
# stack can neither be read nor matched against a suppression.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:symbolize=1
export LSAN_OPTIONS=suppressions=$root/cmake/lsan-suppressions.txt:print_suppressions=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build/tests/studio" -R "$filter" -E '^xvfb_' -j "$jobs" --output-on-failure
