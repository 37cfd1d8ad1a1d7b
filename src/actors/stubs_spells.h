#pragma once
// Stand-ins for the magic actors until the spells land (an orb is an actor that does nothing).
#include <cstdint>

namespace vdx {

// A magic actor of kind typ at (nx, ny); kind -3 is the orb behind the main menu.
void add_magic(float nx, float ny, int32_t typ);
extern int32_t stub_magics;  // calls so far (tests)

void reset_actor_stubs_spells();

}  // namespace vdx
