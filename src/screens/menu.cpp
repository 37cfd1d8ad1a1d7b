/*
 * Sets up the main menu, draws its frames over a drifting view of the world and turns a press on a
 * button into the next screen. start_menu fills screentexts first and makes the buttons from them;
 * the order of those buttons gives the indices that the hints and menu_mouse_down later compare
 * with hovered_button. Each do_menu frame either opens another screen after an idle time, passes
 * on to the game while changing_screen is set, or draws. The view point is shared state: picked
 * here, moved by the drift and used as the centre of the drawn world.
 */
#include "screens/menu.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "actors/group.h"
#include "character/inventory.h"
#include "actors/monsters.h"
#include "actors/spells.h"
#include "character/crafting.h"
#include "character/item_screens.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "character/preview.h"
#include "engine/app.h"
#include "engine/gfx/render.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/window.h"
#include "screens/cursor.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/game_start.h"
#include "screens/hints.h"
#include "screens/input_routing.h"
#include "screens/selection.h"
#include "screens/side_screens.h"
#include "screens/spawning.h"
#include "screens/tips.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "story/codex.h"
#include "story/scores/server.h"
#include "world/arcade.h"
#include "world/browsers.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelgen.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

// The same literal stands in start_menu and reset_menu, and both write it over this value, so a
// new version number has to go into all three places.
std::string program_version = "0.9.0520";
int32_t menu_drift = 4;
bool menu_background_world = true;

namespace {

// What the pointer carried and the labels beside it belong to the game that ended.
void clear_hover_state() {
  cursor_item = TItemSlot{};
  for (sMouseText& t : mouse_texts) t = sMouseText{};
  for (std::string& t : tooltip_lines) t.clear();
  item_usable = false;
  hover_text.clear();
  cursormode = 0;
}

void start_menu_music() {
  if (load_music("Menu.ogg", MUSIC_SLOT)) play_music(MUSIC_SLOT, true);
}

// The running music stops before the load, so a missing file leaves the score screen silent
// instead of playing the menu tune on.
void start_highscore_music() {
  stop_music();
  if (load_music("Highscore.ogg", MUSIC_SLOT)) play_music(MUSIC_SLOT, true);
}

void pick_view_point() {
  const int32_t k = Random(level_point_count);
  // The clamp keeps the index inside the table whatever level_point_count holds: a result beyond
  // LEVEL_POINT_MAX ends at the last entry, a negative one at entry 0.
  const TLevelPoint& p = level_points[static_cast<size_t>(std::clamp(k, 0, LEVEL_POINT_MAX - 1))];
  view_x = static_cast<float>(p.x);
  view_y = static_cast<float>(p.y);
}

// Slots 0 to 5 are button captions, 10 to 13 the start hints, 201 to 203 the version lines. Other
// screens write to the same slots (attract_cycle to 13, the highscore branch to 0, 1 and 2), so
// this has to run again on each return to the menu, before the buttons are added.
void fill_menu_texts() {
  static const std::pair<int32_t, const char*> texts[] = {
      {0, "Start Verdanix"},
      {1, "Start Verarcadia"},
      {2, "Highscores"},
      {3, "Extras"},
      {4, "Quit Game & Open Website for Update"},
      {5, "Quit Game"},
      {10, "Start the complete game with background story, quests and awards, all sandbox and "
           "rpg elements."},
      {11, "You can use different characters in both modes or use the arcade mode to gain "
           "more experience and treasures."},
      {12, "Start the arcade version (in development still!). You can play arcade style and "
           "make an own arcade player or train your character for Verdanix. "},
      {13, "You can use different characters in both modes or use the arcade mode to gain "
           "more experience and treasures."},
      {201, "Latest Version found online"},
      {203, "Version is up to date"},
  };
  for (const auto& [i, t] : texts) screentexts[static_cast<size_t>(i)] = translate(t);
  // The language file drops a trailing blank; the host name must not run into the text.
  screentexts[202] = translate("Cannot download info for latest version from ");
  if (!screentexts[202].empty() && screentexts[202].back() != ' ') screentexts[202] += ' ';
  screentexts[202] += cfg_score_host;
}

// text is a slot of screentexts, not the button's index. The index follows from the order of the
// calls: Quit is text 5, yet button 4 when there is no update button.
void add_menu_button(int32_t text, bool split, float y) {
  add_button(screentexts[static_cast<size_t>(text)], -1, split, 0, 0, 0, 430, y, 0, 0.6f, 0.6f,
             true);
}

// The attract cycle: a menu left alone opens another screen that comes back by itself.
void attract_cycle() {
  // With flag 0 cleared, do_menu fades in again when the menu returns. Flag 2 is cleared by each
  // do_menu frame, so it stays set only while the screen opened here is running.
  screen_flags[0] = 0;
  screen_flags[2] = 1;
  switch (Random(4)) {
    case 0:
      // This takes the place of the second start hint; fill_menu_texts puts the hint back at the
      // next set-up.
      screentexts[13] = translate("Main Menu");
      reset_scene_clock();
      start_credits();
      screen_state = SCREEN_CREDITS;
      break;
    case 1:
      start_highscore_music();
      start_high();
      screen_state = SCREEN_HIGHSCORES;
      reset_scene_clock();
      break;
    case 2:
      start_Floracodex();
      // Set after the codex's own set-up, so the random page, 0 to 4, is the one that stays.
      list_page = Random(5);
      screen_state = SCREEN_CODEX;
      reset_scene_clock();
      break;
    default:
      start_help();
      screen_state = SCREEN_HELP;
      reset_scene_clock();
      break;
  }
}

void draw_version_lines() {
  set_text("VERSION " + program_version, true, 0, 160, 0.2f);
  std::string line;
  if (online_version == "0") line = screentexts[202];
  else if (newer_version_online()) line = screentexts[201] + " " + online_version;
  else line = screentexts[203];
  set_text(line, true, 0, 180, 0.2f);
}

// A hovered start button overwrites the message lines, so a message still running on msg_timer
// gives way to the hint and does not come back.
void draw_start_hints() {
  if (hovered_button == 0) {
    msg_line1 = screentexts[10];
    msg_line2 = screentexts[11];
  } else if (hovered_button == 1) {
    msg_line1 = screentexts[12];
    msg_line2 = screentexts[13];
  }
  if (hovered_button == 0 || hovered_button == 1) draw_Hint(msg_line1);
  else if (msg_timer > 0 && !msg_line1.empty()) draw_Hint(msg_line1);  // why a game did not start
}

}  // namespace

