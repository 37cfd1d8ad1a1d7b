// Stand-in: the award table, its checks (only counted) and its screen.
#include "story/awards.h"

#include <stdexcept>

#include "shell/frameloop.h"

namespace vdx {

int32_t award_icon = 0;

namespace probe {
int32_t award_checks = 0;
bool award_check_throws = false;
}  // namespace probe

void check_award() {
  if (probe::award_check_throws) throw std::runtime_error("no awards");
  ++probe::award_checks;
}
void do_awards() { clear_and_present(); }

void reset_awards() {
  award_icon = 0;
  probe::award_checks = 0;
  probe::award_check_throws = false;
}

}  // namespace vdx
