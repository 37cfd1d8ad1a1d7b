#pragma once
// Spells cast from scrolls, and the magic light orbs.
#include <cstdint>

namespace vdx {

class MSSprite;

// Casts the spell of scroll `a`; true when it took effect.
bool cast_spell(int32_t a);
// Orbs holding a light record.
int32_t count_magiclights();
// A light orb at (nx, ny): kind 0 the player's, -3 the menu's.
void add_magic(float nx, float ny, int32_t typ);
// The sparks of a cast around an actor.
void cast_sparks(const MSSprite& s);

void reset_spells();

}  // namespace vdx
