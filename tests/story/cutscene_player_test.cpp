// The scene meshes on their keys and the player's frame: interpolation, animation ranges,
// shake, flames, portal frames, lights, captions, overlays, the speaker label and the sound
// keys; and the generated intro played as a player starts the game.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/render.h"
#include "engine/sound/sound.h"
#include "shell/asset_tables.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "story/cutscenes/intro.h"
#include "story/cutscenes/player.h"
#include "story/scene_fixture.h"
#include "support/harness.h"
#include "world/lights.h"
#include "world/particles.h"

namespace fs = std::filesystem;
using namespace vdx;
using vdx::test::SceneFiles;

namespace {

// A mesh object with its keys, as the script reader makes one.
struct MeshCase : ::testing::Test {
  void SetUp() override { vdx::test::prepare_scene_world(); }
  void TearDown() override { vdx::test::release_scene_world(); }
  TXViewMeshGen2& make(const char* file = "portal.x") {
    auto m = std::make_unique<TXViewMeshGen2>();
    EXPECT_TRUE(m->create(file));
    xscene_mesh_store.push_back(std::move(m));
    return static_cast<TXViewMeshGen2&>(*xscene_mesh_store.back());
  }
  test::Game g;
};

TEST_F(MeshCase, KeysAreWalkedLinearlyByCosineOrByTheRateOfEqualTimes) {
  TXViewMeshGen2& m = make();
  m.TimeList[0] = {.PosX = 0, .ntime = 0};
  m.TimeList[1] = {.PosX = 8, .ntime = 4};
  for (size_t k = 2; k < 100; ++k) m.TimeList[k].ntime = 100.0f + k;
  struct Case {
    bool linear;
    double t;
    float x;
  } cases[] = {{true, 1, 2}, {false, 2, 4}, {false, 0.4, 0.195774f}, {true, 5, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    m.TimeList[0].bollinear = c.linear;
    scene_time = c.t;
    m.nold = 0;
    m.set_posrot(false);
    EXPECT_NEAR(m.Pos.x, c.x, 1e-4);
  }
  // Two keys at one time: one key difference per second, on past the second key.
  m.TimeList[0] = {.PosX = 0, .RotY = 0, .ntime = 2};
  m.TimeList[1] = {.PosX = 10, .RotY = 1, .ntime = 2};
  scene_time = 2.5;
  m.set_posrot(false);
  EXPECT_FLOAT_EQ(m.Pos.x, 5);
  EXPECT_FLOAT_EQ(m.Rot.y, 0.5f);
  scene_time = 3.5;
  m.set_posrot(false);
  EXPECT_FLOAT_EQ(m.Pos.x, 15);
}

TEST_F(MeshCase, AnimationRangesLoopStopAndRestart) {
  TXViewMeshGen2& m = make("held.x");
  frametime = 0.02;  // 10 positions a call at speed 1
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop);
    m.TimeList[0] = {.nanimS = 1, .nanimE = 2, .ntime = 0, .bolLoop = loop, .nSpeed = 1};
    m.TimeList[1].ntime = 50;
    m.nanimpos = 10;
    m.nold = 0;
    scene_time = 0.5;
    m.set_posrot(true);
    EXPECT_FLOAT_EQ(m.nanimpos, loop ? 10 : 20);
  }
  // Entering a key whose range leaves out the position starts that range; one whose range
  // holds it keeps it.
  m.TimeList[0] = {.nanimS = 1, .nanimE = 9, .ntime = 0, .nSpeed = 0};
  m.TimeList[1] = {.nanimS = 5, .nanimE = 6, .ntime = 1, .nSpeed = 0};
  m.TimeList[2] = {.nanimS = 4, .nanimE = 9, .ntime = 2, .nSpeed = 0};
  for (size_t k = 3; k < 100; ++k) m.TimeList[k].ntime = 100;
  m.nold = 0;
  m.nanimpos = 20;
  scene_time = 1.5;
  m.set_posrot(true);
  EXPECT_EQ(m.nold, 1);
  EXPECT_FLOAT_EQ(m.nanimpos, 50);
  scene_time = 2.5;
  m.set_posrot(true);
  EXPECT_EQ(m.nold, 2);
  EXPECT_FLOAT_EQ(m.nanimpos, 50);
}

