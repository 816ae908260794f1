#!/usr/bin/env bash
# Configures and builds one preset (debug, release or asan): every target, or only the
# targets named after it (scripts/play.sh builds the game alone, with what it starts).
set -euo pipefail
preset="${1:-debug}"
shift || true
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cd "$(dirname "$0")/.."
# Let clones in other folders share one compiler cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# A sanitizer compile of a large test file takes up to 2 GiB: run no more jobs than the
# memory holds, so that a small machine builds slowly instead of killing compilers.
jobs=$(nproc)
avail_kib=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
if [ "${avail_kib:-0}" -gt 0 ]; then
  by_memory=$(( avail_kib / (2 * 1024 * 1024) ))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${GAME_BUILD_JOBS:-$jobs}" "${targets[@]}"
