#!/usr/bin/env bash
# Runs the benchmarks of a build folder.
set -euo pipefail
build="${1:-build}"
echo "no benchmarks yet"
