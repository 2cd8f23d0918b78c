#!/bin/bash
# Runs every fuzz target in a build folder for a fixed time each, from its seed corpus.
# Every target runs even after one fails; the exit code says whether any did.
# Usage: tools/run_fuzz.sh BUILD_DIR SECONDS
set -uo pipefail
build=$(cd "${1:-build-fuzz}" && pwd)
seconds=${2:-30}
root="$(cd "$(dirname "$0")/.." && pwd)"
shopt -s nullglob
failed=()
for target in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    seeds="$root/tests/fuzz/corpus/${name#fuzz_}"
    work=$(mktemp -d)
    [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
    echo "fuzz $name for ${seconds}s"
    if ! (cd "$work" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$root/tests/lsan.supp \
        "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/" "$work" 2>&1 | tail -n 20); then
        failed+=("$name")
        # Keep what it found where a developer can see it.
        mkdir -p "$root/build-fuzz-findings/$name"
        cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* "$root/build-fuzz-findings/$name/" 2>/dev/null
    fi
    rm -rf "$work"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz findings in: ${failed[*]}"
    exit 1
fi
echo "fuzz: all targets ran clean"
