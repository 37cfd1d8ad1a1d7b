#include "screens/frame.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "actors/group.h"
#include "actors/player.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "engine/input.h"
#include "engine/render.h"
#include "screens/cursor.h"
#include "screens/death.h"
#include "screens/hints.h"
#include "screens/hud.h"
#include "screens/menu.h"
#include "screens/selection.h"
#include "screens/spawning.h"
#include "screens/tips.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "story/scores/local.h"
#include "story/talk.h"
#include "story/tutorial.h"
#include "world/billboards.h"
#include "world/browsers.h"
#include "world/containers.h"
#include "world/effects.h"
#include "world/falling.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

bool saving = false;
bool save_failed = false;
float pause_tip_timer = 0;
float craft_notice_timer = 0;
float tutorial_done_timer = 0;
int32_t tutorial_slot = 100;

int32_t portal_counter = 0;

void reset_frame() {
  portal_counter = 0;
  saving = save_failed = false;
  pause_tip_timer = craft_notice_timer = tutorial_done_timer = 0;
  tutorial_slot = 100;
}

namespace {

constexpr const char* kPauseText = "Press P to continue or ESC to end game";
constexpr const char* kSavingText = "Saving world and player data, please wait...";

float ft() { return static_cast<float>(frametime); }

// One of the overlays over the game screen is open (building capture aside).
bool overlay_open() {
  return overview || portal_menu || npc_talk || portal_naming || building_naming || rest_dialog;
}

bool quit_blocked() {
  return portal_naming || building_naming || portal_menu || overview || rest_dialog ||
         capture_mode || npc_talk;
}

// The game-controls hint of this mode has not been closed yet.
bool controls_hint_pending() { return arcademode ? screenhints[13] : screenhints[5]; }

// A context hint: the line keeps it for two seconds and renews it while the cursor stays.
std::string raise_hint(const std::string& text) {
  msg_line1 = text;
  msg_timer = 2;
  msg_line2.clear();
  tutorial_hint_timer = 5;
  return text;
}

bool one_of(uint8_t v, std::initializer_list<int> set) {
  for (int s : set)
    if (v == s) return true;
  return false;
}

std::string tutorial_text() {
  const int32_t step = tutorial_step;
  std::string text;
  if (step == 19) {
    text = screentext(37);
    msg_line2 = screentext(45);
  } else {
    text = screentext(19 + step);
    if (step == 5) msg_line2 = screentext(46);
    if (step == 7 || step == 11) {
      tutorial_slot = find_item_slot(step == 7 ? 102 : 104);
      if (tutorial_slot < 100) {
        const std::string key = "F" + std::to_string(tutorial_slot + 1);
        for (size_t at = text.find("F#"); at != std::string::npos; at = text.find("F#", at + key.size()))
          text.replace(at, 2, key);
      } else {
        text = screentext(44);
      }
    }
    if (step == 13 || step == 14) tutorial_slot = find_item_slot(20);
  }
  switch (step) {
    case 12:
      tutorial_slot = find_item_slot(116);
      msg_line2 = screentext(38);
      break;
    case 13: msg_line2 = screentext(41); break;
    case 15: msg_line2 = screentext(40); break;
    case 16: msg_line2 = screentext(42); break;
    case 17: msg_line2 = screentext(47); break;
    case 7: msg_line2 = screentext(43); break;
    case 2: msg_line2 = screentext(39); break;
    default: break;
  }
  if (tutorial_hint_timer <= 0 && airoll < 5) tutorial_hint_timer = 5;
  return text;
}

// The hints of the cells under and beside the cursor; empty when none applies.
std::string cell_hint() {
  const MeshPlayer& p = *player;
  const int32_t cx = round_even32(p.x + p.nmousex), cy = round_even32(p.y + p.nmousey);
  const uint8_t c = map_at(cx, cy), right = map_at(cx + 1, cy), left = map_at(cx - 1, cy),
                below = map_at(cx, cy - 1);
  const bool calm = !fightmode;
  const auto stations = {102, 107, 109, 110, 117};
  if ((calm && one_of(c, stations)) || one_of(right, stations) || one_of(left, stations))
    return raise_hint(screentext(69));
  if (calm && one_of(c, {114, 115})) return raise_hint(screentext(73));
  if (calm && c == 111) return raise_hint(screentext(74));
  if ((calm && one_of(c, {113, 120})) || one_of(right, {113, 120})) return raise_hint(screentext(70));
  const auto chests = {106, 108, 112, 128};
  if ((calm && one_of(c, chests)) || one_of(right, chests)) return raise_hint(screentext(71));
  if (c == 103 || right == 103) return raise_hint(screentext(94));
  const auto shrines = {90, 91, 92, 93, 94, 127};
  if (one_of(c, shrines) || one_of(below, shrines)) return raise_hint(screentext(72));
  return {};
}

uint8_t low8(int64_t v) { return static_cast<uint8_t>(static_cast<uint64_t>(v) & 0xFF); }

void draw_banners() {
  if (tutorial_done_timer > 0) {
    const uint8_t a = low8(225 - round_even32((tutorial_done_timer - 6.0f) * 150.0f));
    set_colortext(screentext(67), true, 0, 280, 0.4f, argb(a, 255, 225, 225));
    tutorial_done_timer -= ft();
  } else if (playerdata.clock > 5.9f && playerdata.clock < 6.25f && !overlay_open() &&
             screen_state == SCREEN_GAME && !tutorial && !arcademode) {
    const uint8_t a = low8(225 - round_even32((playerdata.clock - 5.9f) * 120.0f));
    const uint32_t col = argb(a, 255, 225, 225);
    set_colortext(screentext(89) + " " + std::to_string(playerdata.day), true, 0, 280, 0.4f, col);
    set_colortext(dayhint_text, true, 0, 320, 0.2f, col);
  }
  if (scene_time < 8 && tutorial) {
    const uint8_t a = low8(250 - round_even32(scene_time * 30.0));
    set_colortext(screentext(124), true, 0, 340, 0.2f, argb(a, 255, 225, 225));
  }
}

void draw_game_hints() {
  if (screenhints[3] && overview) {
    set_hints(8);
  } else if (overview) {
    draw_contexthelp();
  } else if ((screenhints[7] && fightmode) || screenhints[5] || (screenhints[13] && arcademode)) {
    set_hints(8);
  }
}

bool pointer_shown() {
  return overlay_open() || (screenhints[5] && !arcademode) || (screenhints[13] && arcademode) ||
         (screenhints[7] && fightmode);
}

void ease(float& v) {
  const float step = 4.0f * ft();
  if (v > 0) v = std::max(0.0f, v - step);
  else if (v < 0) v = std::min(0.0f, v + step);
}

void free_all_actors() {
  free_actors();
  player = nullptr;
}

// Paused and quit again within the second: the game is saved, the score goes to the list, and
// either the high scores or the main menu follow.
void quit_with_score() {
  reset_scene_clock();
  paused = false;
  timer_off();
  stop_music();
  screentexts[145] = translate(kSavingText);
  msg_line1 = screentexts[145];
  msg_line2.clear();
  saving = true;
  enterscore();
  free_all_actors();
  if (load_music("Menu.ogg", MUSIC_SLOT)) play_music(MUSIC_SLOT, true);
  // The high-score screen stays when the score made the list and the entry opened it; a score
  // entry that could not open it leaves the player in the main menu rather than a stopped game.
  const int32_t score = playerdata.score - 666;
  if ((score > local_scores[9].score || score > online_scores[999].score) &&
      screen_state == SCREEN_HIGHSCORES)
    return;
  timer_off();
  hovered_button = -1;
  screen_state = SCREEN_LOADING;
  reset_scene_clock();
  next_screen = SCREEN_MENU;
  stop_music();
  start_menu(false, false);
  screen_state = SCREEN_MENU;
  timer_on();
}

// The character and the world, each tried; false when either failed, whose message then
// stays on the message line (the world's success line must not hide the character's failure).
bool save_game() {
  const bool char_saved = save_char();
  const std::string char_message = msg_line1;
  const bool world_saved = save_level();
  if (char_saved && world_saved) return true;
  if (!char_saved) msg_line1 = char_message;
  msg_line2.clear();
  msg_timer = 6;
  return false;
}

// The first quit press pauses; a later one saves and opens the main menu. False when the key
// did nothing.
bool quit_key() {
  if (!g2::key_held(keytable[KEY_QUIT]) || scene_time <= 1 || !quit_request || quit_blocked())
    return false;
  if (!paused) {
    screentexts[145] = translate(kPauseText);
    reset_scene_clock();
    quit_request = false;
    prev_screen = next_screen = screen_state;
    paused = true;
    set_playeranim(false);
    return true;
  }
  screentexts[145] = translate(kSavingText);
  msg_line1 = screentexts[145];
  msg_line2.clear();
  saving = true;
  if (!save_game()) {
    // Nothing is lost by staying: the game goes on with the failure on the message line.
    saving = false;
    paused = false;
    quit_request = false;
    reset_scene_clock();
    return true;
  }
  reset_scene_clock();
  stop_music();
  next_screen = SCREEN_MENU;
  start_menu(true, false);
  screen_state = SCREEN_MENU;
  return true;
}

void frame(bool& started) {
  // The first frame of the screen fades in.
  if (!screen_flags[0] && !changing_screen && (!player || player->status != TStatus::rausgehen)) {
    screen_flags[0] = 1;
    start_fadein();
  }
  // The quit key ends the frame.
  if (quit_key()) return;
  // A finished transition changes the screen.
  if (changing_screen && transition_time >= 0.29) {
    prev_screen = SCREEN_GAME;
    change_screen();
    return;
  }
  // No device or no render pass: nothing is drawn.
  if (!g2::render::can_render()) {
    log_error("Can not render in Action");
    return;
  }
  g2::gfx::clear(true, sky_color, true, 1.0f, true);
  started = g2::render::start();
  if (!started) {
    log_error("Can not render in Action");
    return;
  }
  // The view follows the player, or the camera point without one.
  const float px = player ? player->x : view_x, py = player ? player->y : view_y;
  const int32_t col = std::clamp(round_even32(px), 0, LEVEL_COLS - 1);
  // Rain sounds outside, under the open sky.
  if (weather_on && landscape != 1 && landscape != 2 && py > float(levelheight[col]) - 5 &&
      !sfx_playing(150))
    play_sfx(150, px, py, 0);
  // Now and then the zone music.
  if (airoll == 0 && !arcademode && (!fightmode || back_at(col, round_even32(py)) == 50)) {
    play_zonemusic(px, py);
  } else if (arcademode && airoll == 0 && !slot_playing(MUSIC_SLOT)) {
    if (load_music("DayOfTheDead.ogg", MUSIC_SLOT)) play_music(MUSIC_SLOT, true);
  }
  // The world.
  render_game(px + camera_pan, py + camera_tilt, false);
  // The cursor, unless an overlay or the controls hint is open.
  if (!overlay_open() && (screen_state != SCREEN_GAME || !controls_hint_pending())) draw_cursor();
  // The camera eases back after a pan or tilt.
  if (camera_catchup[0]) ease(camera_pan);
  if (camera_catchup[1]) ease(camera_tilt);
  // The HUD.
  g2::set_depth_test(false);
  draw_actiongui();
  // The frame rate, when asked for.
  if (cfg_fps) {
    set_text("FPS: " + std::to_string(current_fps()), false, 10, 120, 0.2f);
    set_text("Avg: " + std::to_string(fps_average), false, 10, 134, 0.2f);
  }
  // The low frame rate warning.
  if (current_fps() < 20 && scene_time > 5 && !capture_mode) {
    set_text(screentext(2), true, 0, 580, 0.4f);
    set_text(screentext(3), true, 0, 640, 0.3f);
  }
  // The freeze after a respawn counts down.
  if (freeze_timer > 0) {
    freeze_timer -= ft();
    if (freeze_timer <= 0) {
      init_char_screen();
      reset_scene_clock();
      screen_state = SCREEN_CHARACTER;
    }
    draw_Border(150, 460, 874, 536);
    set_text(screentext(123), true, 0, 480, 0.3f);
    set_text(std::to_string(playerdata.skill_points), true, 0, 506, 0.4f);
  }
  // The pause box.
  if (paused && !overview) show_pause();
  // The message line.
  std::string text = message_line_text();
  if (paused) {
    pause_tip_timer += ft();
    if (pause_tip_timer > 10) {
      pick_tip();
      pause_tip_timer = 0;
      text = screentext(65);
      msg_line2 = screentext(66);
    }
  }
  if (!text.empty() && !paused &&
      (tutorial || show_hints || msg_timer > 0 || award_timer > 0 || quest_timer > 0 ||
       notice_timer > 0))
    draw_Hint(text);
  // The GUI particles.
  render_guiparticles();
  // The notice that the player left the tutorial area.
  if (tutorial && tutorial_far) set_text(screentext(104), true, 0, 250, 0.25f);
  // The talk overlay.
  if (npc_talk) draw_talkview();
  // The award and quest banners.
  draw_banners();
  // The first-visit hints.
  draw_game_hints();
  // The pointer.
  if (pointer_shown()) draw_mouse();
  // The fade.
  draw_FadeRect();
  // The random spawning.
  spawn_monsters_around();
  // The capture keys.
  if (!portal_naming && !building_naming) capture_keys();
  // The frame is presented.
  g2::render::stop();
  started = false;
  g2::render::present();
  // A pending save.
  if (saving) {
    // Either failure is told on the overview.
    save_failed = !save_game();
    saving = false;
  }
  // A player dying for 4 seconds respawns.
  if ((screen_state == SCREEN_GAME || screen_state == SCREEN_GAME_OVER) && player &&
      player->status == TStatus::sterben && player->ndietime > 4)
    reset_game();
}

}  // namespace

