/*
 * Times the game's frames and updates and moves it from screen to screen. render_frame reads the
 * clock once, derives the frame, scene and transition times from it and calls the frame method for
 * screen_state. update_step then uses the frametime of the latest render to advance timers, sound,
 * particles, buttons and actors. A finished cut-scene goes through after_xscene, which opens the
 * menu, handles the score or enters the game by change_screen. Loading is done with the timer off,
 * and the scene clock is restarted after it. init_time_base must run before the first frame,
 * because the references are counted in the ticks it chooses.
 */
#include "shell/frameloop.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "actors/group.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "character/crafting.h"
#include "character/item_screens.h"
#include "character/looks.h"
#include "character/player.h"
#include "engine/clock.h"
#include "engine/gfx/render.h"
#include "engine/input.h"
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
#include "actors/combat.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/random.h"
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
#include "world/browsers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

bool hires_counter = false;
double counter_period = 0.001;
int64_t clock_now = 0, frame_ref = 0, scene_ref = 0, transition_ref = 0;
double frametime = 0, scene_time = 0, transition_time = 0;
float framefactor = 0.05f;
int32_t airoll = 0;
uint8_t screen_state = SCREEN_CUTSCENE, next_screen = SCREEN_CUTSCENE,
        prev_screen = SCREEN_CUTSCENE;
bool changing_screen = false;
std::array<uint8_t, 8> screen_flags = {};

int64_t clock_read() {
  if (hires_counter) return static_cast<int64_t>(g2::perf_counter());
  return static_cast<int64_t>(static_cast<uint64_t>(g2::time_ms()));  // high half 0
}

// A reported frequency of 0 is taken as 1, so the period never comes from a division by zero.
// frame_ref is read last, on the base just chosen; otherwise the first frame would subtract ticks
// of another unit.
void init_time_base() {
  hires_counter = g2::perf_available();
  if (hires_counter) {
    uint64_t f = g2::perf_frequency();
    counter_period = 1.0 / static_cast<double>(f == 0 ? 1 : f);
  } else {
    counter_period = 0.001;
  }
  frame_ref = clock_read();
}

// scene_time is zeroed at once and not left to the next render_frame, so code that runs in
// between, such as the one-second tests in cutscene_step and update_actors, does not see the old
// scene's time.
void reset_scene_clock() {
  scene_ref = clock_read();
  scene_time = 0;
  last_check_time = 0;
}

void start_transition_clock() { transition_ref = clock_read(); }

// Without an App this does nothing, and timer_enabled then answers false, which also keeps
// update_actors from moving the actors.
void timer_on() {
  if (App) App->timer.set_enabled(true);
}
void timer_off() {
  if (App) App->timer.set_enabled(false);
}
bool timer_enabled() { return App && App->timer.enabled(); }

namespace {

void cutscene_step() {
  try {
    // Escape counts only after the first second, so a key still held down from before does not end
    // the scene as it opens.
    const bool esc = g2::key_held(keytable[KEY_ESC]) && scene_time > 1.0;
    if (esc || xscene_ended || !cfg_xscene) {
      // The name is copied before the scene is ended, so the later tests do not depend on what
      // EndXScene leaves in xscene_name.
      const std::string name = xscene_name;
      xscene_ended = true;
      // The timer stays off while the scene is taken down and after_xscene loads what follows. The
      // scene clock is reset after that work, so loading does not count as scene time.
      timer_off();
      stop_music();
      EndXScene(name != "VerIntro.scn");  // the intro's meshes stay loaded
      g2::render::stop();
      after_xscene();
      if (name != "VerIntro.scn") xscene_ended = true;
      reset_scene_clock();
      timer_on();
    } else {
      RenderXSceneFrame();
    }
  } catch (...) {
    write_errorlog("Error rendering xscene");
  }
}

}  // namespace

