#!/usr/bin/env bash
# Builds the benchmarks in the optimised (release) build and runs each of them. Extra arguments go
# to every benchmark program (e.g. --benchmark_filter=Certificate).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

cmake --preset release -DPELMORA_BUILD_BENCH=ON >/dev/null
programs=()
for source in bench/bench_*.cpp; do
  programs+=("$(basename "$source" .cpp)")
done
cmake --build --preset release --target "${programs[@]}"
for program in "${programs[@]}"; do
  echo "== $program"
  QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "build/release/bench/$program" "$@"
done
