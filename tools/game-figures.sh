#!/bin/sh
# Prints the whole game's size and memory figures: the peak memory of the thirty-level autoplay
# (the walkthrough test, every level played from the level select to its win, headless) and the
# size of the packaged content (files, bytes, and compressed as one archive).
#
#   tools/game-figures.sh
#
# Builds build/ first when the walkthrough test is not there. Needs /usr/bin/time (package "time").
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BREVANE_BUILD:-$root/build}
test_bin="$build/tests/game/walkthrough/bv_walkthrough_tests"
[ -x "$test_bin" ] || "$root/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -v "$test_bin" \
    --gtest_filter='Walkthrough.EveryLevelFromTheLevelSelectToTheWin' --gtest_brief=1 >"$work/log" 2>&1) || {
    tail -n 30 "$work/log"; echo "the walkthrough failed"; exit 1; }
levels=$(ls "$work/walkthrough-shots" | grep -c -- '-won\.png$' || true)
peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/log")
echo "autoplay: $levels levels won, peak memory $((peak / 1024)) MB"
files=$(find "$root/content" -type f | wc -l)
bytes=$(du -sb "$root/content" | cut -f1)
packed=$(tar -C "$root" -czf - content | wc -c)
echo "content: $files files, $((bytes / 1024)) KiB, $((packed / 1024)) KiB as a compressed archive"