void render_frame() {
  clock_now = clock_read();
  frametime = static_cast<double>(clock_now - frame_ref) * counter_period;
  // Caps a long frame: a stall of 0.2 s counts as 0.05 s, so movement does not jump. Written as a
  // negated test, it also replaces a NaN. scene_time and transition_time are not capped and keep
  // real time.
  if (!(frametime <= 0.05)) frametime = 0.05;
  scene_time = static_cast<double>(clock_now - scene_ref) * counter_period;
  transition_time =
      changing_screen ? static_cast<double>(clock_now - transition_ref) * counter_period : 0;
  // Moved only after frametime is taken, and to the same reading, so no time is lost between two
  // frames.
  frame_ref = clock_now;
  billboard_count = 0;

  switch (screen_state) {
    case SCREEN_CUTSCENE: cutscene_step(); break;
    case SCREEN_MENU:
    case SCREEN_CHAR_SELECT:
    case SCREEN_WORLD_SELECT: do_menu(); break;
    case SCREEN_EXTRAS: do_extras(); break;
    case SCREEN_CREDITS: do_credits(); break;
    case SCREEN_HELP: do_help(); break;
    case SCREEN_OPTIONS: do_options(); break;
    case SCREEN_GAME:
    case SCREEN_GAME_OVER: do_action(); break;
    case SCREEN_LOADING: do_loadingscene(); break;
    case SCREEN_HIGHSCORES: do_high(); break;
    case SCREEN_HIGHSCORES_ONLINE: do_highonline(); break;
    case SCREEN_FILES: do_showfiles(); break;
    case SCREEN_MAP: do_map(); break;
    case SCREEN_INVENTORY: do_Inventory(); break;
    case SCREEN_CHARACTER: do_Char(); break;
    case SCREEN_CRAFT: do_Craft(); break;
    case SCREEN_DECRAFT: Do_Decraft(); break;
    case SCREEN_AWARDS: do_awards(); break;
    case SCREEN_QUESTS: do_quests(); break;
    case SCREEN_CODEX: do_Floracodex(); break;
    case SCREEN_BUILDINGS: do_showbuildings(); break;
    case SCREEN_POTION: do_Potion(); break;
    case SCREEN_ENCHANT: do_Enchant(); break;
    case SCREEN_HISTORY: do_History(); break;
    case SCREEN_CONTROLS: do_Controls(); break;
    case SCREEN_EQUIPMENT: do_Dress(); break;
    case SCREEN_CONFIRM: do_Confirm(); break;
    default: break;  // 14 is never set; 16 draws nothing
  }
}

namespace {

// Two conditions must hold: the screen is one that shows moving actors, menus and game over
// included, and no pause, naming box, portal menu, overview, talk, capture or screen change is in
// progress.
bool actors_may_run() {
  switch (screen_state) {
    case SCREEN_MENU:
    case SCREEN_CHAR_SELECT:
    case SCREEN_WORLD_SELECT:
    case SCREEN_EXTRAS:
    case SCREEN_OPTIONS:
    case SCREEN_GAME:
    case SCREEN_GAME_OVER: break;
    default: return false;
  }
  return !(changing_screen || paused || portal_naming || building_naming || portal_menu ||
           overview || npc_talk || capture_mode);
}

void update_actors() {
  try {
    if (!arcademode) monsternear = false;
    if (!engine) engine = new TG2Group();
    bool updated = false;
    // Actors stand still while the timer is off, while freeze_timer runs and while certain hints
    // are up in the game: hint 5 in any case, 7 only with fightmode, 13 only with arcademode. The
    // clock of the day moves only together with the actors, so it stops with them, and in the
    // tutorial it does not move at all.
    if (engine->count() > 0 && timer_enabled() && freeze_timer <= 0 &&
        !(screen_state == SCREEN_GAME && screenhints[5]) &&
        !(screen_state == SCREEN_GAME && screenhints[7] && fightmode) &&
        !(screen_state == SCREEN_GAME && screenhints[13] && arcademode)) {
      engine->Update();
      updated = true;
      if (!(screen_state == SCREEN_GAME && tutorial)) update_daytime();
    }
    // An empty group is reported only after the scene's first second, which leaves time for the
    // actors to be created.
    if (!updated && scene_time > 1.0 && engine->count() == 0) write_errorlog("Engine Count 0");
  } catch (const std::exception& e) {
    // The game goes on without its actors; the line says which one failed and why.
    write_errorlog(std::string("Error updating actors: ") + e.what());
    free_actors();
  } catch (...) {
    write_errorlog("Error updating actors: unknown failure");
    free_actors();
  }
}

}  // namespace

// Sound, particles and actors catch their own failures, so the steps after them still run. A
// failure anywhere else is logged at the end and drops the rest of this update.
void update_step() {
  try {
    if (App) App->engine_update();

    if (screen_state == SCREEN_GAME && capture_done) {
      // A zoom of 666 is a marker that is turned into 0 before the buttons act on it. Each step is
      // 8 x frametime, at most 0.4, and the limit is tested before the step, so the zoom can pass
      // 10 or -40 by a little less than 0.4.
      if (capture_zoom == 666) capture_zoom = 0;
      if (g2::mouse_held(0) && capture_zoom < 10)
        capture_zoom += static_cast<float>(8 * frametime);
      if (g2::mouse_held(1) && capture_zoom > -40)
        capture_zoom -= static_cast<float>(8 * frametime);
    }

    g2::set_ambient(daylight_color(scene_ambient, playerdata.clock));

    weather_time += kUpdateSeconds;  // the update's own step: the weather keeps game time
    clip_time += static_cast<float>(frametime);
    if (dig_effect_timer > 0) dig_effect_timer -= static_cast<float>(frametime);

    // With frametime capped at 0.05, framefactor lies between 0.05 and 0.1. airoll therefore
    // reaches about 500 at short frames and 1000 at the longest, so a test for a small airoll
    // succeeds less often per update when frames are long.
    framefactor = static_cast<float>(std::max(2 * frametime, 0.05));
    airoll = round_even32(static_cast<double>(Random(10000)) * framefactor);

    if (soundsystem) {
      try {
        // The listener follows the camera, so the sounds near the player are heard.
        const g2::Vec3& eye = g2::main_camera().pos;
        soundsystem->set_listener_position(eye.x, eye.y, 0);
        soundsystem->update();
      } catch (...) {
        write_errorlog("Error sfx update");
      }
    }
    if (cfg_particles) {
      try {
        particles3d_update();
      } catch (...) {
        write_errorlog("Error particles update");
        particles3d_clear();
      }
    }

    Move_Buttons(frametime);

    if (actors_may_run()) update_actors();

    // Decides whether the lights flicker in this update. At framefactor 0.05 the draws 0 to 9 of
    // 85 round to zero, roughly one update in eight; at 0.1 only 0 to 4 do, one in seventeen.
    const int32_t r = round_even32(static_cast<double>(Random(85)) * framefactor);
    if (r == 0) {
      for (int32_t i = 0; i < lights_count && i < static_cast<int32_t>(lights.size()); ++i) {
        // About a third of the lights get a new offset, in a cut-scene all of them. Each axis
        // takes one of five steps from 0 to 4/22, about 0.18.
        if (Random(3) == 0 || screen_state == SCREEN_CUTSCENE) {
          lights[i].fx = static_cast<float>(Random(5)) / 22.0f;
          lights[i].fy = static_cast<float>(Random(5)) / 22.0f;
          lights[i].fz = static_cast<float>(Random(5)) / 22.0f;
        }
      }
    }
  } catch (...) {
    write_errorlog("Error in App.OnUpdate");
  }
}

