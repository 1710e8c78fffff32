#!/usr/bin/env bash
# Installs what the build (and, with --tests, the tests) need on Debian 12; a no-op when all is there.
set -euo pipefail
want=(cmake ninja-build ccache g++ clang-14 libclang-rt-14-dev lld pkg-config
      qt6-base-dev qt6-base-private-dev libqt6sql6-sqlite libgl-dev
      zlib1g-dev libzstd-dev zstd fonts-dejavu-core python3-fonttools qt6-l10n-tools)
# The tests' peers, the X display the window tests run on, the symbolizer
# of the sanitized runs, the load the timing-sensitive tests are tried under,
# and the PDF tools that count and render the grid's printed pages.
if [ "${1:-}" = "--tests" ]; then
    want+=(libfastinfoset-java default-jre-headless libxml2-utils xvfb xauth openbox xdotool
           shared-mime-info fontconfig-config iso-codes xml-core llvm-14 stress poppler-utils)
fi
# npm fetches the icon fonts the build compiles in and the Node peers of the
# importer tests; any installed node will do.
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || want+=(nodejs npm)
missing=()
for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
