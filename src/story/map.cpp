/*
 * Runs the map screen, from setting up its texts and buttons to panning, drawing and leaving.
 * start_map has to come first: it centres the map on the player and adds the buttons whose numbers
 * map_mouse_down relies on. After that do_map runs once per frame, handling the keys before it
 * draws, so a frame that leaves the map draws nothing. The pan is kept apart from the start
 * position, and the vertical limits test their sum.
 */
#include "story/map.h"

#include <exception>
#include <string>

#include "actors/player.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "engine/input.h"
#include "engine/render.h"
#include "screens/hints.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/input.h"
#include "shell/kit2d.h"
#include "shell/settings.h"
#include "story/journal.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/maprender.h"

namespace vdx {

float map_x = 0, map_y = 0, map_pan_x = 0, map_pan_y = 0;

namespace {

// The key that ended the map may have set quit_request, so it is cleared along with the pause
// before the game resumes.
void leave_map() {
  quit_request = false;
  paused = false;
  compute_view_scale();
  leave_journal();
}

void draw_map() {
  bool started = false;
  try {
    g2::gfx::clear(true, 0xFF000000u, true, 1.0f, true);
    started = g2::render::start();
    g2::set_depth_test(true);
    // About -12499.2: the camera stands far back on the z axis and looks straight along it.
    const float z = -14999.0f / 1.2f;
    g2::Camera& cam = g2::main_camera();
    cam.set_view({0, 0, z}, {0, 0, z + 16}, {0, 1, 0});
    cam.apply();
    clear_lights(true);
    render_map();
    render_MapEngine();
    render_buttons(gamefont);
    draw_mouse();
    if (cfg_fps) set_text("FPS: " + std::to_string(current_fps()), false, 10, 70, 0.3f);
    set_text(screentexts[0], false, 100, 20, 0.5f);
    if (!screentexts[1].empty()) draw_Hint(screentexts[1]);
    if (screenhints[9]) {
      set_hints(15);
      // Drawn a second time because the hint box would otherwise cover the pointer.
      draw_mouse();
    } else {
      draw_contexthelp();
    }
    draw_FadeRect();
    capture_keys();
    if (started) g2::render::stop();
    started = false;
    g2::render::present();
  } catch (const std::exception&) {
    if (started && g2::render::in_pass()) g2::render::stop();
    log_error("Error in map scene");
  }
}

}  // namespace

void start_map() {
  reset_buttons();
  screentexts[0] = translate("Map");
  screentexts[1] = translate("Press Esc to go back to the game, Press Space for the actions overview.");
  screentexts[2] = translate("Use magical eye");
  screentexts[30] = translate("Quit Map");
  // The order of these two calls decides the button numbers: the eye is 0 and quitting is 1.
  add_button(screentexts[2], -1, true, 0, 0, 0, 350, 646, 0, 0.6f, 0.6f, true);
  add_button(screentexts[30], -1, true, 0, 0, 0, 510, 646, 0, 0.6f, 0.6f, true);
  screen_flags[0] = 0;
  set_screen_ambient(15);
  changing_screen = false;
  map_pan_x = map_pan_y = 0;
  // Without a player the map starts at the current view position.
  map_x = player ? player->x : view_x;
  map_y = player ? player->y : view_y;
}

void do_map() {
  // The map key counts only after scene_time has passed 1, so a press held during the first
  // moments does not close the map at once.
  if ((quit_request && g2::key_held(keytable[KEY_QUIT])) ||
      (g2::key_held(keytable[KEY_MAP]) && scene_time > 1)) {
    leave_map();
    return;
  }
  const float t = static_cast<float>(frametime);
  // Steps are scaled by the frame time, giving 100 units per unit of frametime at any frame rate.
  // Up and down stop once the centre is outside 0 to 3000; left and right have no such limit.
  if (input_up() && map_pan_y + map_y > 0) map_pan_y -= 100 * t;
  if (input_down() && map_pan_y + map_y < 3000) map_pan_y += 100 * t;
  if (input_left()) map_pan_x -= 100 * t;
  if (input_right()) map_pan_x += 100 * t;
  map_eye_countdown(t);
  if (!g2::render::can_render()) {
    log_error("Can not render in Map");
    return;
  }
  draw_map();
}

void map_mouse_down() {
  // An open hint takes the click, so a button beneath it does not react.
  if (screenhints[9]) {
    screenhints[9] = false;
    hint_lines[0].clear();
    remove_hint_button();
    return;
  }
  if (hovered_button == 0) {
    // Without a player there is no eye to open.
    if (player) player->nreadmap = static_cast<float>(playerdata.magic_eye);
  } else if (hovered_button == 1) {
    leave_journal();
  }
}

void reset_map() { map_x = map_y = map_pan_x = map_pan_y = 0; }

}  // namespace vdx