void change_screen() {
  // The transition state comes first: a frame rendered while messages are processed below then
  // draws nothing of the screen being left. no_spawn is held only for that first round of
  // messages.
  screen_state = SCREEN_TRANSITION;
  status_message.clear();
  screen_flags[0] = 0;
  no_spawn = true;
  changing_screen = false;
  start_transition_clock();
  reset_scene_clock();
  timer_off();
  g2::window::process_messages();
  no_spawn = false;

  if (next_screen == SCREEN_HIGHSCORES) {
    start_high();
    screen_state = SCREEN_HIGHSCORES;
  }
  if (next_screen == SCREEN_GAME) {
    free_actors();
    g2::window::process_messages();
    start_game(false);
    // The world load found no file and opened the main menu instead.
    if (world_loaded) return;
    reset_scene_clock();
    if (player) {
      screen_state = SCREEN_GAME;
      timer_on();
      g2::Camera& cam = g2::main_camera();
      // Puts the camera on the player before the first frame of the game is drawn.
      cam.pos = {player->x, player->y + 6, -4};
      cam.apply();
    }
    if (prev_screen == SCREEN_GAME) {
      free_actors();
      g2::window::process_messages();
      start_game(false);
    }
  }
  if (next_screen == SCREEN_MENU) {
    start_menu(false, false);
    screen_state = SCREEN_MENU;
  }
  prev_screen = screen_state;
  g2::window::process_messages();
  // Screens without a branch above, such as the map or the options, are still in transition here
  // and simply take next_screen. The clocks restart last, so the new screen begins at time zero.
  if (screen_state == SCREEN_TRANSITION) screen_state = next_screen;
  start_transition_clock();
  reset_scene_clock();
  timer_on();
}

void after_xscene() {
  prev_screen = SCREEN_CUTSCENE;
  const std::string name = xscene_name;
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The intro is matched with exact case, the closing scene in lower case. The intro opens the
  // menu directly, without change_screen, and shows as loading until start_menu is done.
  if (name == "VerIntro.scn") {
    timer_off();
    screen_state = SCREEN_LOADING;
    hovered_button = -1;
    next_screen = SCREEN_MENU;
    start_menu(false, false);
    reset_scene_clock();
    screen_state = SCREEN_MENU;
    timer_on();
  } else if (lower == "ver-abspann.scn") {
    start_loading();
    // The score is compared after 666 is taken off: 5666 counts as 5000. It must be strictly
    // greater than entry 9 of the local list or entry 999 of the online one; an equal score is not
    // entered.
    const int32_t s = playerdata.score - 666;
    if (s > local_scores[9].score || s > online_scores[999].score) enterscore();
    else reset_scene_clock();
  } else {
    // Any other cut-scene leads into the game, and an empty character name is filled before the
    // game starts.
    if (char_name.empty()) char_name = "Player 1";
    next_screen = SCREEN_GAME;
    change_screen();
  }
}

void clear_and_present() {
  g2::gfx::clear(true, 0xFF000000u, true, 1.0f, true);
  // stop is called only when start succeeded, but the frame is presented either way.
  if (g2::render::start()) g2::render::stop();
  g2::render::present();
}

// Returns to the millisecond base with all references at 0, so init_time_base and
// reset_scene_clock must run again before the times mean anything.
void reset_frameloop() {
  hires_counter = false;
  counter_period = 0.001;
  clock_now = frame_ref = scene_ref = transition_ref = 0;
  frametime = scene_time = transition_time = 0;
  framefactor = 0.05f;
  airoll = 0;
  screen_state = next_screen = prev_screen = SCREEN_CUTSCENE;
  changing_screen = false;
  screen_flags = {};
}

}  // namespace vdx
