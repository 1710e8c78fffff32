#!/usr/bin/env bash
# VHMake against kiwi-schema (Node) on a generated Figma file, whole
# processes side by side: wall time and peak memory (/usr/bin/time -v).
#   bench/bench_vhmake.sh [NODES] [ROUNDS]      defaults: 100000 nodes, 3 rounds
# Rounds are interleaved so that a busy machine slows every contender alike;
# the best wall time and the peak memory of that run are reported.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
nodes=${1:-100000}
rounds=${2:-3}
build="${VH_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" --target VHMake bench_figma >/dev/null
vhmake="$build/converter/VHMake"
kiwi="$root/tests/design/import/figma/node/node_modules/kiwi-schema"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/bench_figma" --write-canvas "$work/canvas.fig" --nodes "$nodes"
# The archive stores the canvas as it is, like the application's own files.
python3 - "$work/canvas.fig" "$work/generated.fig" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_STORED) as z:
    z.write(sys.argv[1], "canvas.fig")
PY

# The Node peer: decompress and decode the canvas container with kiwi-schema;
# with an output name, also write the decoded message as indented JSON.
cat > "$work/kiwi-json.js" <<'JS'
'use strict';
const fs = require('fs');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const kiwi = require(process.env.KIWI_SCHEMA);
function chunk(data) {
    if (data.length >= 4 && data.readUInt32LE(0) === 0xfd2fb528)
        return execFileSync('zstd', ['-d', '-c', '-q'], { input: data, maxBuffer: 1 << 30 });
    return zlib.inflateRawSync(data);
}
const data = fs.readFileSync(process.argv[2]);
const schemaLength = data.readUInt32LE(12);
const schemaBytes = chunk(data.subarray(16, 16 + schemaLength));
const messageLength = data.readUInt32LE(16 + schemaLength);
const messageBytes = chunk(data.subarray(20 + schemaLength, 20 + schemaLength + messageLength));
const message = kiwi.compileSchema(kiwi.decodeBinarySchema(schemaBytes)).decodeMessage(messageBytes);
if (process.argv[3]) {
    const text = JSON.stringify(message, (key, value) => {
        if (typeof value === 'bigint')
            return Number(BigInt.asIntN(64, value));
        if (value instanceof Uint8Array)
            return Array.from(value);
        return value;
    }, 4);
    fs.writeFileSync(process.argv[3], text);
}
JS

have_node=1
if ! command -v node >/dev/null 2>&1 || [ ! -f "$kiwi/package.json" ]; then
    have_node=0
    echo "node or kiwi-schema missing (scripts/setup-node.sh): the Node rows are skipped"
fi

names=("VHMake -f json" "VHMake -f quick" "node kiwi-schema decode + JSON" "node kiwi-schema decode only")
run_case() {
    case $1 in
        0) "$vhmake" -f json -i "$work/generated.fig" -o "$work/out.json" ;;
        1) "$vhmake" -f quick -i "$work/generated.fig" -o "$work/out.design" ;;
        2) KIWI_SCHEMA="$kiwi" node --max-old-space-size=16384 "$work/kiwi-json.js" "$work/canvas.fig" "$work/node.json" ;;
        3) KIWI_SCHEMA="$kiwi" node --max-old-space-size=16384 "$work/kiwi-json.js" "$work/canvas.fig" ;;
    esac
}
export -f run_case
export vhmake work kiwi

declare -A best_time best_rss
cases=(0 1)
[ "$have_node" = 1 ] && cases+=(2 3)
for ((r = 1; r <= rounds; r++)); do
    for c in "${cases[@]}"; do
        /usr/bin/time -v -o "$work/time.txt" bash -c "run_case $c" >/dev/null
        wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0;
                for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s}' "$work/time.txt")
        rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
        if [ -z "${best_time[$c]:-}" ] || awk -v a="$wall" -v b="${best_time[$c]}" 'BEGIN {exit !(a < b)}'; then
            best_time[$c]=$wall
            best_rss[$c]=$rss
        fi
    done
done

echo
echo "Generated Figma file: $nodes nodes, canvas $(stat -c %s "$work/canvas.fig") bytes;" \
     "JSON written by VHMake $(stat -c %s "$work/out.json") bytes${have_node:+}"
[ "$have_node" = 1 ] && echo "JSON written by node: $(stat -c %s "$work/node.json") bytes"
printf '%-34s %12s %14s\n' "whole process (best of $rounds)" "wall s" "peak RSS MiB"
for c in "${cases[@]}"; do
    printf '%-34s %12.2f %14.1f\n' "${names[$c]}" "${best_time[$c]}" "$(awk -v k="${best_rss[$c]}" 'BEGIN {print k / 1024}')"
done
if [ "$have_node" = 1 ]; then
    awk -v j="${best_time[0]}" -v q="${best_time[1]}" -v nj="${best_time[2]}" -v nd="${best_time[3]}" 'BEGIN {
        printf "node decode+JSON / VHMake -f json: %.2fx\n", nj / j
        printf "node decode only / VHMake -f quick: %.2fx\n", nd / q }'
fi

# The real sample, when it is there: the same pair of whole processes. Each
# takes some tens of milliseconds, below what time(1) resolves, so the
# rounds are many and timed here.
sample="$root/../shared/fixtures/real/shapes-sample.fig"
if [ -f "$sample" ] && [ "$have_node" = 1 ]; then
    python3 - "$sample" "$work/sample-canvas.fig" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z, open(sys.argv[2], "wb") as out:
    out.write(z.read("canvas.fig"))
PY
    sample_rounds=$((rounds * 10))
    now() { date +%s%N; }
    ours=() theirs=()
    for ((r = 1; r <= sample_rounds; r++)); do
        t0=$(now)
        "$vhmake" -f quick -i "$sample" -o "$work/sample.design" >/dev/null
        t1=$(now)
        KIWI_SCHEMA="$kiwi" node "$work/kiwi-json.js" "$work/sample-canvas.fig" >/dev/null
        t2=$(now)
        ours+=($(((t1 - t0) / 1000)))
        theirs+=($(((t2 - t1) / 1000)))
    done
    median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) / 1000}'; }
    best() { printf '%s\n' "$@" | sort -n | head -1 | awk '{print $1 / 1000}'; }
    echo
    echo "Real sample $(basename "$sample"): whole processes, $sample_rounds alternating rounds"
    printf '%-34s %12s %12s\n' "" "best ms" "median ms"
    printf '%-34s %12.1f %12.1f\n' "VHMake -f quick" "$(best "${ours[@]}")" "$(median "${ours[@]}")"
    printf '%-34s %12.1f %12.1f\n' "node kiwi-schema decode only" "$(best "${theirs[@]}")" "$(median "${theirs[@]}")"
    awk -v q="$(median "${ours[@]}")" -v n="$(median "${theirs[@]}")" 'BEGIN {
        printf "VHMake -f quick / node decode only (medians): %.2fx\n", q / n }'
elif [ ! -f "$sample" ]; then
    echo "real sample $sample not found: its rows are skipped"
fi
