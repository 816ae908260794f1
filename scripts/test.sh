#!/usr/bin/env bash
# Sets everything up, builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# No include may go up or sideways against the layers and platform/FLOORS.
python3 scripts/check_includes_test.py
python3 scripts/check_includes.py
bash scripts/build.sh asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The authored content must load without problems before the tests run.
./build/asan/tools/content_check content
ctest --preset asan
