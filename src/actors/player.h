#pragma once
// The player actor's creation and placing, and the animation table shared by its update and
// its renderer.
#include <cstdint>
#include <vector>

#include "actors/sprite.h"

namespace vdx {

// The one player of a running game; null outside a game (cleared when the actor is destroyed).
extern MeshPlayer* player;
// While set no actor creator creates anything.
extern bool no_spawn;
extern float freeze_timer;
extern bool monsternear;
extern double last_check_time;
extern float fightmode_timer;
// The world position of the flame of a held torch (written by the player's renderer).
extern float player_screen_x, player_screen_y;

// Creates the player actor in `engine` and stores it in `player`.
void add_player();
// Creates and places the player at the start of a game.
void init_Player();
// Sets the frame range of the player's status; with boolneu it also restarts the animation.
void set_playeranim(bool boolneu);
// What follows when the player's animation has run out.
void check_playeranim();
// The animation speed of the player's status in tenths of a frame per second.
float playeranim_speed(const MeshPlayer& p, float ow);

void reset_actors();
void reset_player_hits();

namespace probe {
// Amounts passed to MeshPlayer::Hit, in order, whether it took effect or not.
extern std::vector<float> player_hits;
}

}  // namespace vdx
