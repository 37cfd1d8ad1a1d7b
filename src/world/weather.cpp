// Stand-in: the day's ambient colour and sky brightness, the sky, the weather and the ambient
// sounds (the day clock itself runs).
#include "world/weather.h"

#include "actors/sprite.h"
#include "character/player.h"
#include "screens/hints.h"
#include "screens/ui_state.h"
#include "shell/frameloop.h"

namespace vdx {

uint32_t sky_color = 0xFF000000u;
int32_t sky_state = 0;
bool weather_on = false;
float weather_time = 0;

namespace probe {
int32_t step_sounds = 0, zonemusics = 0, attack_sounds = 0;
}

void update_daytime() {
  float& clock = playerdata.clock;
  const float dt = static_cast<float>(frametime) * (sleeping ? 100.0f : 1.0f);
  const float d = dt / 36.0f;
  // A new day begins at six; a sleep ends there, on the hour.
  if (clock < 6 && clock + d > 6) {
    playerdata.day += 1;
    set_dayhint();
    if (sleeping) {
      sleeping = false;
      rest_dialog = false;
      clock = 6.0f;
      return;
    }
  }
  clock += d;
  if (clock >= 24) clock = 0;  // midnight counts no day
}
void set_weather(bool on, float, float) { weather_on = on; }
void render_sky(float, float) {}
void clear_skysprites() {}
void init_skysprites(float) {}
void play_zonemusic(float, float) { ++probe::zonemusics; }
void play_step(float, float, float) { ++probe::step_sounds; }
void play_step(TStatus, float, float, float) { ++probe::step_sounds; }
void play_attacksound(int32_t) { ++probe::attack_sounds; }
void play_attacksound(int32_t, float, float, float) { ++probe::attack_sounds; }

void reset_weather() {
  sky_color = 0xFF000000u;
  sky_state = 0;
  weather_on = false;
  weather_time = 0;
  probe::step_sounds = probe::zonemusics = probe::attack_sounds = 0;
}

}  // namespace vdx
