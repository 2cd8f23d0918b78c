#!/bin/sh
# Instructions per call of a benchmark's measured steps, under callgrind: the steady figure
# a shared machine's timings are too noisy to give.
# Usage: bench/instructions.sh BUILD_DIR BENCH [FUNCTION...]   (default functions: UpdateAll QueueAll)
set -eu
build=$1
name=$2
shift 2
[ $# -gt 0 ] || set -- UpdateAll QueueAll
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" "$build/bench/$name" --benchmark_min_time=0.01 >/dev/null 2>&1
python3 - "$out" "$@" <<'PY'
import re, sys
path, wanted = sys.argv[1], sys.argv[2:]
names, calls, cost = {}, {}, {}
callee, pending = None, False
for line in open(path, encoding="utf-8", errors="replace"):
    m = re.match(r"cfn=\((\d+)\)(?: (.*))?", line)
    if m:
        if m.group(2):
            names[m.group(1)] = m.group(2).strip()
        callee = m.group(1)
        continue
    m = re.match(r"calls=(\d+)", line)
    if m:
        calls[callee] = calls.get(callee, 0) + int(m.group(1))
        pending = True
        continue
    if pending:
        cost[callee] = cost.get(callee, 0) + int(line.split()[1])
        pending = False
        continue
    m = re.match(r"fn=\((\d+)\) (.*)", line)
    if m:
        names[m.group(1)] = m.group(2).strip()
for w in wanted:
    for i, n in names.items():
        if re.search(r"\b" + re.escape(w) + r"\(", n) and calls.get(i):
            print(f"{w}: {cost[i] / calls[i]:,.0f} instructions a call ({calls[i]} calls)")
PY
