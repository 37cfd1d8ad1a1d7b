/*
 * Puts a player back at the respawn point, ends the tutorial and resets the shared input
 * variables; the portrait and the spawning do nothing, and the music call is only counted.
 */
#include "screens/stubs_input.h"

#include "actors/player.h"
#include "character/player.h"
#include "screens/ui_state.h"
#include "shell/frameloop.h"
#include "world/level.h"

namespace vdx {

namespace stubs {
int32_t reset_games = 0, zonemusics = 0;
}

// The least a respawn is: the player stands again at the respawn point on the game screen.
void reset_game() {
  ++stubs::reset_games;
  screen_state = 8;
  // Without a player the call has still been counted and screen 8 is already set.
  if (!player) return;
  MeshPlayer& p = *player;
  p.x = respawn_x;
  p.y = respawn_y;
  p.z = respawn_z;
  p.nenergy = static_cast<float>(playerdata.energy);
  p.status = p.laststatus = TStatus::ducken;
  p.ndietime = 0;
  p.nfallspeed = 0;
  set_playeranim(true);
}

void end_tutorial() {
  tutorial = false;
  reset_scene_clock();
}

void render_2dPortrait(float, float, float, int32_t, bool, bool) {}
void play_zonemusic(float, float) { ++stubs::zonemusics; }
void spawn_monsters_around() {}

void reset_input_stubs() {
  stubs::reset_games = stubs::zonemusics = 0;
  // reset_screen_stubs_menu sets this to true, so whichever reset runs last decides.
  show_hints = false;
  new_portal_x = new_portal_y = 0;
  sky_color = 0xFF000000u;
  talk_npc = talk_page = 0;
  tutorial_far = false;
  overview_choice = -1;
}

}  // namespace vdx
