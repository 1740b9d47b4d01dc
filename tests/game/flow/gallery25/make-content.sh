#!/usr/bin/env bash
# Makes a content folder for trying the achievement gallery by hand: the shipped content with a
# table of 25 achievements (three pages: 12, 12 and 1; the badges repeat).
#   tests/game/flow/gallery25/make-content.sh /tmp/gallery25
#   ./play.sh --content /tmp/gallery25 --scene AchievementScene
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)"
out="${1:?usage: make-content.sh OUT_FOLDER}"
rm -rf "$out"
cp -r "$here/content" "$out"
{
  echo "["
  for i in $(seq 1 25); do
    sep=","; [ "$i" = 25 ] && sep=""
    echo "  {\"ID\": $i, \"Path\": \"Achievements/Achb$(( (i - 1) % 12 + 1 ))\"}$sep"
  done
  echo "]"
} > "$out/Resources/Configs/AchievementCfg.json"
echo "content with 25 achievements in $out"