TEST_F(MeshCase, ShakeFlamesAndPortalFrames) {
  TXViewMeshGen2& m = make();
  for (size_t k = 0; k < 100; ++k) {
    m.TimeList[k].ntime = k == 0 ? 0.0f : 100.0f + k;
    m.TimeList[k].PosX = 3;
  }
  m.nIndex = 1;
  lights[1].fx = 1;
  scene_time = 0.5;
  for (float e : {0.0f, 8.0f}) {
    m.TimeList[0].expl = e;
    m.render();
    EXPECT_FLOAT_EQ(g2::transforms.W[0].translation_part().x, e == 0 ? 3 : 4);
  }
  m.TimeList[0].expl = 0;

  struct Case {
    float fire, after;
    bool flames;
  } cases[] = {{6, 0.6f, true}, {45, 11.25f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fire);
    m.TimeList[0].fire = c.fire;
    reset_particles();
    create_particles3d();
    probe::fps = 10;  // the big flames ignore the frame rate, the smoke does not
    probe::made = {};
    framefactor = 0.05f;
    for (int i = 0; i < 200; ++i) m.render();
    EXPECT_FLOAT_EQ(m.fire, c.after);
    EXPECT_EQ(probe::made[probe::flame] > 0, c.flames);
    EXPECT_EQ(probe::made[probe::smoke], 0);
  }

  std::array<g2::Texture2D, 4> frames;
  for (int k = 0; k < 4; ++k) object_textures[size_t(36 + k)] = &frames[size_t(k)];
  m.TexFile = "portal.png";
  for (int step = 0; step < 5; ++step) {
    scene_time = step * 0.125;
    m.render();
    EXPECT_EQ(m.mesh->materials[0].diffuse, &frames[size_t(step % 4)]);
  }
  for (int k = 0; k < 4; ++k) object_textures[size_t(36 + k)] = nullptr;
}

TEST(Overlays, FadeInHoldFadeOut) {
  const TXOverlay o{.start = 5, .size = 2, .duration = 2, .texture = 0};
  struct Case {
    float t;
    bool shown;
    float scale;
    int32_t alpha;
  } cases[] = {{3.9f, false, 0, 0}, {4.5f, true, 4, 155}, {6, true, 2, 255},
               {7.5f, true, 2, 127}, {8, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const XOverlayLook l = overlay_look(o, c.t, 1);
    EXPECT_EQ(l.shown, c.shown);
    if (!c.shown) continue;
    EXPECT_FLOAT_EQ(l.scale, c.scale);
    EXPECT_EQ(l.alpha, c.alpha);
  }
  // Size 0 keeps the picture's own pixels in any window; other sizes follow the window.
  const TXOverlay own{.start = 0, .size = 0, .duration = 5, .texture = 3};
  EXPECT_FLOAT_EQ(overlay_look(own, 2, 1.0f).scale, 1);
  EXPECT_FLOAT_EQ(overlay_look(own, 2, 1.875f).scale, 1);
  EXPECT_FLOAT_EQ(overlay_look(o, 6, 1.875f).scale, 3.75f);
  EXPECT_FALSE(overlay_look({.start = 0, .duration = 5, .texture = 20}, 1, 1).shown);
}

// A started game at the menu, then a scene of the test's own played frame by frame with the
// scene clock set by hand.
class ScenePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    g.start();
    g.tick();
    cfg_xscene = true;
  }
  void start(const SceneFiles& s) {
    s.write(g, "T.scn");
    StartXScene("T.scn");
  }
  void frame(double t) {
    scene_time = t;
    RenderXSceneFrame();
  }
  std::string log() const { return test::read_file(g.dir.file("Errorlog.txt")); }
  test::Game g;
};