std::string message_line_text() {
  if (award_timer > 0 || quest_timer > 0) return msg_line1;
  if (msg_timer > 0 && !tutorial) return msg_line1;
  if (notice_timer > 0 && !tutorial) {
    notice_timer -= ft();
    return screentext(105);
  }
  if (craft_notice_timer > 0) {
    craft_notice_timer -= ft();
    return msg_line1;
  }
  if (overview) {
    if (tutorial) return screentext(86);
    msg_line2 = msg_line1;
    return screentext(85);
  }
  if (tutorial) return tutorial_text();
  if (talk_npc > 0) {
    if (npc_talk) return raise_hint(screentext(93));
    if (!fightmode) return raise_hint(screentext(92));
    return {};
  }
  if (player) {
    std::string hint = cell_hint();
    if (!hint.empty()) return hint;
  }
  if (!show_hints) return {};
  if (tip_timer <= 0) pick_tip();
  else tip_timer -= ft();
  msg_line2 = screentext(66);
  return screentext(65);
}

void do_action() {
  bool started = false;
  try {
    frame(started);
  } catch (...) {
    log_error("Fehler Do_action");
    // The frame ends where it failed: its pass is closed, nothing is presented.
    if (started && g2::render::in_pass()) g2::render::stop();
  }
}

void show_pause() {
  if (quit_request && g2::key_held(keytable[KEY_QUIT]) && paused) {
    quit_with_score();
    return;
  }
  try {
    if (G2Texture* t = gui_textures[7])
      g2::render2d::draw_rect(424 * ui_scale_x, 128 * ui_scale_y, 256 * ui_scale_x,
                              128 * ui_scale_y, 0xFFBBBBBBu, t);
    if (paused) {
      set_text(screentext(145), true, 0, 370, 0.3f);
      if (!msg_line1.empty() && (tutorial || msg_timer > 0)) {
        msg_line2 = screentext(66);
        draw_Hint(screentext(65));
      }
      if (msg_timer > 10) {
        pick_tip();
        msg_timer = 0;
      }
    }
  } catch (...) {
    log_error("Error in Pause");
  }
}

void draw_talkview() {
  draw_Border(196, 252, 836, 380);
  render_2dPortrait(220 * ui_scale_x, 300 * ui_scale_y, 0.7f, 0, true, true);
  render_2dPortrait(776 * ui_scale_x, 300 * ui_scale_y, 0.7f, talk_npc, false, true);
  switch (talk_page) {
    case 0:
      set_text(screentext(100), false, 300, 274, 0.25f);
      set_text(screentext(101), false, 300, 294, 0.25f);
      set_text(screentext(102), false, 300, 314, 0.25f);
      break;
    case 1:
      set_text(screentext(109), false, 300, 274, 0.25f);
      set_text(screentext(107), false, 300, 294, 0.25f);
      break;
    case 10:
      set_text(screentext(112), false, 300, 272, 0.2f);
      set_text(screentext(113), false, 300, 288, 0.2f);
      set_text(screentext(114), false, 300, 304, 0.2f);
      break;
    default:
      set_text(screentext(107), false, 300, 294, 0.25f);
      break;
  }
  render_buttons(gamefont);
}

}  // namespace vdx
