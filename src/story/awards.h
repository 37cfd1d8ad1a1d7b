#pragma once
// Awards.
#include <cstdint>

namespace vdx {

// The icon of the award being announced, as the id get_mesh shows it by (0 none).
extern int32_t award_icon;
// Grants every award whose threshold the character has reached.
void check_award();
void do_awards();  // 21

void reset_awards();

namespace probe {
extern int32_t award_checks;
extern bool award_check_throws;  // the check fails as a faulty one would
}  // namespace probe

}  // namespace vdx
