#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game
# (try --help). With no display the first scene runs headless for a few seconds and the game
# prints where its screenshots are.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh" "$here/build-play" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVANE_TESTS=OFF -DBREVANE_BENCH=OFF >&2
# The packaged content unless the arguments name a content folder of their own.
content=(--content "$here/content")
for arg in "$@"; do
  case "$arg" in --content|--content=*) content=() ;; esac
done
exec "$here/build-play/app/brevane" "${content[@]}" "$@"
