#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time over a
# copy of its seed corpus. Any finding fails the run.
#   tests/fuzz/uruchom.sh [build directory] [seconds per target]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$top/build-fuzz}")
seconds=${2:-60}

CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAJEMNICE_FUZZ=ON -DTAJEMNICE_TESTS=OFF >/dev/null
cmake --build "$build" -j --target czytnik_fuzz gra_fuzz

passed=0
failed=0
for target in czytnik gra; do
  corpus=$(mktemp -d)
  cp "$top/tests/fuzz/korpus/$target/"* "$corpus/"
  log="$build/$target-fuzz.log"
  if (cd "$build" && "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 "$corpus" >"$log" 2>&1); then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    tail -n 40 "$log"
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  echo "${target}_fuzz: $runs executions in ${seconds} s"
  rm -rf "$corpus"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
