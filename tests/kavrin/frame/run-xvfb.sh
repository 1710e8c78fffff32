#!/usr/bin/env bash
# Runs one test program on a virtual X display under a real window manager,
# so that frames, moves and resizes are the window manager's own.
#   run-xvfb.sh <program> [arguments]
# Without Xvfb, openbox or xdotool the test is skipped (77); with CI set
# it fails instead, since a skipped window test would go unnoticed there.
set -uo pipefail

missing=()
for tool in Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    ci=$(printf '%s' "${CI:-}" | tr '[:upper:]' '[:lower:]')
    if [ -n "$ci" ] && [ "$ci" != 0 ] && [ "$ci" != false ]; then
        echo "FAIL: ${missing[*]} missing (required when CI is set)"
        exit 1
    fi
    echo "SKIP: ${missing[*]} missing"
    exit 77
fi

# The server picks a free display itself (-displayfd): two tests started at
# once with xvfb-run -a could pick the same one, and the second window
# manager would then find the first running and quit. Without -noreset the
# server resets whenever its last client leaves, as each xprop below does, and
# a window manager connecting during a reset gives up.
dispfile=$(mktemp)
wmlog=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$dispfile" >/dev/null 2>&1 &
xvfb=$!
wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -f "$dispfile" "$wmlog"
}
trap cleanup EXIT
for _ in $(seq 600); do
    [ -s "$dispfile" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
display=$(head -n 1 "$dispfile" 2>/dev/null)
if [ -z "$display" ]; then
    echo "FAIL: the X server did not start"
    exit 1
fi
export DISPLAY=":$display"

openbox --sm-disable >"$wmlog" 2>&1 &
wm=$!
# Wait until the window manager has announced itself on the root window; a
# loaded machine may take long, but without it the tests would run unframed.
announced=0
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && { announced=1; break; }
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
done
if [ "$announced" != 1 ]; then
    echo "FAIL: the window manager did not start"
    sed 's/^/openbox: /' "$wmlog"
    exit 1
fi
QT_QPA_PLATFORM=xcb "$@"
status=$?
exit $status
