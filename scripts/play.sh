#!/usr/bin/env bash
# Installs what is missing, builds the game, starts the local publisher services and then the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Only what this runs: the game (with its sounds and the local services it starts), no tests or benchmarks.
# FRY_JOBS sets the build's parallel jobs (default 4, never more than the cores).
jobs=${FRY_JOBS:-4}
[ "$jobs" -gt "$(nproc)" ] && jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" --target frybloom
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Frybloom needs a display to open its window, and none was found (DISPLAY is not set)." >&2
  echo "Run it on a desktop session, or under a virtual one: xvfb-run -s '-screen 0 1280x768x24' scripts/play.sh" >&2
  echo "Or play it without a window: build/frybloom --headless --autoplay" >&2
  exit 1
fi
exec build/frybloom --with-services "$@"
