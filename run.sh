#!/usr/bin/env bash
# Sets up, builds, and runs the converter.
#   ./run.sh                          converts the bundled sample .fig and .xd
#   ./run.sh -i FILE -o OUT [-f ...]  runs VHMake with these arguments
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
# The icon fonts compiled into the widget library come from an npm package.
"$root/scripts/setup-node.sh"
"$root/scripts/build.sh" --target VHMake vh-firoundtrip
vhmake="$root/build/converter/VHMake"

if [ $# -gt 0 ]; then
    # VHMake prints its messages without a final line feed.
    status=0
    message=$("$vhmake" "$@") || status=$?
    [ -z "$message" ] || printf '%s\n' "$message"
    exit "$status"
fi

out="$root/build/run-output"
mkdir -p "$out"
echo "Converting the bundled samples into $out"
for input in "$root/resources/samples/sample.fig" "$root/resources/samples/sample.xd"; do
    base=$(basename "$input")
    base=${base//./-}
    for format in online quick; do
        target="$out/$base-$format.design"
        rm -f "$target"
        status=0
        message=$("$vhmake" -i "$input" -o "$target" -f "$format") || status=$?
        if [ "$status" -ne 0 ]; then
            echo "VHMake failed on $input (-f $format, exit $status): $message" >&2
            exit 1
        fi
        case $format in
            online) kind="XML" ;;
            quick) kind="Fast Infoset" ;;
        esac
        echo "  wrote $target ($kind, $(stat -c %s "$target") bytes, from $(basename "$input"))"
    done
done
"$vhmake" -i "$root/resources/samples/sample.fig" -o "$out/sample-fig.json" -f json
echo "  wrote $out/sample-fig.json (decoded Figma canvas, $(stat -c %s "$out/sample-fig.json") bytes)"

export QT_QPA_PLATFORM=offscreen
"$root/build/bench/vh-firoundtrip" "$root/resources/samples/sample.design"
