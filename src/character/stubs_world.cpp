/*
 * Owns playerdata; set-up fills in only the world name, ignoring both flags.
 */
#include "character/stubs_world.h"

#include "world/level.h"

namespace vdx {

TPlayerData playerdata;

void init_playerdata(bool, bool) { playerdata.world = world_name; }

void reset_character_stubs() { playerdata = {}; }

}  // namespace vdx
