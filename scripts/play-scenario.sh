#!/usr/bin/env bash
# Plays a short game in the real window under a virtual display, with real key presses and
# clicks: a new character and world, a walk right, the floor dug on both sides of the feet,
# one of the dug blocks placed two cells to the left, the pause, and the quit to the menu.
# Screenshots of the steps go to the output folder; shot-end.png is the game just before the
# quit.
#   scripts/play-scenario.sh [game_dir] [out_dir]
# Run by hand; the menu (MENU_SECS, default 35) and the new world (GEN_SECS, default 60)
# take their time.
set -uo pipefail
game_dir=$(cd "${1:-build/dev/game}" && pwd)
out=${2:-/tmp/play-scenario}
gen_secs=${GEN_SECS:-60}
menu_secs=${MENU_SECS:-35}
quit_secs=${QUIT_SECS:-10}
dig_secs=${DIG_SECS:-4}
mkdir -p "$out"
rm -f "$out"/shot-*.png

# A program folder of its own: the shipped content linked, saves and logs kept apart.
play=$(mktemp -d)
trap 'rm -rf "$play"' EXIT
for sub in Data SoundFX Musix Buildings; do ln -s "$game_dir/$sub" "$play/$sub"; done
cp -r "$game_dir/Ini" "$play/Ini"
sed -i 's/^FPS=0/FPS=1/' "$play/Ini/Game.ini"   # the frame rate on the shots
cp "$game_dir/verdanix" "$play/"
for f in "$game_dir"/*.png; do [ -e "$f" ] && ln -s "$f" "$play/"; done

play_it() {
  cd "$play" || exit 1
  ./verdanix &
  pid=$!
  shot() { import -window root "$out/shot-$1.png"; }
  sleep 2
  win=$(xdotool search --sync --name Verdanix | head -1)
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  click() {  # move, press, release, as a hand does
    xdotool mousemove --window "$win" "$1" "$2"; sleep 0.15
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep "${3:-0.8}"
  }
  hold() {  # the left button held at a point for some seconds
    xdotool mousemove --window "$win" "$1" "$2"; sleep 0.3
    xdotool mousedown 1; sleep "$3"; xdotool mouseup 1; sleep 0.5
  }
  key() { xdotool keydown "$1"; sleep "${2:-0.1}"; xdotool keyup "$1"; sleep 0.5; }
  typed() { for c in $(echo "$1" | fold -w1); do key "$c" 0.05; done; }

  sleep "$menu_secs"          # the menu makes its background world; its buttons slide in
  shot menu
  click 507 278 1.5           # Start Verdanix
  click 281 178 1.5           # New Character
  click 380 300; click 330 420
  typed pia
  click 281 662 1.5           # Continue
  click 281 178 1.5           # New World
  typed vale
  click 250 330
  shot world
  click 281 662 "$gen_secs"   # the world is generated and the game begins
  shot game
  click 512 700 0.5           # the first hints wait for a click each
  click 512 700 0.5
  key Right 3.0               # walk right
  sleep 1
  shot walked
  # The pointer aims in cells from the player wherever the camera stands: at 4:3 a cell is
  # 11 pixels across and 16 down from the window's middle (512, 384).
  hold 523 400 "$dig_secs"    # dig the floor beside the feet, right
  hold 501 400 "$dig_secs"    # and left; both drops lie within his reach
  sleep 1
  shot dug
  for _ in 1 2 3 4 5 6; do key 2 0.05; done  # to the sixth slot, where the dug blocks went
  xdotool mousemove --window "$win" 490 384; sleep 0.5   # two cells left, at his feet
  shot aim
  xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep 1
  xdotool mousemove --window "$win" 512 250; sleep 1   # the pointer off the placed block
  shot end
  # The quit key counts while a frame sees it held, and its second press only after a second
  # of game time: under software drawing a frame may take long, so the keys are held longer.
  key Escape 1.0; sleep 1
  shot paused
  key p 0.5; sleep 2
  shot resumed
  key Escape 1.0; sleep "$quit_secs"
  key Escape 1.0; sleep 5
  shot menu-after
  if kill -0 "$pid" 2>/dev/null; then kill -TERM "$pid"; fi
  wait "$pid"
}
export -f play_it
export play out gen_secs menu_secs quit_secs dig_secs
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f play_it); play_it"
rc=$?
echo "play-scenario: game exited with $rc; screenshots in $out"
if [ -f "$play/Errorlog.txt" ]; then
  echo "--- Errorlog.txt"
  cat "$play/Errorlog.txt"
fi
# What the quit saved stays beside the shots, to be looked into.
rm -rf "$out/saved" && mkdir -p "$out/saved"
cp -r "$play/Worlds" "$play/Character" "$out/saved/" 2>/dev/null
[ -f "$play/Errorlog.txt" ] && cp "$play/Errorlog.txt" "$out/saved/"
ls "$out/saved"/*
exit $rc
