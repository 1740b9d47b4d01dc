#!/bin/sh
# Renders the answer pages' pictures (content/Resources/Answers/aN_k.png) from the level scenes:
# plays the whole game headless and frames the moment each page explains (make_answers.py says
# how). Run it after changing a level or its walk, and commit the pictures.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$root/tools/walkthrough-shots.sh" "$shots"
/usr/bin/python3 "$root/tools/answers/make_answers.py" "$shots" "$root/content/Resources"
