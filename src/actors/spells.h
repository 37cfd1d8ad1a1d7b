#pragma once
// Spells and magic orbs.
#include <array>
#include <cstdint>

namespace vdx {

// Spell effect timers in seconds; entry 4 is the power-up, entry 6 the fall protection.
extern std::array<float, 7> buff_timers;

// A magic actor of kind typ at (nx, ny); kind -3 is the orb behind the main menu.
void add_magic(float nx, float ny, int32_t typ);
// Casts the spell of a spell item; true when it was cast.
bool cast_spell(int32_t id);

void reset_spells();

namespace probe {
extern int32_t magics;            // add_magic calls
extern bool cast_spell_answer;    // what cast_spell answers
}  // namespace probe

}  // namespace vdx
