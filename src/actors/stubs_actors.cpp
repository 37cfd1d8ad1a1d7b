#include "actors/stubs_actors.h"

#include "actors/sprite.h"

namespace vdx {

namespace stubs {
std::vector<float> player_hits;
int fireballs = 0;
}  // namespace stubs

// Recorded only: what a hit does to the player comes with the hit rules.
void MeshPlayer::Hit(float namount) { stubs::player_hits.push_back(namount); }

void add_FireBall() { ++stubs::fireballs; }

void reset_actor_stubs_actors() {
  stubs::player_hits.clear();
  stubs::fireballs = 0;
}

}  // namespace vdx
