/*
 * Reads both values from playerdata on each call, keeping no copy.
 */
#include "character/stubs_sound.h"

#include "character/stubs_foundation.h"

namespace vdx {

int32_t playerdata_gender() { return playerdata.gender; }
int32_t playerdata_class() { return playerdata.player_class; }

}  // namespace vdx
