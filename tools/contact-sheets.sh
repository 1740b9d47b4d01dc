#!/bin/sh
# Plays the whole game headless (the walkthrough test) and writes two contact sheets into DIR:
# every level's first frame (levels-start.png) and every level at its win (levels-won.png).
#
#   tools/contact-sheets.sh DIR
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:?usage: tools/contact-sheets.sh DIR}" && cd "$1" && pwd)
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$root/tools/walkthrough-shots.sh" "$shots"
/usr/bin/python3 "$root/tools/sheets/contact_sheet.py" "$shots" "$out"
