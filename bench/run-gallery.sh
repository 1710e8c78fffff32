#!/usr/bin/env bash
# Runs vh-gallery offscreen into a folder of its own, with a configuration
# home of its own, and removes both afterwards. CTest runs it so that a
# picture whose scene cannot be staged fails the run.
#   run-gallery.sh <vh-gallery> [--area NAME]
set -euo pipefail
program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config"
"$program" --out "$work/pictures" "$@"
