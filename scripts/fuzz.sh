#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (build/fuzz) and runs each for SECONDS over
# its seeds (tests/fuzz/seeds/<name>); new inputs go to a scratch corpus, never into the seeds.
# Usage: scripts/fuzz.sh SECONDS [name...]   (names: xmesh ini language ...; default all)
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-5}
shift || true
jobs=${VDX_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVDX_SANITIZE=ON \
  -DVDX_FUZZ=ON -DVDX_BENCH=OFF >/dev/null
cmake --build build/fuzz -j"$jobs" --target vdx_fuzz >/dev/null

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in tests/fuzz/*_fuzz.cpp; do
    n=$(basename "$f" _fuzz.cpp)
    names+=("$n")
  done
fi

# Leaks count here, whatever the tests ran with.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for n in "${names[@]}"; do
  corpus=$(mktemp -d)
  out=build/fuzz/fuzz-$n
  mkdir -p "$out"
  echo "fuzz $n: ${secs}s"
  if ! build/fuzz/tests/fuzz/${n}_fuzz -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$out/" "$corpus" "tests/fuzz/seeds/$n" \
      >"$out/log.txt" 2>&1; then
    rm -rf "$corpus"
    tail -40 "$out/log.txt"
    echo "fuzz $n: failed; the input is in $out/"
    exit 1
  fi
  rm -rf "$corpus"
  grep -E "^stat::(number_of_executed_units|peak_rss_mb)" "$out/log.txt" | tr '\n' ' '
  echo
done
