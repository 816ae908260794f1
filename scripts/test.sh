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

# The window tests open a real window: without a display, start a virtual one (Xvfb picks a
# free display number itself, so parallel runs do not collide). Where none can start, say why;
# those tests then skip.
start_virtual_display() {
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "test.sh: no Xvfb (scripts/setup.sh installs xvfb): the window tests will be skipped"
    return
  fi
  local numberFile log
  numberFile="$(mktemp)"
  log="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" 2>"$log" &
  xvfbPid=$!
  for _ in $(seq 100); do
    if [ -s "$numberFile" ] || ! kill -0 "$xvfbPid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ -s "$numberFile" ]; then
    export DISPLAY=":$(tr -d '[:space:]' <"$numberFile")"
    echo "test.sh: window tests run on the virtual display $DISPLAY"
  else
    echo "test.sh: the virtual display did not start: the window tests will be skipped"
    sed 's/^/  Xvfb: /' "$log" | tail -5
    kill "$xvfbPid" 2>/dev/null || true
    xvfbPid=""
  fi
  rm -f "$numberFile" "$log"
}
xvfbPid=""
stop_virtual_display() {
  if [ -n "$xvfbPid" ]; then kill "$xvfbPid" 2>/dev/null || true; fi
}
trap stop_virtual_display EXIT
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then start_virtual_display; fi

# The robots' play-through runs as a step of its own below.
ctest --preset asan -E 'GameProcessTest\.TheRobotsAlonePlayTheSampleStoryToItsEndAndFindNothingLeftAfter'
# The whole sample story, unattended: the developer build's game itself (game --play-through),
# headless over a fresh folder whose preferences hold "LazyManMode" = 1, against the local
# service it starts; after the start menu's taps only the robots act, then a second start over
# the same folder finds nothing left for them. Budget: 10 minutes of wall time; the time it
# took is printed.
robotsStart=$(date +%s)
timeout 600 ./build/asan/app/app_tests --gtest_filter='GameProcessTest.TheRobotsAlonePlayTheSampleStoryToItsEndAndFindNothingLeftAfter'
echo "test.sh: the robots played the sample story in $(( $(date +%s) - robotsStart )) s"
# A shipped build carries none of the developer tools (the release game alone, no release tests).
bash scripts/release_check.sh
