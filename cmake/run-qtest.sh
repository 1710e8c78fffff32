#!/usr/bin/env bash
# Runs one Qt Test program for CTest: its output passes through unchanged; a
# program that passed but skipped tests exits 77 (CTest's skip code for our
# tests) and leaves its SKIP lines, with their reasons, in the file given first.
set -uo pipefail
skips=$1
shift
rm -f "$skips"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" >"$log" 2>&1
status=$?
cat "$log"
if [ "$status" -eq 0 ] && grep -q '^SKIP   : ' "$log"; then
    mkdir -p "$(dirname "$skips")"
    grep '^SKIP   : ' "$log" >"$skips"
    exit 77
fi
exit "$status"
