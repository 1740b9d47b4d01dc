#!/bin/sh
# Plays the whole game headless (the walkthrough test) and leaves its screenshots and step log
# (steps.tsv) in DIR: what the contact sheets and the answer pictures are made from.
#
#   tools/walkthrough-shots.sh DIR
#
# Builds build/ first when the walkthrough test is not there; installs python3-pil when missing
# (the tools that read the shots need it). A walk that stalls still leaves the shots up to it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:?usage: tools/walkthrough-shots.sh DIR}" && cd "$1" && pwd)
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
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$test_bin" --gtest_filter='Walkthrough.*' --gtest_brief=1) || \
    echo "the walkthrough did not finish; the shots go as far as it got"
rm -rf "$out"/*
cp -r "$work/walkthrough-shots/." "$out/"
