#!/usr/bin/env bash
# Measures the window, the program's whole-process starts and the page's weight, then runs the
# benchmarks of a build folder; the last line printed is the generation/draws ratio.
# Usage: scripts/bench.sh [build-dir] [web-page-dir] [benchmark options]
set -euo pipefail
build="${1:-build}"
page="${2:-build-web/page}"
shift 2 || shift $# || true
binary="$build/bench/tessal_bench"
if [ ! -x "$binary" ]; then
  echo "error: $binary not found; build with -DTESSAL_BENCH=ON first" >&2
  exit 1
fi
bash "$(dirname "$0")/bench-window.sh" "$build"
"$build/bench/tessal_process_starts" "$build/tessal"

# The page's program as a browser fetches it: each file raw and gzipped at level 9 by Node.js's
# zlib, as the browser test weighs it (GNU gzip -9 packs it a few hundred bytes smaller), in KB of
# 1000 bytes.
for file in tessal.wasm tessal.js; do
  [ -f "$page/$file" ] || { echo "error: $page/$file not found (make web)" >&2; exit 1; }
done
kb() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1000 }'; }
raw=0
packed=0
for file in tessal.wasm tessal.js; do
  r="$(wc -c <"$page/$file")"
  p="$(node -e 'const fs = require("fs"), zlib = require("zlib");
    console.log(zlib.gzipSync(fs.readFileSync(process.argv[1]), { level: 9 }).length);' "$page/$file")"
  echo "page $file: $(kb "$r") KB, $(kb "$p") KB gzipped"
  raw=$((raw + r))
  packed=$((packed + p))
done
echo "page tessal.wasm + tessal.js: $(kb "$raw") KB, $(kb "$packed") KB gzipped (targets at most 120 KB and 45 KB)"

# The library's notes go to stderr before the results; merged so the ratio stays the last line.
"$binary" "$@" 2>&1
