#include "character/stubs_sound.h"

namespace vdx {

int32_t playerdata_gender() { return 0; }
int32_t playerdata_class() { return 0; }

}  // namespace vdx
