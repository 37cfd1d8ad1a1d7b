/*
 * Counts the calls made to award, screen, particle and sound routines, and lists the texture of
 * each dust particle. The reset clears the counters, the list, the failure switch and the portal
 * cell together.
 */
#include "world/stubs_tools.h"

#include <stdexcept>

namespace vdx {

int32_t new_portal_x = 0, new_portal_y = 0;

namespace stubs {
int32_t award_checks = 0, equipment_screens = 0, spark_particles = 0, attack_sounds = 0;
std::vector<int32_t> dust_textures;
bool award_check_throws = false;
void reset_tool_stubs() {
  award_checks = equipment_screens = spark_particles = attack_sounds = 0;
  dust_textures.clear();
  award_check_throws = false;
  new_portal_x = new_portal_y = 0;
}
}  // namespace stubs

// The throw comes before the count, so a failing check leaves award_checks unchanged.
void check_award() {
  if (stubs::award_check_throws) throw std::runtime_error("no awards");
  ++stubs::award_checks;
}
void init_equipment_screen() { ++stubs::equipment_screens; }
void spawn_dust_particle(bool, int32_t, float, float, float, float, int32_t tex, bool) {
  stubs::dust_textures.push_back(tex);
}
void spawn_spark_particle(int32_t, float, float, float, bool, bool) { ++stubs::spark_particles; }
void play_attacksound(int32_t) { ++stubs::attack_sounds; }
void play_attacksound(int32_t, float, float, float) { ++stubs::attack_sounds; }

}  // namespace vdx
