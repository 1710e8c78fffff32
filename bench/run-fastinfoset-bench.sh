#!/usr/bin/env bash
# Builds and runs the Fast Infoset benchmark, including the Java library's
# figures (javac comes from default-jdk-headless, installed here when missing).
#   bench/run-fastinfoset-bench.sh [--elements N] [--repeat R] [--dir DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${VH_BUILD_DIR:-$root/build}"
jar="${VH_FASTINFOSET_JAR:-/usr/share/java/FastInfoset.jar}"

"$root/scripts/build.sh" --target bench_fastinfoset

java_args=()
if ! command -v javac >/dev/null 2>&1; then
    echo "javac missing: installing default-jdk-headless"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq || true
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends default-jdk-headless >/dev/null || true
fi
if command -v javac >/dev/null 2>&1 && [ -f "$jar" ]; then
    classes="$build/bench/java-classes"
    mkdir -p "$classes"
    javac -cp "$jar" -d "$classes" "$root/bench/java/FiBench.java"
    java_args=(--java-classpath "$classes:$jar")
else
    echo "Java figures skipped (need javac and $jar from libfastinfoset-java)"
fi

export QT_QPA_PLATFORM=offscreen
exec "$build/bench/bench_fastinfoset" "${java_args[@]}" "$@"
