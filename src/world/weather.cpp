/*
 * Moves the day clock by one fixed step per call and derives the ambient light from it, then the
 * sky colour, which starts as a copy of the ambient and is tinted further. The weather flag is
 * written by set_weather and read by update_daytime and play_zonemusic. The sound functions choose
 * a sound or track by place, ground or fighter kind.
 */
#include "world/weather.h"

#include <algorithm>
#include <cmath>

#include "actors/player.h"
#include "character/player.h"
#include "screens/hints.h"
#include "shell/overlays.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "engine/gfx/render.h"
#include "world/gameview.h"
#include "world/level.h"

namespace vdx {

uint32_t day_ambient = 0xFF000000u;
uint32_t sky_color = 0xFF000000u;
float sky_brightness = 0;
bool weather_on = false;
float weather_time = 0;
std::string current_music;
uint8_t last_music_zone = 255;

namespace {

constexpr int32_t kRainSound = 150, kHeartbeat = 149;

// The brightness the sky of an hour reaches on a clear day.
float hour_band(float h) {
  // The outermost hours are tested first, so 6.5 passes the first line and gets 30, and 13 falls
  // through to 100.
  if (h < 6 || h > 22) return 1;
  if (h < 7 || h > 21) return 30;
  if (h < 8 || h > 20) return 45;
  if (h < 10 || h > 18) return 60;
  if (h < 12 || h > 16) return 75;
  return 100;
}

// Colour bytes saturate: a sum never carries into the next channel.
uint32_t add_byte(uint32_t c, int shift, int64_t delta) {
  // The sum is signed and wide, so a negative delta stops at 0: 0x10 - 0x20 gives 0, and 0xF0 +
  // 0x20 gives 0xFF.
  const int64_t v = std::clamp<int64_t>(int64_t((c >> shift) & 0xFF) + delta, 0, 255);
  return (c & ~(0xFFu << shift)) | (uint32_t(v) << shift);
}

}  // namespace

void update_daytime() {
  float& clock = playerdata.clock;
  // The update's own step, not the last frame's length: an hour is 36 s at any frame rate.
  const float dt = kUpdateSeconds * (sleeping ? 100.0f : 1.0f);
  // The clock counts hours, so 24 of them take 864 s awake and 8.64 s asleep.
  const float d = dt / 36.0f;
  bool woke = false;
  // A step that lands exactly on six counts the day too.
  if (clock < 6 && clock + d >= 6) {
    playerdata.day += 1;
    set_dayhint();
    if (sleeping) {
      sleeping = false;
      // Waking pins the clock to six, and the normal addition is skipped below so that no
      // overshoot is added.
      clock = 6.0f;
      rest_dialog = false;
      woke = true;
    }
  }
  if (!woke) clock += d;
  const float band = hour_band(clock);
  // Midnight counts no day. The step past it is kept: set to 0, a sleeper would lose one.
  if (clock >= 24) clock -= 24;
  // Without a player the view's height decides how the sky looks.
  const float h = player ? player->y : view_y;
  day_ambient = daylight_color(clock);
  if (player && !tutorial && player->nenergy <= 2) {
    const float e = player->nenergy;
    // Low energy reddens the light: energy 2 adds 155 to red, energy 0 adds 255.
    day_ambient = add_byte(day_ambient, 16, round_even(255.0f - 50.0f * e));
    // A dying player's energy sinks below 0; the beat keeps its fastest rate there.
    const int64_t rate = round_even(std::max(e, 0.0f) * 10.0f + 10.0f);
    // Scene time is counted in twentieths of a second: energy 2 gives a rate of 30, a beat every
    // 1.5 s, and energy 0 gives 10, every 0.5 s. The rate is at least 10, so the division never
    // meets zero.
    if (round_even(scene_time * 20.0) % rate == 0)
      play_sfx(kHeartbeat, player->x, player->y, player->z);
    if (player->nFood > 0) player->nenergy += kUpdateSeconds / 50.0f;
  }
  sky_color = day_ambient;
  // Brightness climbs by 1 a second towards the hour's band and sinks twice as fast otherwise.
  // Once it reaches the band the next update steps back, so it hovers there.
  if (!weather_on && clock > 6 && clock < 21 && band > sky_brightness) {
    sky_brightness += kUpdateSeconds;
  } else if (sky_brightness > 1) {
    sky_brightness -= 2 * kUpdateSeconds;
  }
  const int64_t sb = round_even(sky_brightness);
  sky_color = add_byte(sky_color, 0, sb);
  // In this landscape part of the blue moves to red: a brightness of 60 adds 60 to red and takes
  // 30 from blue.
  if (landscape == 3 && (sky_color & 0xFF) < 205) {
    sky_color = add_byte(sky_color, 16, sb);
    sky_color = add_byte(sky_color, 0, -round_even(sky_brightness / 2));
  }
  if (h >= 2400) {
    const int64_t k = round_even(3000.0f - h);
    for (int shift : {0, 8, 16}) sky_color = add_byte(sky_color, shift, -k);
  }
  g2::set_ambient(day_ambient);
}

void set_weather(bool on, float x, float y) {
  weather_on = on;
  // More than 5 cells below the surface, or in landscapes 1 and 2, the weather stays on but its
  // sound stops.
  if (on && landscape != 1 && landscape != 2 && y > float(height_at(round_even32(x))) - 5) {
    if (!sfx_playing(kRainSound)) play_sfx(kRainSound, x, y, 0);
    return;
  }
  if (sfx_playing(kRainSound)) stop_sfx(kRainSound);
}

void play_zonemusic(float x, float y) {
  // A running track is never cut off by a change of zone; the next choice waits until the slot is
  // silent.
  if (screen_state != SCREEN_GAME || slot_playing(MUSIC_SLOT)) return;
  const int32_t cx = round_even32(x), cy = round_even32(y);
  const float s = float(height_at(cx));
  const uint8_t b = back_at(cx, cy);
  const auto pick = [](const char* a, const char* b2) { return Random(2) == 0 ? a : b2; };
  const auto numbered = [](const char* stem) {
    return std::string(stem) + std::to_string(1 + Random(2)) + ".ogg";
  };
  const int32_t hour = round_even32(playerdata.clock);
  uint8_t zone;
  std::string track;
  // The background cell outranks height, and the heights are tested from the farthest inwards, so
  // 300 above the surface passes the 500 test and lands in zone 2.
  if (b == 50) {
    zone = 0, track = "BattleArena.ogg";
  } else if (y > s + 500) {
    zone = 1, track = numbered("DeepSpace");
  } else if (y > s + 250) {
    zone = 2, track = numbered("Space");
  } else if (y > s + 150) {
    zone = 3, track = numbered("Sky");
  } else if (y > s + 25) {
    zone = 4, track = numbered("Sky");
  } else if (y < s - 500) {
    zone = 5, track = "Underworld2.ogg";
  } else if (y < s - 250) {
    zone = 6, track = "Underworld1.ogg";
  } else if (y < s - 20) {
    zone = 7, track = pick("TheMine.ogg", "TheLightsInTheDark.ogg");
  } else if (hour < 6 || hour >= 22) {
    zone = 8, track = pick("FromDusk.ogg", "Night1.ogg");
  } else {
    zone = 9;
    if (tutorial || (!weather_on && Random(2) == 0)) {
      track = "SunshineForStrings.ogg";
    } else if (current_music.find("Day") != std::string::npos) {
      track = current_music;
    } else {
      track = numbered("Day");
    }
  }
  // Where the last track came from, it starts again only now and then.
  if (zone == last_music_zone && Random(100) != 0) return;
  // Noted before loading, so a track that fails to load is not tried again on every call while the
  // zone stays the same.
  last_music_zone = zone;
  current_music = track;
  stop_music();
  if (load_music(track, MUSIC_SLOT)) play_music(MUSIC_SLOT, true);
}

void play_step(TStatus status, float x, float y, float z) {
  const int32_t cx = round_even32(x), cy = round_even32(y);
  const uint8_t g = map_at(cx, cy - 1);
  const uint8_t l = liquid_at(cx, cy);
  int32_t k = 0;
  // If the swimming sound is already running, the test fails and the ground below decides instead.
  if (status == TStatus::schwimmen && !sfx_playing(79)) {
    k = 79;
  } else if (l >= 150 && l <= 159 && Random(3) == 0 && !sfx_playing(80)) {
    k = 80;
  } else if (g == 21) {
    k = 1;
  } else if (g == 5 || (g >= 20 && g <= 23)) {
    k = 46;
  } else if (g == 15 || g == 16) {
    k = 95;
  } else if (g == 11 || g == 18) {
    k = 96;
  } else if (g == 12 || g == 19) {
    k = 97;
  }
  play_sfx(k, x, y, z);
}

void play_attacksound(int32_t ntyp, float x, float y, float z) {
  // Kinds not listed keep -1 and stay silent.
  int32_t k = -1;
  if (ntyp == 51 || ntyp == 52) k = 126;
  else if (ntyp == 53 || ntyp == 55) k = 130;
  else if (ntyp == 56) k = 122;
  if (k >= 0) play_sfx(k, x, y, z);
}

void reset_weather() {
  day_ambient = 0xFF000000u;
  sky_color = 0xFF000000u;
  sky_brightness = 0;
  weather_on = false;
  weather_time = 0;
  current_music.clear();
  // No zone has the number 255, so the first track starts without the one in a hundred draw.
  last_music_zone = 255;
}

}  // namespace vdx
