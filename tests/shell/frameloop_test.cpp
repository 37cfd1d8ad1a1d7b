// Start-up, the frame loop, the clocks and the screen changes, headless on a fake clock.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/group.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "character/crafting.h"
#include "character/item_screens.h"
#include "character/looks.h"
#include "character/player.h"
#include "engine/events.h"
#include "engine/headless/headless.h"
#include "engine/gfx/render.h"
#include "engine/render.h"
#include "engine/window.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/game_start.h"
#include "screens/input_routing.h"
#include "screens/menu.h"
#include "screens/side_screens.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "story/awards.h"
#include "story/codex.h"
#include "story/cutscenes/player.h"
#include "story/history.h"
#include "story/map.h"
#include "story/quests.h"
#include "story/scores/local.h"
#include "story/scores/server.h"
#include "support/harness.h"
#include "world/browsers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {
namespace {

using test::Game;
using test::read_file;

std::string errorlog(const Game& g) { return read_file(g.dir.file("Errorlog.txt")); }

// A started game whose intro has ended: the main menu is open.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.start();
    g.tick();
    ASSERT_EQ(screen_state, 1);
  }
  Game g;
};

TEST(StartUp, BringsTheWindowAndTheApplicationUp) {
  Game g;
  g.start();
  EXPECT_EQ(app_dir, g.dir.path());
  ASSERT_NE(App, nullptr);
  EXPECT_TRUE(App->initialized());
  EXPECT_TRUE(App->timer.enabled());
  EXPECT_FALSE(starting_up);
  EXPECT_EQ(screen_state, 0);
  EXPECT_EQ(xscene_name, "VerIntro.scn");
  EXPECT_EQ(g2::window::caption(), "Verdanix");
  EXPECT_TRUE(g2::window::visible());
  EXPECT_FALSE(g2::window::cursor_visible());
  // The engine takes the client size as it really is: the desktop's in full screen.
  EXPECT_EQ(g2::window::fullscreen(), cfg_fullscreen);
  EXPECT_EQ(App->width, cfg_fullscreen ? 1280 : 1024);
  EXPECT_EQ(App->height, cfg_fullscreen ? 1024 : 768);
  EXPECT_EQ(App->backbuffer_format, 23);  // bbR5G6B5
  ASSERT_NE(engine, nullptr);
  EXPECT_FALSE(no_spawn);
  ASSERT_NE(pathfinder, nullptr);
  EXPECT_FALSE(pathfinder->m_MoveDiag);
  EXPECT_FALSE(pathfinder->m_WallBend);
  EXPECT_EQ(playerdata.head, 2);
  // A first run writes the empty score file, which is then read over the placeholders.
  EXPECT_EQ(read_file(g.dir.file("Verdanix.HSC")), std::string(score_file_size, '\0'));
  EXPECT_EQ(local_scores[0].score, 0);
  EXPECT_EQ(local_scores[9].rank, "");
  EXPECT_EQ(color_better, 0xFF96D296u);
  EXPECT_EQ(color_worse, 0xFFD29696u);
  EXPECT_GE(cfg_lights, 2);
  EXPECT_LE(cfg_lights, 8);
  EXPECT_EQ(close_hint_caption, "Close this hint");
  // The texts start-up asks for are written into the language file.
  const std::string lang = read_file(g.dir.file("Ini/Language_En.ini"));
  EXPECT_NE(lang.find("#Closethishint=Close this hint"), std::string::npos);
  EXPECT_NE(lang.find("#Equipped:=Equipped:"), std::string::npos);
  EXPECT_EQ(errorlog(g), "");
}

TEST(StartUp, ShowsTheSplashWhenItsPictureExists) {
  {
    Game g;
    g.start();
    EXPECT_EQ(g2::gfx::stats().splashes, 0u);
  }
  Game g;
  test::write_file(g.dir.file("VerdanixStart3.png"), "png");
  g.start();
  EXPECT_EQ(g2::gfx::stats().splashes, 1u);
  EXPECT_FALSE(g2::window::splash_visible());  // closed before the game window opens
}

TEST(StartUp, ResolutionTexts) {
  const struct {
    const char* text;
    int32_t w, h;
  } cases[] = {{"1024x768", 1024, 768}, {"1280x", 1280, 768}, {"800x600", 800, 600},
               {"wide", 1024, 768},     {"ax600", 1024, 768}, {"800xb", 1024, 768},
               {"0x0", 1024, 768},      {"-5x600", 1024, 768}, {"", 1024, 768}};
  for (const auto& c : cases) {
    int32_t w = 0, h = 0;
    parse_resolution(c.text, w, h);
    EXPECT_EQ(w, c.w) << c.text;
    EXPECT_EQ(h, c.h) << c.text;
  }
}

