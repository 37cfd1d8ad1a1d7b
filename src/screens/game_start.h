#pragma once
// Setting up a game: a new or loaded world, a new or loaded character, or an arcade world.
namespace vdx {
void start_game(bool bolRestart);
}  // namespace vdx
