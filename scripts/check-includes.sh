#!/usr/bin/env bash
# Checks the one-way include rules of the tree below ROOT (default: the project):
#  - engine/, platform/ and detector/ include nothing of the game (the six subsystems, content/, app/);
#  - the six subsystems and content/ include no SDL, OpenCV, V4L2 or nlohmann header;
#  - engine/ includes nothing from platform/ or detector/, and only engine/io includes nlohmann.
# Prints each offending file and include and exits 1 when any rule is broken.
set -uo pipefail
ROOT="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$ROOT" || exit 2

GAME='(core|capture|gameplay|screens|tutorials|devtools|content|app)/'
BACKENDS='<(SDL[^>]*|SDL2/[^>]*|opencv2?/[^>]*|linux/videodev2\.h|libv4l2\.h|libv4lconvert\.h|nlohmann/[^>]*)>|"(SDL[^"]*|opencv2?/[^"]*|nlohmann/[^"]*)"'
failed=0

# check FOLDERS... -- PATTERN RULE: reports every include line in the folders' sources that matches PATTERN.
check() {
  local folders=() pattern rule
  while [ "$1" != "--" ]; do folders+=("$1"); shift; done
  shift
  pattern="$1"
  rule="$2"
  local existing=()
  for f in "${folders[@]}"; do [ -d "$f" ] && existing+=("$f"); done
  [ "${#existing[@]}" -eq 0 ] && return
  local hits
  hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.c' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*(${pattern})" "${existing[@]}")
  if [ -n "$hits" ]; then
    while IFS= read -r hit; do
      echo "include rule broken ($rule): ${hit%%:*}: $(echo "${hit#*:*:}" | sed 's/^[[:space:]]*//')"
    done <<< "$hits"
    failed=1
  fi
}

check engine platform detector -- "\"${GAME}" "engine, platform and detector include nothing of the game"
check core capture gameplay screens tutorials devtools content -- "${BACKENDS}" \
  "the game includes no SDL, OpenCV, V4L2 or nlohmann header"
check engine -- '"(platform|detector)/' "the engine includes nothing from platform or detector"
engine_but_io=()
for d in engine/*/; do [ "$d" != "engine/io/" ] && engine_but_io+=("${d%/}"); done
check "${engine_but_io[@]}" -- '<nlohmann/[^>]*>|"nlohmann/[^"]*"' "only engine/io includes nlohmann"

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "include rules hold"
