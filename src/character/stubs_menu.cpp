/*
 * Both functions are empty, so calling them changes no state.
 */
#include "character/stubs_menu.h"

namespace vdx {

void init_craftRequire() {}

void reset_character_stubs_menu() {}

}  // namespace vdx
