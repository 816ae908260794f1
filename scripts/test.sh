#!/usr/bin/env bash
# Sets everything up, builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The authored content must load without problems before the tests run.
./build/asan/tools/content_check content
ctest --preset asan
