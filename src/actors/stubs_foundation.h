#pragma once
// The actor group, the path finder and the spawn switches now live in their own headers.
#include "actors/group.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/stubs_settings.h"

namespace vdx {

// Resets the group, the finder, `player` and the spawn switches (for tests).
inline void reset_actor_stubs() { reset_actors(); }

}  // namespace vdx