void menu_drift_view() {
  const float step = static_cast<float>(frametime);
  switch (menu_drift) {
    case 0: view_y -= step; break;
    case 1: view_y += step; break;
    case 2: view_x -= step; break;
    case 3: view_x += step; break;
    default: break;
  }
  if (airoll == 0) {
    // The table only reorders the directions 0 to 4, so standing still is one of the five
    // outcomes.
    static const int32_t dirs[5] = {2, 3, 0, 1, 4};
    menu_drift = dirs[Random(5)];
  }
  // The edge tests come after the random pick and override it. In a corner the vertical one wins,
  // being later: at 14999, 2999 the drift becomes 2 and then 0; once view_y is back to 2998 the
  // horizontal turn takes effect.
  if (view_x > 14998) menu_drift = 2;
  if (view_x < 2) menu_drift = 3;
  if (view_y > 2998) menu_drift = 0;
  if (view_y < 2) menu_drift = 1;
}

void draw_menu_logo() {
  // The picture's 627 by 215 shrink by 0.7 to about 439 by 150 layout units before the window's
  // scale is applied. Until texture 16 is loaded nothing is drawn.
  if (g2::Texture2D* logo = gui_textures[16])
    g2::render2d::draw_rect(280 * ui_scale_x, 10 * ui_scale_y, 627 * 0.7f * ui_scale_x,
                            215 * 0.7f * ui_scale_y, 0xFFFFFFFFu, logo);
}

int32_t version_number(const std::string& text) {
  try {
    return extract_number(text);
  } catch (const std::out_of_range&) {
    return -1000;
  }
}

bool newer_version_online() {
  if (online_version.empty() || online_version == "0") return false;
  // Both texts are compared as plain numbers, so they need the same layout of digits: "0.9.0521"
  // gives 90521, which is above the 90520 of "0.9.0520".
  return version_number(online_version) > version_number(program_version);
}

