// Stand-in: what a hit does to the player (only recorded).
#include "actors/player.h"

namespace vdx {

namespace probe {
std::vector<float> player_hits;
}

void MeshPlayer::Hit(float namount) { probe::player_hits.push_back(namount); }

void reset_player_hits() { probe::player_hits.clear(); }

}  // namespace vdx
