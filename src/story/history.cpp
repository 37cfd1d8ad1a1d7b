// Stand-in: the history screen.
#include "story/history.h"

#include "shell/frameloop.h"

namespace vdx {

std::array<std::array<int32_t, history_counters>, history_days> dayhistory{};

void do_History() { clear_and_present(); }

void reset_history() { dayhistory = {}; }

}  // namespace vdx
