#!/usr/bin/env bash
# Sets up, builds, and runs the main job on the bundled sample.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
"$root/build/bench/vh-firoundtrip" "$root/resources/samples/sample.design"
