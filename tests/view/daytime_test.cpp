#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "actors/player.h"
#include "actors/sprite.h"
#include "character/player.h"
#include "screens/hints.h"
#include "shell/overlays.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/random.h"
#include "shell/reset_all.h"
#include "shell/sound.h"
#include "support/harness.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/weather.h"

namespace vdx {
namespace {

uint32_t red(uint32_t c) { return (c >> 16) & 0xFF; }
uint32_t green(uint32_t c) { return (c >> 8) & 0xFF; }
uint32_t blue(uint32_t c) { return c & 0xFF; }

class Daytime : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    playerdata.day = 1;
    screen_state = SCREEN_GAME;
  }
  void TearDown() override { player = nullptr; }
  // Updates until the sleeper wakes (or a limit); the count of them.
  int32_t sleep_until_morning() {
    int32_t n = 0;
    while (sleeping && n < 1000) update_daytime(), ++n;
    return n;
  }
  MeshPlayer hero_;
};

// One hour is 1,800 updates whatever the last frame's length was.
TEST_F(Daytime, AnHourIs1800UpdatesAtAnyFrameRate) {
  for (double ft : {0.01, 0.02, 0.05}) {
    SetUp();
    frametime = ft;
    playerdata.clock = 10.0f;
    for (int i = 0; i < 1800; ++i) update_daytime();
    EXPECT_NEAR(playerdata.clock, 11.0f, 1e-3f) << ft;
  }
}

TEST_F(Daytime, SleepingFrom22EndsAtSixExactlyWithTheDayCounted) {
  playerdata.clock = 22.0f;
  sleeping = rest_dialog = true;
  frametime = 0.05;  // the frame rate does not change the sleep
  const int32_t n = sleep_until_morning();
  EXPECT_TRUE(n == 144 || n == 145) << n;  // 2.88 s of play
  EXPECT_EQ(playerdata.clock, 6.0f);
  EXPECT_EQ(playerdata.day, 2);
  EXPECT_FALSE(rest_dialog);
  EXPECT_EQ(dayhint_text, "Enhance your abilities and your tools. Examine the world that you live in.");
  // The next update runs at the waking pace again and counts no second day.
  update_daytime();
  EXPECT_NEAR(playerdata.clock, 6.0f + 0.02f / 36, 1e-5f);
  EXPECT_EQ(playerdata.day, 2);
}

TEST_F(Daytime, AStepLandingExactlyOnSixCountsTheDay) {
  const float d = 0.02f * 100 / 36;
  float c = 6.0f - d;
  while (c + d < 6.0f) c = std::nextafter(c, 7.0f);
  while (c + d > 6.0f) c = std::nextafter(c, 0.0f);
  ASSERT_LT(c, 6.0f);
  ASSERT_EQ(c + d, 6.0f);
  playerdata.clock = c;
  sleeping = true;
  update_daytime();
  EXPECT_EQ(playerdata.day, 2);
  EXPECT_FALSE(sleeping);
  EXPECT_EQ(playerdata.clock, 6.0f);  // the waking update adds nothing more
}

TEST_F(Daytime, MidnightCountsNoDay) {
  playerdata.clock = 23.999f;
  for (int i = 0; i < 10; ++i) update_daytime();
  EXPECT_LT(playerdata.clock, 0.01f);
  EXPECT_EQ(playerdata.day, 1);
}

// The clear sky grows bluer toward the band of the hour, and sinks back otherwise.
TEST_F(Daytime, SkyBrightnessFollowsTheBands) {
  struct Case {
    float clock, before, after;
    bool rain;
  } cases[] = {
      {6.5f, 29.0f, 29.02f, false},   // band 30
      {6.5f, 30.0f, 29.96f, false},   // at the band: falls
      {12.5f, 99.0f, 99.02f, false},  // band 100
      {11.5f, 75.0f, 74.96f, false},  // band 75
      {19.0f, 59.0f, 59.02f, false},  // band 60
      {21.5f, 10.0f, 9.96f, false},   // after 21 it never rises
      {12.5f, 50.0f, 49.96f, true},   // rain
      {3.0f, 0.5f, 0.5f, false},      // at 1 or less it rests
  };
  for (const Case& c : cases) {
    SetUp();
    playerdata.clock = c.clock;
    sky_brightness = c.before;
    weather_on = c.rain;
    update_daytime();
    EXPECT_NEAR(sky_brightness, c.after, 1e-4f) << c.clock << " " << c.before;
    EXPECT_EQ(blue(sky_color), blue(day_ambient) + uint32_t(std::nearbyint(sky_brightness)))
        << c.clock;
  }
}

