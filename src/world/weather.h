#pragma once
// Day, night, weather and ambient sound: the day clock and the colours it gives the world, the
// weather switch with its rain ambience, the zone music and the step and swing sounds.
#include <cstdint>
#include <string>

namespace vdx {

enum class TStatus : uint8_t;

// One fixed update: the clocks of the world advance by this, whatever the frame rate.
inline constexpr float kUpdateSeconds = 0.02f;

// The day-light colour of the hour, the engine's ambient light.
extern uint32_t day_ambient;
// The colour the world frames and the menus clear to.
extern uint32_t sky_color;
// Extra blue of a clear day sky, in colour steps.
extern float sky_brightness;
extern bool weather_on;
// Seconds since the weather last changed.
extern float weather_time;
// The track in the music slot and the zone whose track was started last (255: none yet).
extern std::string current_music;
extern uint8_t last_music_zone;

// Advances the day clock by one update and derives the day ambient and the sky colour.
void update_daytime();
// Switches the precipitation and its rain ambience at the view point.
void set_weather(bool on, float x, float y);
// Starts the music of the player's place when the music slot is silent.
void play_zonemusic(float x, float y);
// A walker's step sound by the ground under it.
void play_step(TStatus status, float x, float y, float z);
// The swing sound of an armed fighter.
void play_attacksound(int32_t ntyp, float x, float y, float z);

void reset_weather();

}  // namespace vdx
