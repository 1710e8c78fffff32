#!/usr/bin/env bash
# Sets up, builds, and runs every test through CTest; ctest's summary (with the test time) closes the output.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" --tests
"$root/scripts/setup-node.sh"
t0=$(date +%s)
"$root/scripts/build.sh"
echo "Build time: $(( $(date +%s) - t0 )) s"
exec ctest --test-dir "$root/build" -j"$(nproc)" --output-on-failure
