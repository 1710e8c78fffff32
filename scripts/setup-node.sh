#!/usr/bin/env bash
# Installs the Node packages that the tests use as independent peers (pinned by
# their package-lock.json) when they are missing or older than the lock file.
# Without node and npm it only says so: the tests that need them skip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
projects=("$root/tests/design/import/figma/node")
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    echo "setup-node: node or npm not found; the tests that compare with Node peers will skip"
    exit 0
fi
for dir in "${projects[@]}"; do
    marker="$dir/node_modules/.package-lock.json"
    if [ ! -f "$marker" ] || [ "$dir/package-lock.json" -nt "$marker" ]; then
        echo "setup-node: npm ci in ${dir#"$root"/}"
        # A failed install is not fatal: the tests that need the peers skip.
        (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error) \
            || echo "setup-node: npm ci failed in ${dir#"$root"/}; the tests that compare with Node peers will skip"
    fi
done
