#pragma once
// Day, night, sky, weather and ambient sound: the day clock, the sky and its sprites, the
// weather of the view, the zone music and the step and attack sounds.
#include <cstdint>

namespace vdx {

enum class TStatus : uint8_t;

// The colour the world frames and the menus clear to.
extern uint32_t sky_color;
// Read by the sky renderer; 0 after clearing.
extern int32_t sky_state;
extern bool weather_on;
// Seconds since the weather was last rolled.
extern float weather_time;

// Advances the day clock and derives the day ambient and the sky brightness.
void update_daytime();
void set_weather(bool on, float x, float y);
void render_sky(float x, float y);
// Sky sprites: cleared and spread anew with every cleared world.
void clear_skysprites();
void init_skysprites(float y);

// The background music for a place.
void play_zonemusic(float x, float y);
// A step sound at the walker's feet (landing or walking).
void play_step(float x, float y, float z);
// A creature's step sound by its status.
void play_step(TStatus status, float x, float y, float z);
// The attack shout of a voice set.
void play_attacksound(int32_t ntyp);
// A creature's attack shout at its position.
void play_attacksound(int32_t ntyp, float x, float y, float z);

void reset_weather();

namespace probe {
extern int32_t step_sounds, zonemusics, attack_sounds;
}

}  // namespace vdx
