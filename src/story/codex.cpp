// Stand-in: the encyclopedia.
#include "story/codex.h"

#include "shell/frameloop.h"

namespace vdx {

int32_t list_page = 0;

void start_Floracodex() {}
void do_Floracodex() { clear_and_present(); }

void reset_codex() { list_page = 0; }

}  // namespace vdx
