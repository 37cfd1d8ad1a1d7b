#pragma once
// The actor group, the path finder and the spawn switches now live in their own headers.
#include "actors/combat.h"
#include "actors/group.h"
#include "actors/monsters.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/stubs_settings.h"

namespace vdx {

// Resets the group, the finder, `player`, the spawn switches and the creatures' tables (for
// tests).
inline void reset_actor_stubs() {
  reset_actors();
  reset_monsters();
  reset_combat();
}

}  // namespace vdx