TEST(StartUp, RestoringTheWindowDuringStartUpLeavesTheTimerOff) {
  Game g;
  g.start();
  App->timer.set_enabled(false);
  starting_up = true;
  on_app_restore();
  EXPECT_FALSE(App->timer.enabled());
  starting_up = false;
  g2::window::minimize();
  g2::window::restore();  // the window's restore event
  g2::window::process_messages();
  EXPECT_TRUE(App->timer.enabled());
}

TEST(StartUp, WithCutScenesOffTheIntroEndsAtTheFirstFrameAndTheMenuOpens) {
  Game g("XScene=0\n");
  g.start();
  cfg_xscene = false;  // as Game.ini says
  xscene_ended = false;
  EXPECT_EQ(screen_state, 0);
  g.tick();
  EXPECT_EQ(screen_state, 1);
  EXPECT_EQ(next_screen, 1);
  EXPECT_EQ(prev_screen, 0);
  EXPECT_EQ(hovered_button, -1);
  EXPECT_EQ(button_count, 5);  // the menu was set up
  EXPECT_EQ(buttons[0].stext, "Start Verdanix");
  EXPECT_TRUE(App->timer.enabled());
  EXPECT_DOUBLE_EQ(scene_time, 0);
  const uint64_t presents = g2::gfx::stats().presents;
  g.tick();
  EXPECT_EQ(g2::gfx::stats().presents, presents + 1);  // the menu's frame
}

TEST(StartUp, ClosingTheWindowShutsDownInOrder) {
  Game g;
  g.start();
  g.run(0.5);
  engine->Add(std::make_unique<TG2GroupItem>());
  g.close();
  EXPECT_EQ(App, nullptr);
  EXPECT_EQ(engine, nullptr);  // freed by Finalize
  EXPECT_FALSE(g2::render::in_pass());
  EXPECT_EQ(errorlog(g), "");
}

TEST(StartUp, AnUncaughtExceptionIsLoggedAndTheLoopGoesOn) {
  Game g;
  g.start();
  g2::WindowEvents w = g2::window_events();
  w.mouse_down = [](int, int, int, int) { throw std::runtime_error("Access violation"); };
  g2::set_window_events(w);
  g.mouse_down(0, 5, 5);
  g.mouse_down(0, 5, 5);
  EXPECT_EQ(errorlog(g), "[Verdanix]\nAccess violation=\n");
  EXPECT_EQ(logerror_count, 2);
}

TEST_F(MenuTest, TenSimulatedSecondsGiveFiveHundredUpdates) {
  const uint64_t before = g.updates();
  const uint64_t renders = g.renders();
  g.run(10.0, 0.004);
  EXPECT_EQ(g.updates() - before, 500u);
  EXPECT_EQ(g.renders() - renders, 2500u);
}

TEST_F(MenuTest, ClocksAfterAGapAndAtASteadyRate) {
  g.tick(2.0);
  EXPECT_DOUBLE_EQ(frametime, 0.05);
  g.tick(0.02);  // the next tick's update uses the clamped frame time
  EXPECT_FLOAT_EQ(framefactor, 0.1f);
  EXPECT_DOUBLE_EQ(frametime, 0.02);
  for (int i = 0; i < 10; ++i) g.tick(0.01);
  EXPECT_DOUBLE_EQ(frametime, 0.01);
  EXPECT_FLOAT_EQ(framefactor, 0.05f);
  EXPECT_NEAR(scene_time, 2.12, 1e-9);
  reset_scene_clock();
  g.tick(0.25);
  EXPECT_NEAR(scene_time, 0.25, 1e-9);
  EXPECT_DOUBLE_EQ(transition_time, 0);
  changing_screen = true;
  start_transition_clock();
  g.tick(0.3);
  EXPECT_NEAR(transition_time, 0.3, 1e-9);
}

TEST_F(MenuTest, AirollIsScaledByTheFrameFactor) {
  g.run(1.0);
  EXPECT_GE(airoll, 0);
  EXPECT_LE(airoll, 500);  // 9999 x 0.05
  g.tick(2.0);
  g.tick(0.02);
  EXPECT_LE(airoll, 1000);
}

TEST_F(MenuTest, SwitchingTheTimerOffAndOnCatchesNothingUp) {
  const uint64_t before = g.updates();
  timer_off();
  g.tick(5.0);
  EXPECT_EQ(g.updates(), before);
  timer_on();
  g.tick(0.02);
  EXPECT_EQ(g.updates(), before + 1);
}

