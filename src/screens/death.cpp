// Stand-in: the game over and the respawn (the player only stands up again), the death
// confirmation screen.
#include "screens/death.h"

#include "actors/player.h"
#include "character/player.h"
#include "shell/frameloop.h"
#include "world/level.h"

namespace vdx {

namespace probe {
int32_t reset_games = 0, end_actions = 0;
}

void end_action() { ++probe::end_actions; }

// The least a respawn is: the player stands again at the respawn point on the game screen.
void reset_game() {
  ++probe::reset_games;
  screen_state = SCREEN_GAME;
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

void do_Confirm() { clear_and_present(); }

void reset_death() { probe::reset_games = probe::end_actions = 0; }

}  // namespace vdx
