// Stand-in: the quests and their screen.
#include "story/quests.h"

#include "shell/frameloop.h"

namespace vdx {

void do_quests() { clear_and_present(); }

}  // namespace vdx