// The work has two halves. The first rebuilds the buttons, the texts and the view point, and a
// call with bolnurText ends there. The second clears away the ended game, loads what is not loaded
// yet and makes the background world; an exception in its try block is logged, and the timer is
// still started.
void start_menu(bool /*bolNeu*/, bool bolnurText) {
  // The menu music, unless it plays already.
  if (soundsystem && soundsystem->count() > 0 && !slot_playing(MUSIC_SLOT)) start_menu_music();
  // A fresh button table, no GUI particles, the version.
  reset_buttons();
  clear_guiparticles();
  preview_timer = 0;
  program_version = "0.9.0520";
  // Notes, not errors: only with the log setting on, so a clean run leaves the log empty.
  if (cfg_errorlog) {
    write_errorlog("Program starting: " + program_version);
    write_errorlog("Program latest online: " + online_version);
    write_errorlog(std::string("Parameters: Fullscreen ") + (cfg_fullscreen ? "-1" : "0") +
                   " Resolution " + cfg_resolution);
  }
  screen_flags[0] = 0;
  changing_screen = false;
  // A point of the world in memory; the frame replaces one outside the world.
  pick_view_point();
  monster_density = 1;
  // The menu texts and buttons.
  fill_menu_texts();
  add_menu_button(0, false, 240);
  add_menu_button(1, true, 310);
  add_menu_button(2, false, 380);
  add_menu_button(3, false, 450);
  if (newer_version_online()) {
    // The update button takes index 4 and pushes Quit to 5. The resulting count of six is what
    // do_menu and menu_mouse_down go by to tell the two layouts apart.
    add_menu_button(4, true, 520);
    add_menu_button(5, false, 590);
  } else {
    add_menu_button(5, false, 520);
  }
  // The button table is new, so an index from before could point at a different button.
  hovered_button = -1;
  if (bolnurText) return;

  // A whole new menu: nothing of the game stays on the message line or at the pointer.
  msg_timer = 0;
  clear_hover_state();
  // Noon, no rest, no sleep.
  playerdata.clock = 12.0f;
  update_daytime();
  rest_dialog = false;
  sleeping = false;
  free_actors();
  try {
    set_screen_ambient(1);
    changing_screen = false;
    if (cfg_errorlog) write_errorlog("Start StartScenemenu");
    last_hovered_button = -1;
    if (cfg_particles) particles3d_clear();
    free_actors();
    // The asset tables, once.
    if (!gui_textures[0]) {
      // A filled entry 0 counts as the whole table being loaded, here for the textures and below
      // for the item meshes.
      do_loadingscene();
      do_loadstep();
      LoadMenuData();
    }
    if (!item_meshes[0]) {
      do_loadingscene();
      do_loadstep();
      LoadGameData();
    }
    // The catalogue and the recipes from their literals.
    init_itemdata();
    init_craftRequire();
    // The menu music.
    loading_text = translate("Loading music");
    if (screen_state == SCREEN_LOADING) do_loadingscene();
    stop_music();
    start_menu_music();
    if (screen_state == SCREEN_LOADING) do_loadingscene();
    // The background keeps the mode of the last game.
    level_params[2] = 0;
    level_params[3] = 0;
    if (menu_background_world) {
      if (arcademode) init_levelArcade();
      else init_level();
    }
    // Two orbs around the view point, and the scene clock anew.
    for (TMagicLight& l : magic_lights) l.life = 0;
    // The orbs stand two units off on both axes: for a view at 100, 50 they are at 98, 48 and 102,
    // 52.
    add_magic(view_x - 2, view_y - 2, -3);
    add_magic(view_x + 2, view_y + 2, -3);
    // Coming after the loads and the world generation, this keeps their duration out of the idle
    // time that do_menu measures.
    reset_scene_clock();
    if (cfg_errorlog) write_errorlog("End Startscenemenu");
  } catch (...) {
    write_errorlog("Error start menu");
  }
  // Outside the try block, so the frames go on even when the set-up failed.
  if (!timer_enabled()) timer_on();
}

