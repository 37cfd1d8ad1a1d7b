/*
 * Keeps a page number that the reset puts back to 0; start_Floracodex has no effect.
 */
#include "story/stubs_menu.h"

namespace vdx {

int32_t list_page = 0;

void start_Floracodex() {}

void reset_story_stubs_menu() { list_page = 0; }

}  // namespace vdx
