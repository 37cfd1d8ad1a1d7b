/*
 * Builds the station screens' draw lists and runs the shared parts of their frames. The Plan
 * methods append ItemDraw records in call order. A frame runs begin_frame, the screen's body, then
 * end_frame; `started` carries whether a render pass was opened, so end_frame or abort_frame knows
 * whether to stop it. frame_leaves and leave_station_screen both return to SCREEN_GAME and reset
 * the scene clock.
 */
#include "character/station_kit.h"

#include "actors/player.h"
#include "character/itemdata.h"
#include "engine/input.h"
#include "engine/gfx/render.h"
#include "engine/render.h"
#include "screens/game_start.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/kit2d.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "story/talk.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/weather.h"

namespace vdx::station_kit {

void Plan::pic(int32_t tex, float x, float y, float w, float h, uint32_t color) {
  d.push_back({ItemDraw::Picture, x, y, w, h, color, tex, {}, 0, 0, true});
}
void Plan::txt(std::string t, float x, float y, float scale) {
  d.push_back({ItemDraw::Text, x, y, 0, 0, 0xFFFFFFFFu, -1, std::move(t), scale, 0, true});
}
// An icon's scale travels in the record's width field, not in the scale field that txt fills.
void Plan::icon(int32_t id, float x, float y, float scale, bool enabled) {
  d.push_back({ItemDraw::Icon, x, y, scale, 0, 0xFFFFFFFFu, -1, {}, 0, id, enabled});
}
// The width and height fields hold the far corner (xto, yto) here, not a size.
void Plan::border(float x, float y, float xto, float yto) {
  d.push_back({ItemDraw::Border, x, y, xto, yto, 0xFFFFFFFFu, -1, {}, 0, 0, true});
}

const std::string& text(int32_t i) { return screentext(i); }

void set_texts(std::initializer_list<std::pair<int32_t, const char*>> t) {
  for (const auto& [i, s] : t) screentexts[size_t(i)] = translate(s);
}

std::string item_name(int32_t id) { return item_def(id).name.str(); }

void close_hint(int32_t flag) {
  screenhints[size_t(flag)] = false;
  hint_lines[0].clear();
  remove_hint_button();
}

void play_at_player(int32_t k, float z) {
  if (player) play_sfx(k, player->x, player->y, z);
  else play_sfx(k, 0, 0, z);
}

// Arcade mode clears npc_talk before it is tested, so no talk is resumed there.
void leave_station_screen() {
  start_game(false);
  if (arcademode) npc_talk = false;
  if (npc_talk) start_talk(false);
  screen_state = SCREEN_GAME;
  reset_scene_clock();
}

bool frame_leaves() {
  if ((quit_request && g2::key_held(keytable[KEY_QUIT])) ||
      (g2::key_held(keytable[KEY_MAP]) && scene_time > 1)) {
    quit_request = false;
    paused = false;
    reset_scene_clock();
    screen_state = SCREEN_GAME;
    return true;
  }
  return false;
}

bool begin_frame(const char* cannot_render, bool& started) {
  // screen_flags[0] latches the fade-in, so it starts once and not on each frame.
  if (!screen_flags[0] && !changing_screen) {
    screen_flags[0] = 1;
    start_fadein();
  }
  // Leaving here keeps `started` false and makes station_frame skip both the body and end_frame.
  if (!g2::render::can_render()) {
    log_error(cannot_render);
    return false;
  }
  g2::gfx::clear(true, sky_color, true, 1.0f, true);
  started = g2::render::start();
  if (player) render_game(player->x, player->y, true);
  render_buttons(gamefont);
  return true;
}

void end_frame(bool& started) {
  render_guiparticles();
  draw_mouse();
  // Drawn last, so the fade covers the particles and the mouse pointer too.
  draw_FadeRect();
  capture_keys();
  if (started) g2::render::stop();
  // Cleared before present, so a throw from there does not make abort_frame stop the pass again.
  started = false;
  g2::render::present();
}

void abort_frame(bool started) {
  // The in_pass test covers a throw that comes after the pass has already ended.
  if (started && g2::render::in_pass()) g2::render::stop();
}

void log_failure(const char* what) { log_error(what); }

}  // namespace vdx::station_kit
