#!/usr/bin/env bash
# Configures and builds one preset (debug, release or asan).
set -euo pipefail
preset="${1:-debug}"
cd "$(dirname "$0")/.."
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
