#pragma once
// Stand-ins for the actor services of the hit, spell and item rules the player code calls,
// until they land.
#include <vector>

namespace vdx {

// Casts the staff's fireball from the player.
void add_FireBall();

namespace stubs {
// Amounts passed to MeshPlayer::Hit, and fireballs cast.
extern std::vector<float> player_hits;
extern int fireballs;
}
void reset_actor_stubs_actors();

}  // namespace vdx
