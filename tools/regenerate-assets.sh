#!/bin/sh
# Regenerates the game's rendered art and sound from their sources in tools/art and tools/sound.
#
#   tools/regenerate-assets.sh           rewrite the committed files under content/Resources
#   tools/regenerate-assets.sh --check   render into a scratch folder and report every committed
#                                        file that differs from its source (exit status 1;
#                                        77, "skipped", when a tool is missing)
#   tools/regenerate-assets.sh --sheets DIR   write contact sheets of every picture set (each
#                                        level's stages with their objects placed) into DIR,
#                                        leaving content/ as it is
#
# Needs /usr/bin/python3 with python3-pil and python3-numpy, rsvg-convert (librsvg2-bin), sox and
# oggenc (vorbis-tools). The output is byte-for-byte repeatable with the same tool versions
# (Debian 12's); another version of a tool may encode the same picture or sound differently, and
# --check then reports it although nothing is wrong.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
py=/usr/bin/python3

missing_tools() {
    for tool in rsvg-convert sox oggenc; do
        command -v "$tool" >/dev/null 2>&1 || echo "$tool"
    done
    "$py" -c "import PIL, numpy" 2>/dev/null || echo "python3-pil or python3-numpy"
}

render() {
    out=$1
    # the sounds and the pictures are independent: make them side by side
    "$py" "$root/tools/sound/make_sounds.py" "$out" &
    sounds=$!
    "$py" "$root/tools/art/build_art.py" "$out"
    wait $sounds
}

case "${1:-}" in
"")
    render "$root/content/Resources"
    ;;
--check)
    missing=$(missing_tools)
    if [ -n "$missing" ]; then
        echo "skipped: missing" $missing
        exit 77
    fi
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    render "$scratch"
    status=0
    # every generated file must be committed unchanged
    for f in $(cd "$scratch" && find . -type f | sort); do
        if ! cmp -s "$scratch/$f" "$root/content/Resources/$f"; then
            echo "differs from its source: content/Resources/${f#./}"
            status=1
        fi
    done
    # and nothing stale lies in the generated folders
    for dir in $(cd "$scratch" && find . -mindepth 1 -maxdepth 1 -type d | sort); do
        for f in $(cd "$root/content/Resources" && find "$dir" -type f | sort); do
            if [ ! -e "$scratch/$f" ]; then
                echo "made by no source: content/Resources/${f#./}"
                status=1
            fi
        done
    done
    [ $status -eq 0 ] && echo "all generated files match their sources"
    exit $status
    ;;
--sheets)
    [ $# -eq 2 ] || { sed -n '2,13p' "$0" >&2; exit 2; }
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    "$py" "$root/tools/art/build_art.py" "$scratch" --sheets "$2"
    echo "contact sheets in $2"
    ;;
*)
    sed -n '2,13p' "$0" >&2
    exit 2
    ;;
esac
