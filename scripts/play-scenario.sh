#!/usr/bin/env bash
# Plays a short game in the real window on a virtual display of its own, with real key
# presses and clicks, and checks what it left: a new character and world (quit at once, so the
# world is saved as it was made), then the same two continued: a walk right, the floor dug on
# both sides of the feet, one of the dug blocks placed two cells to the left, the pause, and
# the quit to the menu. The saved world must hold the two dug cells and the placed block, and
# the error log must be empty; any step that does not happen fails the run (exit 1).
# Screenshots of the steps go to the output folder; shot-end.png is the game before the quit.
#   scripts/play-scenario.sh [game_dir] [out_dir]
# It waits by watching the window; MENU_LIMIT and WORLD_LIMIT (seconds) say how long at most.
set -uo pipefail
game_dir=$(cd "${1:-build/release/game}" && pwd) || exit 2
out=${2:-/tmp/play-scenario}
menu_limit=${MENU_LIMIT:-120}
world_limit=${WORLD_LIMIT:-400}
dig_secs=${DIG_SECS:-4}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
rm -f "$out"/shot-*.png

work=$(mktemp -d)
play="$work/game"
mkdir -p "$play"
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  echo "play-scenario: FAILED: $*" >&2
  [ -f "$play/Errorlog.txt" ] && { echo "--- Errorlog.txt"; cat "$play/Errorlog.txt"; } >&2
  exit 1
}