TEST_F(MenuTest, TheAmbientFollowsTheDaylightOfTheClock) {
  playerdata.clock = 14.0f;
  g.tick(0.02);
  // The ambient the drawing reads, not a copy of it.
  EXPECT_EQ(g2::ambient(), 0xFF968C88u);
}

// The screen byte as the window's events see it while messages are processed.
struct Watch {
  std::vector<int> seen;
  std::vector<bool> timer, no_spawn_seen;
  void install() {
    g2::WindowEvents w = g2::window_events();
    w.key_down = [this](int, int) {
      seen.push_back(screen_state);
      timer.push_back(timer_enabled());
      no_spawn_seen.push_back(no_spawn);
    };
    g2::set_window_events(w);
  }
  static void press() {
    g2::InputEvent e;
    e.kind = g2::InputEvent::KeyDown;
    e.vk = 65;
    g2::headless_control::push_event(e);
  }
};

TEST_F(MenuTest, ChangeScreenPassesThroughTheTransition) {
  Watch w;
  w.install();
  changing_screen = true;
  next_screen = SCREEN_CREDITS;
  Watch::press();
  change_screen();
  ASSERT_EQ(w.seen.size(), 1u);
  EXPECT_EQ(w.seen[0], 16);
  EXPECT_FALSE(w.timer[0]);     // the timer is off during the transition
  EXPECT_TRUE(w.no_spawn_seen[0]);
  EXPECT_EQ(screen_state, 5);
  EXPECT_EQ(prev_screen, 16);
  EXPECT_FALSE(changing_screen);
  EXPECT_FALSE(no_spawn);
  EXPECT_TRUE(timer_enabled());
  // While 16 stands, nothing is drawn and no actor runs.
  screen_state = SCREEN_TRANSITION;
  const uint64_t presents = g2::gfx::stats().presents;
  g.run(0.5);
  EXPECT_EQ(g2::gfx::stats().presents, presents);
}

TEST_F(MenuTest, ChangeScreenToTheMenuAndToTheGame) {
  reset_buttons();
  next_screen = SCREEN_MENU;
  change_screen();
  EXPECT_EQ(button_count, 5);  // the menu was set up again
  EXPECT_EQ(screen_state, 1);
  EXPECT_EQ(prev_screen, 1);

  engine->Add(std::make_unique<TG2GroupItem>());
  next_screen = SCREEN_GAME;
  prev_screen = SCREEN_CUTSCENE;
  screentexts[75].clear();
  msg_line1 = "pending";
  change_screen();
  EXPECT_EQ(engine->count(), 0u);  // entering the game frees the actors
  EXPECT_EQ(screentexts[75], "Action");  // and sets the game screen up again
  EXPECT_TRUE(msg_line1.empty());
  EXPECT_EQ(screen_state, 8);

  next_screen = SCREEN_GAME;
  prev_screen = SCREEN_GAME;  // a change from within the game sets the game up twice
  screentexts[75].clear();
  change_screen();
  EXPECT_EQ(screentexts[75], "Action");
}

// Entering the game puts the camera above and before the player; every update the sound
// listener follows the camera, so the world's sounds are heard near it.
TEST_F(MenuTest, TheCameraStartsAtThePlayerAndTheListenerFollowsIt) {
  MeshPlayer outside;  // not in the group, so entering the game keeps it
  outside.x = 7400;
  outside.y = 1480;
  player = &outside;
  next_screen = 8;
  prev_screen = 0;
  change_screen();
  player = nullptr;
  const g2::Vec3 eye = g2::main_camera().pos;
  EXPECT_EQ(eye.x, 7400.0f);
  EXPECT_EQ(eye.y, 1486.0f);
  EXPECT_EQ(eye.z, -4.0f);
  ASSERT_NE(soundsystem, nullptr);
  g2::main_camera().pos = {7512, 1390, -20};
  g.tick(0.02);
  EXPECT_EQ(soundsystem->listener_position().x, 7512.0f);
  EXPECT_EQ(soundsystem->listener_position().y, 1390.0f);
  EXPECT_EQ(soundsystem->listener_position().z, 0.0f);
}

TEST_F(MenuTest, AGameWithoutItsWorldFileStaysInTheTransition) {
  world_loaded = true;
  next_screen = SCREEN_GAME;
  change_screen();
  EXPECT_EQ(screen_state, 16);
  EXPECT_FALSE(timer_enabled());
}

