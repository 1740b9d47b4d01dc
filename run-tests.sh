#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests.
# BREVANE_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer (CI does).
# BREVANE_DEBUGINFO=0 leaves out debug information (a build a quarter the size on disk).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
build="$here/build"
if [ "${BREVANE_DEBUGINFO:-1}" = 0 ]; then
  args+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
fi
if [ "${BREVANE_SANITIZE:-0}" = 1 ]; then
  args+=(-DBREVANE_SANITIZE=ON)
  build="$here/build-asan"
fi
"$here/scripts/setup.sh" "$build" "${args[@]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "${BREVANE_JOBS:-$(nproc)}"
