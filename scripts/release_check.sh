#!/usr/bin/env bash
# Checks that a shipped build carries none of the developer tools: the console, its options,
# the dialogue skipper and the statistics dialog leave no class name or label in the release
# game. Builds the release game alone first (no release tests) unless a built executable is
# named: scripts/release_check.sh [path/to/game].
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-}"
if [ -z "$game" ]; then
  bash scripts/build.sh release game
  game=build/release/app/game
fi
if [ ! -x "$game" ]; then
  echo "release_check: no game executable at $game" >&2
  exit 2
fi
found=0
for needle in DebugConsoleOptions DebugConsoleHost GameSceneDebugTools DialogueTreeSkipper UIGameStatWatcher \
              DebugOptionsPanel DebugOptionsRegistry 跳过当前对话 打开统计UI 打开控制台 允许重复点鞭炮 行程完成次数; do
  if grep -a -q -F "$needle" "$game"; then
    echo "release_check: \"$needle\" is in $game" >&2
    found=1
  fi
done
# The developer components of the game scene and the configuration file tools.
for needle in AddColorTransitionTool ContactPropertyDebugger RedDotControlPanel RunCommandInEditor UiDialogDebugger \
              UserSessionDebugger RemoteConfigEncryptor GenerateXyzConfigAttribute 已同意用户协议 "====> Encrypt "; do
  if grep -a -q -F "$needle" "$game"; then
    echo "release_check: \"$needle\" is in $game" >&2
    found=1
  fi
done
if [ "$found" -ne 0 ]; then exit 1; fi
echo "release_check: $game carries none of the developer tools"
