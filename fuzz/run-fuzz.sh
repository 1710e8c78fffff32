#!/usr/bin/env bash
# Builds the sanitized Fast Infoset reader fuzz target and fuzzes it for a
# bounded time, starting from the committed seeds.
#   fuzz/run-fuzz.sh [seconds (default 60)] [seed (default 1)]
# New inputs go to build/fuzz/work-corpus (the committed seeds stay as they
# are); crashes, hangs and leaks go to build/fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${VH_BUILD_DIR:-$root/build}"
seconds="${1:-60}"
seed="${2:-1}"

"$root/scripts/build.sh" --target fuzz_fastinfoset_reader

work="$build/fuzz/work-corpus"
artifacts="$build/fuzz/artifacts"
mkdir -p "$work" "$artifacts"
cp -n "$root"/fuzz/corpus/fastinfoset/* "$work"/ 2>/dev/null || true

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
exec "$build/fuzz/fuzz_fastinfoset_reader" \
    -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$artifacts/" "$work"