// Near death the picture turns red and the heart beats faster; the rate keeps to its fastest
// once the energy sinks below 0.
TEST_F(Daytime, HeartbeatAndRedByEnergy) {
  test::TempDir dir;
  const std::string path = dir.file("beat.wav");
  std::string wav = "RIFF";
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xFF); };
  auto u16 = [&](uint16_t v) { wav += char(v & 0xFF); wav += char(v >> 8); };
  u32(36 + 16); wav += "WAVEfmt "; u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
  wav += "data"; u32(16); wav += std::string(16, '\0');
  test::write_file(path, wav);
  struct Case {
    float energy;
    int32_t beats;  // in 60 steps of 50 ms
  } cases[] = {{2.0f, 2}, {0.0f, 6}, {-1.0f, 6}};
  for (const Case& c : cases) {
    SetUp();
    soundsystem = std::make_unique<g2::SoundSystem>(g2::SoundSystem::Device::None);
    for (int i = 0; i < 160; ++i) soundsystem->add_sound(path, g2::SoundType::Sound3D, 0);
    store_sfx_volumes();
    player = &hero_;
    hero_.nenergy = c.energy;
    hero_.nFood = 0;
    playerdata.clock = 2.0f;
    for (int k = 1; k <= 60; ++k) {
      scene_time = 0.05 * k;
      update_daytime();
    }
    EXPECT_EQ(soundsystem->sound(SFX_FIRST_SLOT + 149)->play_count(), c.beats) << c.energy;
    const uint32_t base = daylight_color(playerdata.clock);
    const int64_t want = std::min<int64_t>(255, red(base) + 255 - int64_t(50 * c.energy));
    EXPECT_EQ(red(day_ambient), uint32_t(want)) << c.energy;
    EXPECT_EQ(green(day_ambient), green(base));  // nothing carried into the next byte
    EXPECT_EQ(day_ambient >> 24, 0xFFu);
    reset_sound();
  }
}

TEST_F(Daytime, ColourBytesSaturateInTheRedZone) {
  player = &hero_;
  hero_.y = 1000;
  hero_.nenergy = 0;  // red already 255
  landscape = 3;
  playerdata.clock = 12.5f;
  sky_brightness = 40;
  update_daytime();
  const uint32_t base = daylight_color(playerdata.clock);
  ASSERT_LT(blue(base) + 40, 205u);
  EXPECT_EQ(red(sky_color), 255u);
  EXPECT_EQ(green(sky_color), green(base));
  EXPECT_EQ(blue(sky_color), blue(base) + 40 - 20);
  EXPECT_EQ(sky_color >> 24, 0xFFu);
}

TEST_F(Daytime, HighAboveTheSurfaceTheSkyDarkens) {
  player = &hero_;
  playerdata.clock = 12.5f;
  hero_.y = 1000;
  update_daytime();
  const uint32_t ground = sky_color;
  hero_.y = 2400;
  update_daytime();
  EXPECT_EQ(sky_color & 0xFFFFFFu, 0u);
  hero_.y = 2990;
  update_daytime();
  // Ten steps darker (give or take the step the clock moved on).
  EXPECT_NEAR(double(red(sky_color)), double(red(ground)) - 10, 1.0);
  EXPECT_NEAR(double(green(sky_color)), double(green(ground)) - 10, 1.0);
  EXPECT_NEAR(double(blue(sky_color)), double(blue(ground)) - 10, 1.0);
}

// Sound fixture: a short silent sound in every effect slot, on a clock the test holds.
class Sounds : public Daytime {
 protected:
  void SetUp() override {
    Daytime::SetUp();
    const std::string path = dir_.file("tone.wav");
    std::string wav = "RIFF";
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { wav += char(v & 0xFF); wav += char(v >> 8); };
    const uint32_t n = 16000;  // one second
    u32(36 + n); wav += "WAVEfmt "; u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
    wav += "data"; u32(n); wav += std::string(n, '\0');
    test::write_file(path, wav);
    soundsystem = std::make_unique<g2::SoundSystem>(g2::SoundSystem::Device::None);
    soundsystem->set_clock([this] { return now_; });
    for (int i = 0; i < 160; ++i) soundsystem->add_sound(path, g2::SoundType::Sound3D, 0);
    store_sfx_volumes();
  }
  void TearDown() override {
    reset_sound();
    Daytime::TearDown();
  }
  static int plays(int32_t k) { return soundsystem->sound(k + SFX_FIRST_SLOT)->play_count(); }
  test::TempDir dir_;
  double now_ = 5.0;
};

