#!/usr/bin/env bash
# Runs the benchmarks of a build folder; the last line printed is the generation/draws ratio.
set -euo pipefail
build="${1:-build}"
shift || true
binary="$build/bench/tessal_bench"
if [ ! -x "$binary" ]; then
  echo "error: $binary not found; build with -DTESSAL_BENCH=ON first" >&2
  exit 1
fi
# The library's notes go to stderr before the results; merged so the ratio stays the last line.
"$binary" "$@" 2>&1
