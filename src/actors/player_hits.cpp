// Stand-in: what a hit does to the player (recorded; a test may make one deadly).
#include "actors/player.h"

namespace vdx {

namespace probe {
std::vector<float> player_hits;
float deadly_hit = 1e30f;
}

void MeshPlayer::Hit(float namount) {
  probe::player_hits.push_back(namount);
  if (namount >= probe::deadly_hit) status = TStatus::sterben;
}

void reset_player_hits() {
  probe::player_hits.clear();
  probe::deadly_hit = 1e30f;
}

}  // namespace vdx
