#!/usr/bin/env bash
# Lists the include arrows between the game's folders that run against the layer
# order written in the README, and counts them.
#
#   scripts/layer-check.sh            the arrows against the order, and their count
#   scripts/layer-check.sh --max N    the same; fails when there are more than N
#   scripts/layer-check.sh --strict   counts the includes of the two handed-down records too
#
# An arrow is a pair of folders (from, to) with at least one #include "to/..." in
# a file of `from`. The order runs from the top: a folder may include the folders
# below it. The design hands its two records down to every layer, so an include of
# app/game_app.h (GameApp) or level/level_context.h (LevelContext) is allowed from
# below and is listed apart; --strict counts those too.
set -euo pipefail
cd "$(dirname "$0")/.."

order=(app screens level gameplay enemies persist present platform)
handed_down='^(app/game_app\.h|level/level_context\.h)$'

max=""
strict=0
while [ $# -gt 0 ]; do
  case "$1" in
    --max) max="$2"; shift 2 ;;
    --strict) strict=1; shift ;;
    *) echo "usage: $0 [--max N] [--strict]" >&2; exit 2 ;;
  esac
done

declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

declare -A against=() handed=()
for from in "${order[@]}"; do
  [ -d "$from" ] || continue
  while IFS= read -r header; do
    to="${header%%/*}"
    [ -n "${rank[$to]:-}" ] && [ "$to" != "$from" ] || continue
    [ "${rank[$to]}" -lt "${rank[$from]}" ] || continue
    if [ "$strict" -eq 0 ] && [[ "$header" =~ $handed_down ]]; then
      handed["$from -> $to"]+=" $header"
    else
      against["$from -> $to"]+=" $header"
    fi
  done < <(grep -rhoE '^#include "[a-z_]+/[a-z_0-9.]+"' "$from" | sed -E 's/^#include "(.*)"$/\1/' | sort -u)
done

echo "Layer order, top first: ${order[*]}"
for arrow in "${!handed[@]}"; do echo "handed down: $arrow (${handed[$arrow]# })"; done | sort
for arrow in "${!against[@]}"; do echo "against: $arrow (${against[$arrow]# })"; done | sort
count=${#against[@]}
echo "arrows against the order: $count"
if [ -n "$max" ] && [ "$count" -gt "$max" ]; then
  echo "more than the $max allowed: move the code or the include, or change the order in the README" >&2
  exit 1
fi
