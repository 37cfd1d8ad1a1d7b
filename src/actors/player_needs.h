#pragma once
// What burns, poisons, starves, drowns and tires the player and what restores him, the traps
// and pick-up cells of the grid, fight mode with its music, and what his buttons and keys do
// in an update. The player's update calls these in its fixed order, between its movement
// steps; the ones that answer true end the update there.
#include <array>
#include <cstdint>

namespace vdx {

class MeshPlayer;

// Effect timers in seconds, set by potions and spells: energy, mana and endurance restore,
// speed, power, air and fall protection.
extern std::array<float, 7> buff_timers;

// The landscape zone of the column under the player (the colour of the dust he raises).
int32_t needs_zone(const MeshPlayer& p);
// Fire and poison eat energy.
void needs_burning(MeshPlayer& p, float dt);
// Flight gauge, effect timers, the status line, hunger and its messages, traps, the platform
// lift, fight mode and the stamina states. True when the player starved.
bool needs_before_moving(MeshPlayer& p, float dt);
// Strike stamina, dust, regeneration, the speed boost (which doubles the step factor s),
// pick-up cells, lava, air and stamina recovery. True when lava or drowning hurt him.
bool needs_hazards(MeshPlayer& p, float dt, float ff, float& s, int32_t zone);
// Panting ends once a unit of endurance is back.
void needs_catch_breath(MeshPlayer& p);
// Strikes, stabs, shots and the shield in fight mode; the use key and the tool work.
void needs_actions(MeshPlayer& p, float dt, float ff);
// The last step of an update that ran to its end.
void needs_end();

}  // namespace vdx
