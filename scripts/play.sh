#!/usr/bin/env bash
# Sets everything up, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The game only (it brings the local publisher service it starts), not the tests and benchmarks.
bash scripts/build.sh release game
exec ./build/release/app/game "$@"