// Rain sounds outdoors only: not in the desert or the snow, nor more than 5 rows down.
TEST_F(Sounds, RainByZoneAndDepth) {
  levelheight[700] = 500;
  struct Case {
    int32_t zone;
    float y;
    bool sounding;
  } cases[] = {
      {0, 520, true}, {3, 496, true}, {0, 495, false}, {0, 300, false}, {1, 520, false},
      {2, 520, false},
  };
  for (const Case& c : cases) {
    landscape = c.zone;
    soundsystem->set_listener_position(700, c.y, 0);
    set_weather(true, 700, c.y);
    EXPECT_TRUE(weather_on);
    EXPECT_EQ(sfx_playing(150), c.sounding) << c.zone << " " << c.y;
    set_weather(false, 700, c.y);
    EXPECT_FALSE(sfx_playing(150));
  }
  // A running rain is not started over.
  landscape = 0;
  soundsystem->set_listener_position(700, 520, 0);
  set_weather(true, 700, 520);
  set_weather(true, 700, 520);
  EXPECT_EQ(plays(150), 3);
}

TEST_F(Sounds, StepsByGroundAndWater) {
  struct Case {
    TStatus status;
    uint8_t ground, liquid;
    int32_t sound;
  } cases[] = {
      {TStatus::schwimmen, 1, 0, 79}, {TStatus::Gehen, 21, 0, 1},   {TStatus::Gehen, 5, 0, 46},
      {TStatus::Gehen, 22, 0, 46},    {TStatus::Gehen, 15, 0, 95},  {TStatus::Gehen, 16, 0, 95},
      {TStatus::Gehen, 11, 0, 96},    {TStatus::Gehen, 18, 0, 96},  {TStatus::Gehen, 12, 0, 97},
      {TStatus::Gehen, 19, 0, 97},    {TStatus::Gehen, 1, 0, 0},    {TStatus::rennen, 24, 0, 0},
  };
  soundsystem->set_listener_position(300, 100, 0);
  for (const Case& c : cases) {
    for (int k = 0; k < 100; ++k) soundsystem->sound(k + SFX_FIRST_SLOT)->stop();
    put_map(300, 99, c.ground);
    put_liquid(300, 100, c.liquid);
    const int before = plays(c.sound);
    play_step(c.status, 300.2f, 100.1f, 1);
    EXPECT_EQ(plays(c.sound), before + 1) << int(c.ground);
  }
  // In shallow water one step in three splashes, the others sound the ground.
  put_map(300, 99, 15);
  put_liquid(300, 100, 155);
  int splashes = 0, grass = 0;
  for (int i = 0; i < 300; ++i) {
    soundsystem->sound(80 + SFX_FIRST_SLOT)->stop();
    uint32_t s = randseed;
    const bool splash = random_next(s, 3) == 0;
    const int a = plays(80), b = plays(95);
    play_step(TStatus::Gehen, 300, 100, 1);
    EXPECT_EQ(plays(80) - a, splash ? 1 : 0);
    EXPECT_EQ(plays(95) - b, splash ? 0 : 1);
    splashes += splash, grass += !splash;
  }
  EXPECT_GT(splashes, 70);
  EXPECT_GT(grass, 150);
  // A splash still sounding gives way to the ground.
  uint32_t s = randseed;
  while (random_next(s, 3) != 0) s = randseed = randseed + 1;
  play_sfx(80, 300, 100, 1);
  const int b = plays(95);
  play_step(TStatus::Gehen, 300, 100, 1);
  EXPECT_EQ(plays(95), b + 1);
}

