#pragma once
// What the in-game frame and the input routing use of modules that have not landed: their
// stand-ins (stubs_input.cpp) and their variables (defined in stubs_screens.cpp beside the
// name of the module that owns each). Each goes when its module does.
#include <cstdint>
#include <string>

namespace vdx {

// hints: the option "Show hints during the game".
extern bool show_hints;
// cursor: the cell of the portal being named.
extern int32_t new_portal_x, new_portal_y;
// world view: the colour the world frames clear to.
extern uint32_t sky_color;
// talk: the NPC under the cursor or talked to, and the page of the talk overlay.
extern int32_t talk_npc, talk_page;
// tutorial: the player has left the tutorial area.
extern bool tutorial_far;
// overview ring: the entry under the pointer, -1 none.
extern int32_t overview_choice;

// death and respawn: brings a dead player back at the respawn point on screen 8.
void reset_game();
// death and respawn: leaves the tutorial mode.
void end_tutorial();
// 2D kit: a head portrait at window pixels (x, y).
void render_2dPortrait(float x, float y, float nScale, int32_t ntyp, bool isPlayer, bool boltalk);
// world: the background music for a place.
void play_zonemusic(float x, float y);
// random spawning: monsters around the player, once a frame.
void spawn_monsters_around();

namespace stubs {
extern int32_t reset_games, zonemusics;
}
void reset_input_stubs();

}  // namespace vdx
