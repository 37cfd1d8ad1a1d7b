#!/usr/bin/env bash
# Runs a drawing test program on a virtual display of its own, so that programs which draw can
# run side by side without covering each other's windows. Without a display at all (a plain
# ctest), the program runs as it is and skips its drawing tests visibly.
set -u
if [ -z "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null; then exec "$@"; fi
num=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$num" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$num"' EXIT
trap 'exit 143' TERM INT
for _ in $(seq 100); do
  [ -s "$num" ] && break
  kill -0 $xvfb 2>/dev/null || { echo "own_display: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$num" ] || { echo "own_display: no display number from Xvfb" >&2; exit 1; }
DISPLAY=":$(head -n1 "$num")" "$@"
