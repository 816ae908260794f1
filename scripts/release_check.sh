#!/usr/bin/env bash
# Checks that a shipped build carries none of the developer tools: the console, its options,
# the dialogue skipper and the statistics dialog leave no class name or label in the release
# game, and at run time the testers' access code is only a redeem code there. Builds the release game alone first (no release tests) unless a built executable is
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

# At run time: the testers' access code (the developer setting's), typed into the redeem dialog
# of the release game headless, is a plain code: the local service refuses it ("兑换失败" and
# its message) and nothing of the console opens. A few hundred frames past the login.
code=$(sed -n 's/.*"DebugAccessCode": *"\([^"]*\)".*/\1/p' content/developer/DebugToolsSetting.json)
if [ -z "$code" ]; then
  echo "release_check: no access code in content/developer/DebugToolsSetting.json" >&2
  exit 1
fi
persistent=$(mktemp -d)
trap 'rm -rf "$persistent"' EXIT
if ! out=$(timeout 180 "$game" --headless --frames 1500 --persistent-dir "$persistent" --data-dir content \
             --redeem "$code" 2>&1); then
  echo "$out" | tail -n 20 >&2
  echo "release_check: the release game did not run to its end" >&2
  exit 1
fi
if ! grep -q -F "game: tip 兑换失败" <<<"$out" || grep -q -F "打开控制台" <<<"$out"; then
  grep -F -e "game:" -e "兑换" <<<"$out" | head -n 20 >&2
  echo "release_check: the access code was not answered as a plain redeem code" >&2
  exit 1
fi
echo "release_check: the access code is a plain redeem code there: $(grep -F -A1 "game: tip 兑换失败" <<<"$out" | tail -n 1)"