# A program folder of its own: the shipped content linked, saves and logs kept apart.
for sub in Data SoundFX Musix Buildings; do ln -s "$game_dir/$sub" "$play/$sub"; done
cp -r "$game_dir/Ini" "$play/Ini"
sed -i 's/^FPS=0/FPS=1/' "$play/Ini/Game.ini"   # the frame rate on the shots
cp "$game_dir/verdanix" "$play/"
for f in "$game_dir"/*.png; do [ -e "$f" ] && ln -s "$f" "$play/"; done

# A display of its own: the server takes a free number and writes it when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "no virtual display"
export DISPLAY=":$(head -1 "$work/display")"
export LIBGL_ALWAYS_SOFTWARE=1

start_game() {
  (cd "$play" && exec ./verdanix) >"$work/game.log" 2>&1 &
  game_pid=$!
  win=$(timeout 60 xdotool search --sync --name '^Verdanix$' | head -1)
  [ -n "$win" ] || fail "no game window"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
}
alive() { kill -0 "$game_pid" 2>/dev/null; }

# What the window shows, and tests on it.
grab() { import -window "$win" "$work/now.png" 2>/dev/null; }
rgb() { convert "$work/now.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
mean() { convert "$work/now.png" -crop "$1" +repage -format "%[fx:mean]" info:; }
shot() { import -window "$win" "$out/shot-$1.png" 2>/dev/null; }
# A button's picture in place and still: bright, and the same twice over.
settled() {
  grab || return 1
  local a b
  a=$(mean "$1") || return 1
  sleep 0.4
  grab || return 1
  b=$(mean "$1") || return 1
  awk -v a="$a" -v b="$b" 'BEGIN { d = a - b; exit !(a > 0.15 && d < 0.01 && d > -0.01) }'
}
# The game with its first hint open: the hint's golden frame at both sides, its bluish
# "Close this hint" button below.
hint_open() {
  grab || return 1
  read -r lr lg lb < <(rgb 22 480)
  read -r rr rg rb < <(rgb 1002 480)
  read -r br bg bb < <(rgb 445 590)
  [ "$lr" -gt 60 ] && [ $((lr - lb)) -gt 30 ] && [ "$rr" -gt 60 ] && [ $((rr - rb)) -gt 30 ] &&
    [ $((bb - br)) -gt 15 ]
}
menu_shown() { settled 154x77+430+240; }       # "Start Verdanix"
selection_shown() { settled 154x77+204+140; }  # "New Character" / "New World"
looks_shown() { settled 140x60+880+170; }      # "Change Hair" of a new character
world_screen() { selection_shown && ! looks_shown; }
# A click repeated until the screen it opens shows (a click may come before the screen takes
# clicks).
click_until() {
  local what=$1 x=$2 y=$3 test=$4 t0=$SECONDS
  click "$x" "$y" 1.0
  until "$test"; do
    alive || fail "the game ended while waiting for $what"
    ((SECONDS - t0 > 30)) && { shot "timeout"; fail "no $what after 30s"; }
    click "$x" "$y" 2.0
  done
}
wait_for() {
  local what=$1 limit=$2 t0=$SECONDS
  shift 2
  until "$@"; do
    alive || fail "the game ended while waiting for $what"
    ((SECONDS - t0 > limit)) && { shot "timeout"; fail "no $what after ${limit}s"; }
    sleep 0.5
  done
}

click() {  # move (from beside the point, so the window sees a move), press, release
  xdotool mousemove --window "$win" "$(($1 + 4))" "$(($2 + 4))"; sleep 0.1
  xdotool mousemove --window "$win" "$1" "$2"; sleep 0.15
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep "${3:-0.8}"
}
hold() {  # the left button held at a point for some seconds
  xdotool mousemove --window "$win" "$1" "$2"; sleep 0.3
  xdotool mousedown 1; sleep "$3"; xdotool mouseup 1; sleep 0.5
}
key() { xdotool keydown "$1"; sleep "${2:-0.1}"; xdotool keyup "$1"; sleep 0.5; }
typed() { for c in $(echo "$1" | fold -w1); do key "$c" 0.05; done; }
close_hints() {
  for _ in 1 2 3 4; do
    hint_open || break
    click 507 585 1.0   # "Close this hint"
  done
  hint_open && fail "the first hints do not close"
}
# The quit key counts while a frame sees it held, and its second press only after a second of
# game time: under software drawing a frame may take long, so the keys are held longer.
quit_to_menu() {
  key Escape 1.0; sleep 1.5
  shot "paused-$1"
  key Escape 1.0
  wait_for "the menu after the quit" "$menu_limit" menu_shown
}
lev() { echo "$play/Worlds/VALE.lev"; }

# 1. A new character and a new world; quit at once, so the world is saved as made.
start_game
wait_for "the main menu" "$menu_limit" menu_shown
shot menu
click_until "the character selection" 507 278 selection_shown   # Start Verdanix
click 281 178 1.0           # New Character
click 380 300; click 330 420
typed pia
click_until "the world selection" 281 662 world_screen           # Continue
click 281 178 1.0           # New World
typed vale
click 250 330
shot world
click 281 662 0.5           # the world is made and the game begins
wait_for "the new world" "$world_limit" hint_open
shot game
close_hints
quit_to_menu made
[ -f "$(lev)" ] || fail "the new world was not saved"
cp "$(lev)" "$work/made.lev"

# 2. The same character and world continued: walk, dig, place, quit.
click_until "the character selection" 507 278 selection_shown   # Start Verdanix
# The saved character's row, Continue, the saved world's row, Continue: a step that did not
# take is taken again, as the rows are where they were.
for attempt in 1 2 3; do
  click 300 266 1.0         # the only saved character (then the only saved world)
  click 281 662 2.0         # Continue
  click 300 266 1.0
  click 281 662 1.0
  t0=$SECONDS
  until hint_open || ! selection_shown; do
    alive || fail "the game ended while the saved world was loading"
    ((SECONDS - t0 > 10)) && break
    sleep 0.5
  done
  hint_open || ! selection_shown && break
done
wait_for "the saved world" "$world_limit" hint_open
close_hints
key Right 3.0               # walk right
sleep 1
shot walked
# The pointer aims in cells from the player wherever the camera stands: at 4:3 a cell is 11
# pixels across and 16 down from the window's middle (512, 384).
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
key Escape 1.0; sleep 1
shot paused
key p 0.5; sleep 2
shot resumed
quit_to_menu played
shot menu-after
kill -TERM "$game_pid"       # closes the window as the player would
for _ in $(seq 100); do alive || break; sleep 0.1; done
alive && fail "the game did not close"
wait "$game_pid"
rc=$?
game_pid=""
[ $rc -eq 0 ] || fail "the game exited with $rc"

# 3. What the game left: the world as played against the world as made, and the log.
rm -rf "$out/saved" && mkdir -p "$out/saved"
cp -r "$play/Worlds" "$play/Character" "$out/saved/" 2>/dev/null
[ -f "$play/Errorlog.txt" ] && cp "$play/Errorlog.txt" "$out/saved/"
python3 "$here/play-check.py" "$work/made.lev" "$(lev)" || fail "the saved world is not the played one"
if [ -f "$play/Errorlog.txt" ]; then
  logged=$(grep -vE '^\[|^$' "$play/Errorlog.txt" || true)
  [ -z "$logged" ] || fail "the error log is not empty"
fi
echo "play-scenario: passed; screenshots in $out"
