#pragma once
// Random monster spawning around the player.
#include <cstdint>

namespace vdx {

// Monsters around the player, once a frame: counts spawn_timer down and may add one (or a pair).
void spawn_monsters_around();

void reset_spawning();

namespace probe {
extern int32_t spawn_chance_tests;  // chance tests run
}

}  // namespace vdx