TEST_F(ScenePlay, SoundKeysFireOnceLateKeysSilentlyAndNameTheSpeaker) {
  SceneFiles s;
  s.length = 30;
  auto key = [](float start, float display, const char* file) {
    TXSound k;
    k.start = start, k.display = display;
    k.file = file;
    return k;
  };
  s.sounds[0] = key(0, 0, "Intro_quiet.wav");
  s.sounds[1] = key(50, 0, "Intro_music.ogg");
  s.sounds[2] = key(2, 3, "Intro_pilot1.wav");
  s.sounds[3] = key(4, 0, "Radio_PILOT2.wav");
  s.sounds[4] = key(5, 0, "Guard_talk.wav");
  start(s);
  ASSERT_EQ(soundsystem->count(), 6);
  auto plays = [](int slot) { return soundsystem->sound(slot)->play_count(); };
  EXPECT_EQ(plays(2), 1);  // the start plays the second key's sound
  frame(0.1);
  EXPECT_EQ(plays(1), 0);  // the first key's sound never plays through its key
  EXPECT_TRUE(xscene_sounds[0].played);
  frame(2.5);
  EXPECT_EQ(plays(3), 1);
  EXPECT_FLOAT_EQ(speaker_timer, 3);
  EXPECT_EQ(speaker_line1, "Mumblebee");
  EXPECT_EQ(speaker_line2, "QTR1");
  frame(2.6);
  EXPECT_EQ(plays(3), 1);
  frame(4.5);
  EXPECT_EQ(speaker_line1, "Grumbold");
  EXPECT_EQ(speaker_line2, "QTR2");
  EXPECT_FLOAT_EQ(speaker_timer, 0);  // set, not shown
  frame(6.5);  // more than a second late
  EXPECT_TRUE(xscene_sounds[4].played);
  EXPECT_EQ(plays(5), 0);
  EXPECT_EQ(speaker_line1, "Grumbold");  // other names leave the label
}

TEST_F(ScenePlay, CaptionsStartAtMostFourSecondsEarlyAndTheLengthEndsTheScene) {
  SceneFiles s;
  s.length = 30;
  s.captions[0].time = 20;
  s.captions[0].lead = 10;
  s.captions[0].y = 300;
  s.captions[0].size = 3;
  s.captions[0].text = "Hello";
  start(s);
  auto texts_at = [&](double t) {
    const uint64_t before = g2::gfx::stats().texts;
    frame(t);
    return g2::gfx::stats().texts - before;
  };
  EXPECT_EQ(texts_at(12), 0u);
  EXPECT_EQ(texts_at(16.5), 5u);  // one print a letter
  EXPECT_EQ(texts_at(27.9), 5u);
  EXPECT_EQ(texts_at(28.1), 0u);
  EXPECT_FALSE(xscene_ended);
  frame(30.01);
  EXPECT_TRUE(xscene_ended);

  SceneFiles zero;
  zero.length = 0;
  start(zero);
  EXPECT_FALSE(xscene_ended);
  frame(0.01);
  EXPECT_TRUE(xscene_ended);
}

TEST_F(ScenePlay, AnExplosionOfTenHidesTheMesh) {
  SceneFiles s;
  s.entries = {{"TXViewMeshGen2", "portal.x", "", ""}};
  for (TTimerrecord& r : s.meshes[0]) r.expl = 10;
  s.meshes[0][0].expl = 9.5f;
  s.meshes[0][1].ntime = 2;
  start(s);
  auto draws = [&](double t) {
    const uint64_t before = g2::gfx::stats().mesh_draws;
    frame(t);
    return g2::gfx::stats().mesh_draws - before;
  };
  const uint64_t with_sky = draws(0.5);
  draws(2.5);  // the drawing of this frame enters the key
  EXPECT_EQ(draws(2.6), with_sky - 1);  // the sky alone
}

