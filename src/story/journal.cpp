/*
 * Gives several screens a common frame, click handler and way back to the game. A screen passes
 * its own drawing as body, which runs after the world and the buttons and before hints, pointer
 * and fade. Frame and click handler share the hint flag: while it is set the hint is drawn, and a
 * click clears it instead of reaching a button. A screen must set screen_flags[0] to 0 when it
 * opens, or there is no fade-in.
 */
#include "story/journal.h"

#include <string>

#include "actors/player.h"
#include "engine/gfx/render.h"
#include "engine/render.h"
#include "screens/game_start.h"
#include "screens/hints.h"
#include "world/weather.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "story/talk.h"
#include "world/gameview.h"

namespace vdx {

void journal_frame(uint8_t hint_screen, int32_t hint_flag, const char* failure, void (*body)()) {
  bool started = false;
  try {
    if (!screen_flags[0] && !changing_screen) {
      screen_flags[0] = 1;
      start_fadein();
    }
    if (!g2::render::can_render()) return;
    g2::gfx::clear(true, sky_color, true, 1.0f, true);
    started = g2::render::start();
    if (player) render_game(player->x, player->y, true);
    render_buttons(gamefont);
    // The body draws flat shapes over the world, so depth must not hide them.
    g2::set_depth_test(false);
    body();
    if (!screentexts[1].empty()) draw_Hint(screentexts[1]);
    if (screenhints[static_cast<size_t>(hint_flag)]) set_hints(hint_screen);
    else draw_contexthelp();
    render_guiparticles();
    draw_mouse();
    draw_FadeRect();
    capture_keys();
    if (started) g2::render::stop();
    started = false;
    g2::render::present();
  } catch (...) {
    // An exception can leave the render pass open. It is closed if this frame opened it and it is
    // still running, so the next frame can start its own.
    if (started && g2::render::in_pass()) g2::render::stop();
    log_error(failure);
  }
}

void leave_journal() {
  start_game(false);
  if (npc_talk) start_talk(false);
  screen_state = SCREEN_GAME;
  reset_scene_clock();
}

void journal_mouse_down(int32_t hint_flag) {
  if (screenhints[static_cast<size_t>(hint_flag)]) {
    screenhints[static_cast<size_t>(hint_flag)] = false;
    hint_lines[0].clear();
    remove_hint_button();
    return;
  }
  if (hovered_button == 0) leave_journal();
}

}  // namespace vdx
