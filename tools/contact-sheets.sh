#!/bin/sh
# Plays the whole game headless (the walkthrough test) and writes two contact sheets into DIR:
# every level's first frame (levels-start.png) and every level at its win (levels-won.png).
#
#   tools/contact-sheets.sh DIR
#
# Builds build/ first when the walkthrough test is not there; installs python3-pil when missing.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:?usage: tools/contact-sheets.sh DIR}" && cd "$1" && pwd)
build=${BREVANE_BUILD:-$root/build}
test_bin="$build/tests/game/walkthrough/bv_walkthrough_tests"
if [ ! -x "$test_bin" ]; then
    "$root/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if ! /usr/bin/python3 -c "import PIL" 2>/dev/null; then
    sudo_cmd=""; [ "$(id -u)" -eq 0 ] || sudo_cmd=sudo
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq python3-pil
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# a stalled level still leaves the sheets of the levels before it
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$test_bin" --gtest_filter='Walkthrough.*' --gtest_brief=1) || \
    echo "the walkthrough did not finish; the sheets show the levels it reached"
/usr/bin/python3 "$root/tools/sheets/contact_sheet.py" "$work/walkthrough-shots" "$out"
