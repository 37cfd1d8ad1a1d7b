// Stand-in: the day clock, the sky, the weather and the ambient sounds.
#include "world/weather.h"

namespace vdx {

uint32_t sky_color = 0xFF000000u;
int32_t sky_state = 0;
bool weather_on = false;
float weather_time = 0;

namespace probe {
int32_t step_sounds = 0, zonemusics = 0, attack_sounds = 0;
}

void update_daytime() {}
void set_weather(bool on, float, float) { weather_on = on; }
void render_sky(float, float) {}
void clear_skysprites() {}
void init_skysprites(float) {}
void play_zonemusic(float, float) { ++probe::zonemusics; }
void play_step(float, float, float) { ++probe::step_sounds; }
void play_attacksound(int32_t) { ++probe::attack_sounds; }

void reset_weather() {
  sky_color = 0xFF000000u;
  sky_state = 0;
  weather_on = false;
  weather_time = 0;
  probe::step_sounds = probe::zonemusics = probe::attack_sounds = 0;
}

}  // namespace vdx
