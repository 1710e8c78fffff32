#!/usr/bin/env bash
# Installs the Node packages that the tests use as independent peers, and the
# one the build takes its icon fonts from (each pinned by its package-lock.json),
# when they are missing or older than the lock file.
# Without node and npm, or when the install fails, it only says so and the tests
# that need the peers skip; with CI set, either is an error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ci=false
case "${CI:-}" in ""|0|false|False|FALSE) ;; *) ci=true ;; esac
projects=("$root/tests/design/import/figma/node" "$root/resources/Fonts/npm")
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    echo "setup-node: node or npm not found; the tests that compare with Node peers will skip"
    $ci && exit 1
    exit 0
fi
for dir in "${projects[@]}"; do
    marker="$dir/node_modules/.package-lock.json"
    if [ ! -f "$marker" ] || [ "$dir/package-lock.json" -nt "$marker" ]; then
        echo "setup-node: npm ci in ${dir#"$root"/}"
        if ! (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error); then
            echo "setup-node: npm ci failed in ${dir#"$root"/}; the tests that compare with Node peers will skip"
            $ci && exit 1
        fi
    fi
done