TEST_F(ScenePlay, ANearerFireTakesTheFarthestSlotWhenAllAreTaken) {
  SceneFiles s;
  s.entries = {{"TXViewMeshGen2", "portal.x", "", ""},
               {"TXViewMeshGen2", "portal.x", "", ""},
               {"TXViewMeshGen2", "portal.x", "", ""}};
  const float xs[3] = {30, 20, 5};
  const float fires[3] = {4, 6, 12};
  for (size_t i = 0; i < 3; ++i)
    for (TTimerrecord& r : s.meshes[i]) r.PosX = xs[i], r.fire = fires[i];
  cfg_lights = 2;
  start(s);
  ASSERT_EQ(xscene_meshes.size(), 3u);
  scene_time = 0.5;
  SetXSceneLights(0, 0);
  EXPECT_FLOAT_EQ(lights[0].distance, 5);  // the nearest took the farther of the two
  EXPECT_FLOAT_EQ(xscene_light_range[0], (12 - 10) * 3 + 9);
  EXPECT_FLOAT_EQ(lights[1].distance, 20);
  EXPECT_FLOAT_EQ(xscene_light_range[1], 6 * 4 + 5);
  EXPECT_TRUE(g2::lights[0].enabled && g2::lights[1].enabled);
  EXPECT_FLOAT_EQ(g2::lights[1].range, 29);
  EXPECT_EQ(FarthestXLight(), 1);
}

TEST_F(ScenePlay, WithScenesOffNoFileIsRead) {
  SceneFiles s;
  s.captions[0].text = "new";
  s.write(g, "T.scn");
  cfg_xscene = false;
  xscene_captions[0].text = "old";
  StartXScene("T.scn");
  EXPECT_TRUE(xscene_ended);
  EXPECT_EQ(xscene_name, "T.scn");
  EXPECT_EQ(xscene_captions[0].text.str(), "old");
}

std::string errorlog(const test::Game& g) { return test::read_file(g.dir.file("Errorlog.txt")); }

TEST(Intro, TheGeneratedIntroPlaysItsLengthThenTheMenuOpens) {
  test::Game g("XScene=1\n");
  g.start();
  EXPECT_EQ(screen_state, 0);
  EXPECT_EQ(xscene_meshes.size(), 3u);
  EXPECT_EQ(xscene_length, intro::kLength);
  for (size_t k = 0; k < intro::kSounds.size(); ++k)
    EXPECT_EQ(xscene_sounds[k].file.str(), intro::kSounds[k]);
  ASSERT_NE(overlay_textures[0], nullptr);
  ASSERT_NE(xscene_sky, nullptr);
  EXPECT_EQ(soundsystem->sound(2)->play_count(), 1);  // the music bed, at the start
  g.run(3.0);
  EXPECT_EQ(soundsystem->sound(3)->play_count(), 0);
  g.run(1.5);
  EXPECT_EQ(soundsystem->sound(3)->play_count(), 1);  // the pilot at 4 s
  EXPECT_EQ(speaker_line1, "Mumblebee");
  g.run(5.0);
  EXPECT_EQ(screen_state, 0);
  g.run(1.0);
  EXPECT_EQ(screen_state, 1);
  EXPECT_EQ(errorlog(g), "");
}

TEST(Intro, EscHeldEndsItOnlyAfterTheFirstSecond) {
  test::Game g("XScene=1\n");
  g.start();
  g.run(0.5);
  g.key_down(27, 1);
  g.run(0.4);
  EXPECT_EQ(screen_state, 0);
  g.run(0.2);
  EXPECT_EQ(screen_state, 1);
  g.key_up(27, 1);
}

TEST(Intro, WithoutItsFilesItEndsAfterOneFrameAndLogs) {
  test::Game g("XScene=1\n");
  std::error_code ec;
  fs::remove_all(g.dir.file("Data/Cutscenes"), ec);
  g.start();
  g.tick();  // the one frame, with nothing loaded, ends the scene
  g.tick();
  EXPECT_EQ(screen_state, 1);
  const std::string log = errorlog(g);
  EXPECT_NE(log.find("Error loading XScene VerIntro.scn="), std::string::npos);
  EXPECT_NE(log.find("Error initialising XScene="), std::string::npos);
}

}  // namespace
