#pragma once
// Awards: one-time achievements in three tiers per category, kept in the character's award
// flags, checked at every tool action and every solved quest, shown on screen 21.
#include <cstdint>

namespace vdx {

// The icon of the award being announced, the mesh number get_mesh shows it by (0 none).
extern int32_t award_icon;

// The explored share of the world in percent.
float get_exploredshare();
// Grants every award whose threshold is reached and whose flag is still 0.
void check_award();

void start_awards();
void do_awards();
void awards_mouse_down();

void reset_awards();

namespace probe {
// Tests: the check fails as a faulty one would, so its callers' guards can be seen.
extern bool award_check_throws;
}  // namespace probe

}  // namespace vdx
