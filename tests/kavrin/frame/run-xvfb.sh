#!/usr/bin/env bash
# Runs one test program on a virtual X display under a real window manager,
# so that frames, moves and resizes are the window manager's own.
#   run-xvfb.sh <program> [arguments]
# Without xvfb-run, openbox or xdotool the test is skipped (77); with CI set
# it fails instead, since a skipped window test would go unnoticed there.
set -uo pipefail

missing=()
for tool in xvfb-run openbox xdotool xprop; do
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

inner='
openbox --sm-disable >/dev/null 2>&1 &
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
    kill "$wm" 2>/dev/null
    exit 1
fi
QT_QPA_PLATFORM=xcb "$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
'
exec xvfb-run -a -s "-screen 0 1600x1000x24" bash -c "$inner" run-xvfb "$@"
