// Stand-in: the encyclopedia (its title, and Esc or a click goes back).
#include "story/codex.h"

#include "screens/standins.h"
#include "shell/frameloop.h"

namespace vdx {

int32_t list_page = 0;

void start_Floracodex() { standin_opened(); }
void do_Floracodex() { draw_standin(); }

void reset_codex() { list_page = 0; }

}  // namespace vdx