void do_menu() {
  // Flag 0 works as a latch: the fade-in starts on the first frame only, and not while the screen
  // is already changing.
  if (!screen_flags[0] && !changing_screen) {
    screen_flags[0] = 1;
    start_fadein();
  }
  if (view_x < 20 || view_x > 14980 || view_y < 20 || view_y > 2980) pick_view_point();
  screen_flags[2] = 0;
  if (msg_timer > 0) msg_timer -= static_cast<float>(frametime);
  // The main menu gives way when the scene clock passes 40; the character and world screens, which
  // this function draws too, have until 180.
  if ((scene_time > 40 && screen_state == SCREEN_MENU) || scene_time > 180) {
    attract_cycle();
    return;
  }
  if (changing_screen) {
    next_screen = SCREEN_GAME;
    change_screen();
    return;
  }
  if (!g2::render::can_render()) {
    write_errorlog("Can not render in Menu");
    return;
  }
  // Tells the handler below whether a stop is still owed. It goes back to false right after the
  // normal stop, so an exception from present does not stop the pass twice.
  bool started = false;
  try {
    g2::gfx::clear(true, daylight_color(playerdata.clock), true, 1.0f, true);
    started = g2::render::start();
    menu_drift_view();
    render_game(view_x, view_y, true);
    // From here the order of the calls decides what covers what: the border lies under the
    // buttons, the pointer over the texts and the fade over everything.
    g2::set_depth_test(false);
    if (screen_state == SCREEN_MENU) {
      // The sixth button sits 70 units lower, and the border grows by the same 70, from 590 to
      // 660.
      if (button_count >= 6) draw_Border(408, 220, 574, 660);
      else draw_Border(408, 220, 574, 590);
    }
    render_buttons(gamefont);
    draw_menu_logo();
    if (screen_state == SCREEN_MENU) draw_version_lines();
    if (cfg_fps) set_text("FPS: " + std::to_string(current_fps()), false, 10, 10, 0.3f);
    if (screen_state == SCREEN_MENU) draw_start_hints();
    else draw_gamemenu();
    render_guiparticles();
    draw_mouse();
    draw_FadeRect();
    // While a name is being typed, a key belongs to the text.
    if (!char_name_entry && !world_name_entry) capture_keys();
    if (started) g2::render::stop();
    started = false;
    g2::render::present();
  } catch (const std::exception& e) {
    if (started) g2::render::stop();
    write_errorlog(exception_text(e));
  }
}

void menu_mouse_down(int32_t /*button*/, int32_t /*x*/, int32_t /*y*/) {
  prev_screen = SCREEN_MENU;
  reset_scene_clock();
  // Index 4 means Quit with five buttons but the update with six, so the quit test below has to
  // come before the test for 4.
  const int32_t quit = button_count >= 6 ? 5 : 4;
  const int32_t b = hovered_button;
  if (b == 0 || b == 1) {
    // Set before start_gamemenu, so that call already sees the chosen mode.
    arcademode = b == 1;
    start_gamemenu(true);
    char_name.clear();
    world_name.clear();
    screen_state = SCREEN_CHAR_SELECT;
  } else if (b == 2) {
    // The loading picture goes up first because the download below holds this call until it
    // returns.
    screen_state = SCREEN_LOADING;
    set_loadhelp();
    do_loadingscene();
    timer_off();
    reset_scene_clock();
    timer_on();
    last_hovered_button = -1;
    screentexts[0] = translate("SCORE:");
    screentexts[1] = translate("HIGHSCORES");
    screentexts[2] = translate("ONLINE HIGH");
    // With cfg_ignoreonline set, no request is made. A failed download is only logged, and the
    // score screen opens all the same.
    if (!cfg_ignoreonline &&
        !DownloadUrlToFile(score_url("/highscore/requestscoresall.php?ModeID=5"),
                           app_dir + "Highscoreliste.html"))
      write_errorlog("Error downloading Hi-Score");
    start_highscore_music();
    set_menucam();
    start_high();
    screen_state = SCREEN_HIGHSCORES;
  } else if (b == 3) {
    timer_off();
    reset_scene_clock();
    hovered_button = -1;
    screentexts[1] = translate("EXTRAS");
    reset_scene_clock();
    timer_on();
    start_extras();
    screen_state = SCREEN_EXTRAS;
  } else if (b == quit) {
    timer_off();
    g2::request_quit();
  } else if (b == 4) {
    timer_off();
    // Minimised first, so the window does not cover the web page; after that the program quits.
    g2::window::minimize();
    open_web_page(cfg_lang == 0 ? "/download-en.html" : "/download-de.html");
    g2::request_quit();
  }
}

void reset_menu() {
  program_version = "0.9.0520";
  menu_drift = 4;
  menu_background_world = true;
}

}  // namespace vdx
