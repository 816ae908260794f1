#!/usr/bin/env bash
# Configures and builds one preset (debug, release or asan).
set -euo pipefail
preset="${1:-debug}"
cd "$(dirname "$0")/.."
# Let clones in other folders share one compiler cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
