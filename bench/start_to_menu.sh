#!/usr/bin/env bash
# Starts the Release program's start-up under a virtual display with Mesa's software renderer
# and prints the time from the start to the first frame of the main menu, with the frames
# presented before it and the memory at the menu.
#   bench/start_to_menu.sh [build_dir] [runs]
# The build folder holds bench/bench_start_to_menu and game/ (default build/release).
set -euo pipefail
build=${1:-build/release}
runs=${2:-1}
export LIBGL_ALWAYS_SOFTWARE=1
for _ in $(seq "$runs"); do
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/bench_start_to_menu" 2>/dev/null
done