TEST_F(Sounds, SwingsByKind) {
  struct Case {
    int32_t kind, sound;
  } cases[] = {{51, 126}, {52, 126}, {53, 130}, {55, 130}, {56, 122}};
  soundsystem->set_listener_position(10, 10, 0);
  for (const Case& c : cases) {
    const int before = plays(c.sound);
    play_attacksound(c.kind, 10, 10, 0);
    EXPECT_EQ(plays(c.sound), before + 1) << c.kind;
  }
  int total = 0;
  for (int k = 0; k < 158; ++k) total += plays(k);
  play_attacksound(54, 10, 10, 0);
  play_attacksound(1, 10, 10, 0);
  int after = 0;
  for (int k = 0; k < 158; ++k) after += plays(k);
  EXPECT_EQ(after, total);
}

// The music of a place, with its draws in order; the slot is silent (no sound system).
TEST_F(Daytime, ZoneMusicRows) {
  const int32_t X = 900, S = 400;
  struct Case {
    uint8_t back;
    int32_t dy;
    float clock;
    bool rain, tut;
    const char* playing;  // current_music before
    uint8_t zone;
    const char* stem;  // the track, or its stem before the drawn number
    bool numbered;
  } cases[] = {
      {50, 0, 12, false, false, "", 0, "BattleArena.ogg", false},
      {0, 501, 12, false, false, "", 1, "DeepSpace", true},
      {0, 251, 12, false, false, "", 2, "Space", true},
      {0, 151, 12, false, false, "", 3, "Sky", true},
      {0, 26, 12, false, false, "", 4, "Sky", true},
      {0, -501, 12, false, false, "", 5, "Underworld2.ogg", false},
      {0, -251, 12, false, false, "", 6, "Underworld1.ogg", false},
      {0, 0, 21.6f, false, false, "", 8, "", false},  // rounds to 22: night
      {0, 0, 5.4f, false, false, "", 8, "", false},
      {0, 0, 12, false, true, "", 9, "SunshineForStrings.ogg", false},
      {0, 0, 12, true, false, "Day2.ogg", 9, "Day2.ogg", false},
      {0, 0, 12, true, false, "Night1.ogg", 9, "Day", true},
  };
  for (const Case& c : cases) {
    SetUp();
    levelheight[X] = S;
    levelback[cell_index(X, S + c.dy)] = c.back;
    playerdata.clock = c.clock;
    weather_on = c.rain;
    tutorial = c.tut;
    current_music = c.playing;
    randseed = 777;
    uint32_t s = randseed;
    std::string want = c.stem;
    if (c.numbered) want += std::to_string(1 + random_next(s, 2)) + ".ogg";
    if (c.zone == 8) want = random_next(s, 2) == 0 ? "FromDusk.ogg" : "Night1.ogg";
    play_zonemusic(float(X), float(S + c.dy));
    EXPECT_EQ(last_music_zone, c.zone) << c.dy << " " << c.clock;
    EXPECT_EQ(current_music, want) << c.dy << " " << c.clock;
    EXPECT_EQ(randseed, s) << "no other draw was made";
  }
  // The mine: either track by the draw; daylight at the surface without rain: the strings or
  // a day track by the draw.
  SetUp();
  levelheight[X] = S;
  randseed = 5;
  uint32_t s = randseed;
  const char* mine = random_next(s, 2) == 0 ? "TheMine.ogg" : "TheLightsInTheDark.ogg";
  play_zonemusic(float(X), float(S - 21));
  EXPECT_EQ(current_music, mine);
  EXPECT_EQ(last_music_zone, 7);
}

TEST_F(Daytime, TheSameZoneStartsAgainOnlyOnceInAHundred) {
  levelheight[900] = 400;
  play_zonemusic(900, 400 - 260);  // zone 6
  ASSERT_EQ(last_music_zone, 6);
  int restarts = 0;
  for (uint32_t seed = 1; seed <= 2000; ++seed) {
    current_music = "Other.ogg";
    randseed = seed;
    uint32_t s = seed;
    const bool again = random_next(s, 100) == 0;
    play_zonemusic(900, 400 - 260);
    EXPECT_EQ(current_music, again ? "Underworld1.ogg" : "Other.ogg") << seed;
    restarts += again;
  }
  EXPECT_GT(restarts, 5);
  EXPECT_LT(restarts, 50);
  // Nothing is chosen off the in-game screen.
  screen_state = SCREEN_INVENTORY;
  last_music_zone = 255;
  play_zonemusic(900, 400 - 260);
  EXPECT_EQ(last_music_zone, 255);
}

}  // namespace
}  // namespace vdx
