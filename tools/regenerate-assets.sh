#!/bin/sh
# Regenerates the game's rendered art and sound from their sources in tools/art and tools/sound.
#
#   tools/regenerate-assets.sh           rewrite the committed files under content/Resources
#   tools/regenerate-assets.sh --check   render into a scratch folder and report every committed
#                                        file that differs from its source (exit status 1)
#
# Needs /usr/bin/python3 with python3-pil and python3-numpy, rsvg-convert (librsvg2-bin), sox and
# oggenc (vorbis-tools). The output is byte-for-byte repeatable with the same tool versions
# (Debian 12's); another version of a tool may encode the same picture or sound differently, and
# --check then reports it although nothing is wrong.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
py=/usr/bin/python3

render() {
    out=$1
    "$py" "$root/tools/sound/make_sounds.py" "$out"
    "$py" "$root/tools/art/build_art.py" "$out"
}

case "${1:-}" in
"")
    render "$root/content/Resources"
    ;;
--check)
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
    [ $status -eq 0 ] && echo "all generated files match their sources"
    exit $status
    ;;
*)
    sed -n '2,10p' "$0" >&2
    exit 2
    ;;
esac
