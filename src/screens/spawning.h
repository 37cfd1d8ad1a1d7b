#pragma once
// Random monster spawning around the player.
namespace vdx {

// Monsters around the player, once a frame.
void spawn_monsters_around();

}  // namespace vdx
