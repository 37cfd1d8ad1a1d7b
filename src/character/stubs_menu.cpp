#include "character/stubs_menu.h"

namespace vdx {

float preview_timer = 0;

void render_CustomPlayer(float, float, float, float, float) {}

void init_craftRequire() {}

void reset_character_stubs_menu() { preview_timer = 0; }

}  // namespace vdx
