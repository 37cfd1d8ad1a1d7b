#!/usr/bin/env bash
# Starts the game from its program folder under a virtual display, lets it run, closes the
# window the way a player would (the window manager's close), and checks how it ended.
set -uo pipefail
game_dir=$(cd "$1" && pwd)
seconds=${2:-8}
log=$(mktemp)
rm -f "$game_dir/Errorlog.txt"

run() {
  cd "$game_dir"
  ./verdanix &
  pid=$!
  sleep "$seconds"
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
  fi
  wait "$pid"
}
export -f run
export game_dir seconds
export LIBGL_ALWAYS_SOFTWARE=1
# The function goes in as text: xvfb-run is a dash script, which drops exported functions.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f run); run" >"$log" 2>&1
rc=$?
if [ $rc -ne 0 ]; then
  echo "smoke: the game exited with $rc"
  cat "$log"
  exit 1
fi
if grep -qE "ERROR: (Address|Undefined|Leak)Sanitizer|runtime error:" "$log"; then
  echo "smoke: sanitizer report"
  cat "$log"
  exit 1
fi
if [ -f "$game_dir/Errorlog.txt" ]; then
  # Lines the game writes on purpose in a normal run are listed in scripts/expected-log.txt.
  unexpected=$(grep -vE '^\[|^$' "$game_dir/Errorlog.txt" | sed 's/=$//' |
               grep -vxF -f scripts/expected-log.txt || true)
  if [ -n "$unexpected" ]; then
    echo "smoke: unexpected error log lines:"
    echo "$unexpected"
    exit 1
  fi
fi
echo "smoke: the game ran ${seconds}s and closed cleanly"