TEST_F(MenuTest, AnotherCutSceneLeadsIntoTheGame) {
  xscene_name = "Quest3.scn";
  char_name.clear();
  after_xscene();
  EXPECT_EQ(char_name, "Player 1");
  EXPECT_EQ(screentexts[75], "Action");  // the game screen was set up
  EXPECT_EQ(screen_state, 8);
  EXPECT_EQ(next_screen, 8);
}

TEST_F(MenuTest, TheClosingSceneEntersAScoreThatBeatsTheLowestEntry) {
  xscene_name = "Ver-Abspann.scn";  // compared in lower case
  online_scores[999].score = 60;
  const struct {
    int32_t score;
    bool entered;
  } cases[] = {{50, false}, {60, false}, {61, true}, {100, true}, {101, true}};
  for (const auto& c : cases) {
    for (int32_t k = 0; k < 10; ++k) local_scores[size_t(k)].score = 1000 - 100 * k;
    screen_state = 1;
    playerdata.score = 666 + c.score;  // the record keeps score + 666
    after_xscene();
    EXPECT_EQ(screen_state == 11, c.entered) << c.score;
    EXPECT_EQ(prev_screen, 0);
  }
}

// An actor for the group tests.
struct Actor : TG2GroupItem {
  std::string name;
  int updates = 0;
  bool fail = false;
  bool die_after = false;
  explicit Actor(std::string n) : name(std::move(n)) {}
  void Update() override {
    ++updates;
    if (fail) throw std::runtime_error("energy out of range");
    if (die_after) Die();
  }
  std::string describe() const override { return name; }
};

TEST_F(MenuTest, ActorsRunOnTheMenuAndStandStillWhilePausedOrChanging) {
  const size_t orbs = engine->count();  // the menu's own
  auto* a = static_cast<Actor*>(engine->Add(std::make_unique<Actor>("Monster 1")));
  g.run(0.2);
  EXPECT_EQ(a->updates, 10);
  paused = true;
  g.run(0.2);
  EXPECT_EQ(a->updates, 10);
  paused = false;
  screen_state = SCREEN_OPTIONS;  // the menu's own frame would go on into the game
  changing_screen = true;
  g.run(0.2);
  EXPECT_EQ(a->updates, 10);
  changing_screen = false;
  screen_state = SCREEN_MENU;
  freeze_timer = 1;
  g.run(0.2);
  EXPECT_EQ(a->updates, 10);
  freeze_timer = 0;
  screen_state = SCREEN_CREDITS;  // the credits run no actors
  g.run(0.2);
  EXPECT_EQ(a->updates, 10);
  screen_state = SCREEN_MENU;
  a->die_after = true;
  g.tick(0.02);
  EXPECT_EQ(engine->count(), orbs);  // freed right after the update that marked it
}

TEST_F(MenuTest, AFailingActorIsNamedInTheLogAndTheActorsAreFreed) {
  engine->Add(std::make_unique<Actor>("Monster 1"));
  auto* bad = static_cast<Actor*>(engine->Add(std::make_unique<Actor>("Zombie (kind 7)")));
  bad->fail = true;
  g.tick(0.02);
  EXPECT_EQ(engine->count(), 0u);
  EXPECT_NE(errorlog(g).find("Error updating actors: Zombie (kind 7): energy out of range="),
            std::string::npos);
  EXPECT_EQ(screen_state, 1);
  EXPECT_TRUE(timer_enabled());
}

TEST_F(MenuTest, AnEmptyGroupIsLoggedOnceTheSceneIsOlderThanASecond) {
  engine->FreeItems();  // the menu's orbs
  g.run(0.5);
  EXPECT_EQ(errorlog(g), "");
  g.run(1.0);
  EXPECT_EQ(errorlog(g), "[Verdanix]\nEngine Count 0=\n");
}

TEST_F(MenuTest, TheFlickerOfTheLightsIsRerolled) {
  lights_count = 3;
  cfg_lights = 3;  // the world behind the menu would take more lights at a good frame rate
  for (size_t i = 3; i < lights.size(); ++i) lights[i].fx = 0;  // the start-up may have moved them
  g.run(20.0, 0.02);
  bool changed = false;
  for (int i = 0; i < 3; ++i) {
    for (float f : {lights[i].fx, lights[i].fy, lights[i].fz}) {
      EXPECT_GE(f, 0.0f);
      EXPECT_LE(f, 4.0f / 22.0f);
      changed = changed || f != 0.0f;
    }
  }
  EXPECT_TRUE(changed);
  EXPECT_EQ(lights[3].fx, 0.0f);  // beyond lights_count nothing moves
}

}  // namespace
}  // namespace vdx
