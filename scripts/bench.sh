#!/usr/bin/env bash
# Measures the window, then runs the benchmarks of a build folder; the last line printed is the
# generation/draws ratio.
set -euo pipefail
build="${1:-build}"
shift || true
binary="$build/bench/tessal_bench"
if [ ! -x "$binary" ]; then
  echo "error: $binary not found; build with -DTESSAL_BENCH=ON first" >&2
  exit 1
fi
bash "$(dirname "$0")/bench-window.sh" "$build"
# The library's notes go to stderr before the results; merged so the ratio stays the last line.
"$binary" "$@" 2>&1
