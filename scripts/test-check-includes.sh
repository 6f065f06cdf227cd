#!/usr/bin/env bash
# Shows that the include check catches each kind of broken rule: a scratch copy of the tree's folders gets one bad
# include at a time, and the check must fail naming that file and include, then pass again once it is removed.
set -uo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
SRC="$(cd "$HERE/.." && pwd)"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
for d in engine platform detector core capture gameplay content app; do
  [ -d "$SRC/$d" ] && cp -r "$SRC/$d" "$SCRATCH/$d"
done

status=0
"$HERE/check-includes.sh" "$SCRATCH" > /dev/null || { echo "the untouched copy fails the check"; status=1; }

# file to add | include line
cases=(
  'engine/scene/Bad.h|#include "core/flow/StateManager.h"'
  'platform/sdl/Bad.cpp|#include "content/GameScene.h"'
  'detector/Bad.cpp|#include "capture/bridge/OpenCvController.h"'
  'core/flow/Bad.cpp|#include <SDL.h>'
  'capture/bridge/Bad.cpp|#include <opencv2/core.hpp>'
  'gameplay/Bad.h|#include <linux/videodev2.h>'
  'content/Bad.cpp|#include <nlohmann/json.hpp>'
  'engine/loop/Bad.cpp|#include "detector/DetectorControl.h"'
  'engine/ui/Bad.cpp|#include "platform/sim/Picture.h"'
  'engine/scene/Bad2.cpp|#include <nlohmann/json.hpp>'
)
for c in "${cases[@]}"; do
  file="${c%%|*}"
  line="${c#*|}"
  printf '%s\n' "$line" > "$SCRATCH/$file"
  out=$("$HERE/check-includes.sh" "$SCRATCH")
  rc=$?
  if [ "$rc" -ne 1 ] || ! grep -qF "$file" <<< "$out" || ! grep -qF "$line" <<< "$out"; then
    echo "not caught: $line in $file (exit $rc): $out"
    status=1
  fi
  rm "$SCRATCH/$file"
  "$HERE/check-includes.sh" "$SCRATCH" > /dev/null || { echo "still failing after removing $file"; status=1; }
done
[ "$status" -eq 0 ] && echo "every broken rule was caught"
exit "$status"
