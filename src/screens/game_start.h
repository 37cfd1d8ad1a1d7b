#pragma once
// Setting up a game: a new or loaded world, a new or loaded character, or an arcade world.
namespace vdx {

void start_game(bool bolRestart);

// What selection does to start a game from screens 2 and 3: the loading screen, the game
// start and screen 8 (or the main menu, when the chosen world could not be read).
void begin_game();

}  // namespace vdx
