#!/usr/bin/env bash
# Sets up, builds, and runs every test through CTest; ctest's summary (with the test time) closes the output.
# With CI set, warnings are errors, the libraries and programs are also built once with GCC, every
# source and header is compiled alone (scripts/check-includes.py), and a missing peer program or
# real sample fails the tests that need it instead of skipping them.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" --tests
"$root/scripts/setup-node.sh"
ci=false
case "${CI:-}" in ""|0|false|False|FALSE) ;; *) ci=true ;; esac

t0=$(date +%s)
if $ci; then
    export VH_WERROR=ON
    VH_COMPILER=gcc "$root/scripts/build.sh"
    echo "GCC build time: $(( $(date +%s) - t0 )) s"
    t0=$(date +%s)
fi
"$root/scripts/build.sh"
echo "Build time: $(( $(date +%s) - t0 )) s"
# Both builds hide a missing include (the clang build behind its precompiled Qt headers, the GCC
# check in its batches), which a plain build, as a packager's, then stops at. The files are compiled
# alone for syntax only, through the compiler cache: seconds when the cache holds them, and cold
# the parse of Qt's headers, one to a few processor-seconds, for each source and for each header
# that its own source does not include first.
if $ci; then
    python3 "$root/scripts/check-includes.py" "$root/build"
fi

skips="$root/build/test-skips"
rm -rf "$skips"
log="$root/build/ctest.log"
status=0
ctest --test-dir "$root/build" -j"$(nproc)" --output-on-failure 2>&1 | tee "$log" || status=$?

if [ -d "$skips" ] && [ -n "$(ls -A "$skips")" ]; then
    echo
    echo "Skipped tests and why:"
    for f in "$skips"/*.txt; do
        sed -e 's/^SKIP   : /  /' "$f"
    done
fi
# ctest's own closing lines again, so they stay the last word of the run.
echo
grep -E '^[0-9]+% tests passed|^Total Test time' "$log" || true
exit "$status"
