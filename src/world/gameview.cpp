/*
 * Draws one world frame and places the cameras it is seen through. render_game works in three
 * guarded stages: weather, zoom and sky; then the level, the engine's render, the liquids and the
 * tutorial; then the layers laid over that picture, from the liquid texture to the overlays. A
 * failure in one stage is logged and the next stage still runs. The stages share zoom, which
 * adapt_zoom steers by the frame rate and set_actionCam turns into a camera position, and
 * fps_average, which sets how many weather particles a frame spawns.
 */
#include "world/gameview.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <typeinfo>

#include "actors/player.h"
#include "engine/gfx/render.h"
#include "screens/overview.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/kit2d.h"
#include "world/containers.h"
#include "shell/overlays.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "story/tutorial.h"
#include "world/billboards.h"
#include "world/browsers.h"
#include "world/effects.h"
#include "world/falling.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/levelrender.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/sky.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

int32_t view_right = 19, view_left = 19, view_up = 16, view_down = 16;
float ui_scale_x = 1.0f, ui_scale_y = 1.0f;
int32_t fps_sum = 0, fps_samples = 0, fps_average = 0;
float camera_distance = 22.0f, capture_zoom = 666.0f, camera_pan = 0, camera_tilt = 0, zoom = 4.0f;
std::array<bool, 2> camera_catchup = {};
bool capture_mode, capture_started, capture_done;
int32_t capture_x1 = -1, capture_y1 = -1, capture_x2 = -1, capture_y2 = -1;
int32_t billboard_count = 0;
int32_t landscape = 0;
GameCamera game_camera;

namespace {

// On these screens adapt_zoom drives zoom up to about 8.5 whatever the frame rate, and
// set_actionCam lowers the camera.
bool closeup_screen() {
  return overview || screen_state == SCREEN_CRAFT || screen_state == SCREEN_POTION ||
         screen_state == SCREEN_ENCHANT;
}

void place_camera(const g2::Vec3& eye, const g2::Vec3& at) {
  g2::Camera& cam = g2::main_camera();
  // The lower bound of 1 keeps the aspect ratio finite when the client area has no size.
  const int32_t w = std::max(g2::gfx::client_width(), 1), h = std::max(g2::gfx::client_height(), 1);
  cam.set_perspective(kWorldFov, float(w) / float(h), 1.0f, 500.0f);
  cam.set_view(eye, at, {0, 1, 0});
  cam.apply();
  game_camera = {eye.x, eye.y, eye.z};
}

// Trades view size for speed: a larger zoom moves the camera forward. Below 30 fps zoom may climb
// to about 7.5, from 30 to 34 fps only to about 6.5, and above 45 fps it sinks back towards 3.7.
// From 35 to 45 fps it rests, which keeps it from swinging to and fro. Steps are scaled by
// frametime.
void adapt_zoom() {
  const float dt = static_cast<float>(frametime);
  const int32_t fps = current_fps();
  if (closeup_screen()) {
    zoom = std::min(zoom + 2 * dt, 8.5f);
  } else if (zoom > 3.7f && fps > 45) {
    zoom -= 2 * dt;
  } else if (zoom < 7.5f && fps < 30) {
    zoom += 2 * dt;
  } else if (zoom < 6.5f && fps < 35) {
    zoom += 3 * dt;
  }
}

void render_name_prompt() {
  try {
    g2::render2d::draw_rect(388 * ui_scale_x, 232 * ui_scale_y, 256 * ui_scale_x,
                            37 * ui_scale_y, 0xFFBBBBBB, gui_textures[18]);
    g2::render2d::draw_rect(386 * ui_scale_x, 230 * ui_scale_y, 256 * ui_scale_x,
                            37 * ui_scale_y, 0xFFBBBBBB, gui_textures[17]);
    if (portal_naming) set_text(translate("Name of new portal"), true, 512, 190, 0.35f);
    else set_text(translate("Name of building to save"), true, 512, 190, 0.3f);
    set_text(edit_text, true, 512, 234, 0.35f);
    render_buttons(gamefont);
  } catch (const std::exception&) {
    log_error("Error render portal or building");
  }
}

void render_portal_list() {
  try {
    // The last argument grows by 20 per known portal, the row step of the list, so known_portals
    // has to agree with the entries flagged known.
    draw_Border(380, 140, 610, 380 + 20 * known_portals);
    set_text(translate("Choose a portal:"), true, 512, 160, 0.35f);
    int32_t i = 0;
    for (const TPortal& p : portals) {
      if (!p.known) continue;
      // Only known portals advance i, so skipped ones leave no gap: the first row is at 190, the
      // second at 210.
      const float y = float(190 + 20 * i++);
      if (!edit_text.empty() && p.name.str() == edit_text)
        set_colortext(p.name.str(), true, 512, y, 0.25f, 0xFFFFBB88);
      else set_text(p.name.str(), true, 512, y, 0.25f);
    }
    render_buttons(gamefont);
  } catch (const std::exception&) {
    log_error("Error rendering portal list");
  }
}

// The capture's instruction for the cell under the pointer.
void render_capture_lines(float px, float py) {
  if (capture_done) {
    set_text(translate("Hold left mouse button to zoom in or hold right mouse button"), true, 512,
             160, 0.3f);
    set_text(translate("to zoom out until you see the complete building or area for screen shot."),
             true, 512, 180, 0.3f);
    set_text(translate("Press Esc when done"), true, 512, 200, 0.3f);
    return;
  }
  // The pointer's cell is the player's position plus the mouse offset; without a player the offset
  // is 0.
  const float cx = px + (player ? player->nmousex : 0.0f);
  const float cy = py + (player ? player->nmousey : 0.0f);
  const char* line;
  // The order matters: the position tests below need a first corner that is set, and -1 means
  // unset. World y grows upward, so the bottom corner must have a smaller y than capture_y1.
  if (capture_x1 < 0 || capture_y1 < 0)
    line = "Place cursor and click for left top corner to save building or area";
  else if (capture_x2 >= 0 && capture_y2 >= 0) line = "Press ESC to save the building or area.";
  else if (float(capture_x1) >= cx)
    line = "Place cursor to the right bottom corner of the building, it is too much on the left";
  else if (float(capture_y1) <= cy)
    line = "Place cursor to the right bottom corner of the building, it is too much on top";
  else if (float(capture_x1) + 50 < cx)
    line = "This is too much on the right side, only max 40 blocks are allowed.";
  else if (float(capture_y1) - 50 > cy)
    line = "This is too much on the bottom, only max 40 blocks are allowed.";
  else line = "Place cursor and click for right bottom corner to save building or area";
  set_text(translate(line), true, 512, 160, 0.3f);
}

// The first open overlay of the game screen.
void render_overlay(float x, float y, float px, float py) {
  if (portal_naming || building_naming) {
    render_name_prompt();
  } else if (portal_menu) {
    render_portal_list();
  } else if (rest_dialog) {
    draw_Border(330, 140, 660, 380);
    set_text(screentexts[155], true, 512, 160, 0.3f);
    render_buttons(gamefont);
  } else if (overview) {
    render_overview(x, y);
  } else if (capture_mode && capture_started) {
    render_capture_lines(px, py);
  }
}

}  // namespace

int32_t current_fps() { return App ? App->timer.fps() : 0; }

// The camera, sky and level follow the view at x, y, while the weather and the capture pointer
// follow the player; without a player both are the same point. bolFade asks for the dark veil even
// when no overlay is open.
void render_game(float x, float y, bool bolFade) {
  billboard_count = 0;  // the queue holds this frame's quads only
  const float px = player ? player->x : x, py = player ? player->y : y;
  try {
    if (y > 2600) set_weather(false, px, py);
    // Because && stops at the first false operand, Random is drawn only while airoll is below 1;
    // reordering these tests would change the random sequence.
    const bool stop = airoll < 1 && Random(10) == 0 && weather_on;
    if (stop || weather_time > 1000) {
      set_weather(false, px, py);
      weather_time = 0;
    } else {
      const bool start = airoll < 1 && Random(15) == 0 && !weather_on && !arcademode && !tutorial;
      if (start || weather_time > 1500) {
        // From row 2600 up no weather starts, but the clock is still reset.
        if (y < 2600) set_weather(true, px, py);
        weather_time = 0;
      }
    }
    if (!capture_mode) adapt_zoom();
    g2::set_depth_test(true);
    render_sky(x, y);
  } catch (const std::exception& e) {
    log_error("Error in Render_Game Top" + exception_text(e));
  }
  try {
    g2::set_depth_test(true);
    set_actionCam(1, x, y);
    // Near the bottom the level is drawn around row 6 while the camera goes on following y: for y
    // = 2 the camera normally stands at height 5.
    render_level(x, std::max(y, 6.0f));
    if (!engine) {
      ensure_engine();
      log_error("engine is nil");
    }
    // A capture shows the level without what the engine renders.
    if (!capture_mode) engine->Render(0);
    render_leveleffects(x, y);
    if (tutorial && (screen_state == SCREEN_GAME || screen_state == SCREEN_CRAFT)) {
      update_tutorial();
      render_tutorial();
    }
  } catch (const std::exception& e) {
    log_error("Error in Render_Game Middle " + exception_text(e));
  }
  try {
    g2::set_depth_test(screen_state == SCREEN_GAME);
    try {
      if (rt_texture2 && liquids_drawn) {
        // Outside the liquids' box the picture is transparent and laying it changes nothing;
        // on a software renderer the whole window's blend costs more than the world.
        const g2::Rect* was = g2::scissor();
        // A copy is kept because the pointer may no longer show the old rectangle once
        // set_scissor(&r) has run.
        const g2::Rect keep = was ? *was : g2::Rect{};
        g2::Rect r = liquids_rect;
        if (was) {
          // Intersects the liquids' box with the scissor in force: {100, 50, 200, 100} within {0,
          // 0, 250, 400} gives {100, 50, 150, 100}. Boxes that do not meet get size 0 instead of a
          // negative one.
          const int32_t x0 = std::max(r.x, keep.x), y0 = std::max(r.y, keep.y);
          const int32_t x1 = std::min(r.x + r.w, keep.x + keep.w);
          const int32_t y1 = std::min(r.y + r.h, keep.y + keep.h);
          r = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
        }
        g2::set_scissor(&r);
        g2::render2d::draw_rect(0, 0, float(rt_texture2->width), float(rt_texture2->height),
                                0xFFFFFFFFu, rt_texture2);
        g2::set_scissor(was ? &keep : nullptr);
      }
    } catch (const std::exception&) {
      log_error("Error rendering Effect Texture");
    }
    try {
      // Earlier drawing may have left its own world matrix in slot 0, so the particles start from
      // identity.
      g2::transforms.W[0] = g2::Mat4::identity();
      g2::transforms.apply_w(0);
      if (cfg_particles) particles3d_render();
      const int32_t fps = App ? App->timer.fps() : 0;
      // Only a system that exists is checked: with particles off there is none.
      if ((fps > 50 && airoll < 20) || weather_on) particles3d_check();
    } catch (const std::exception&) {
      log_error("Error rendering particles");
    }
    try {
      render_billboards();
    } catch (const std::exception&) {
      log_error("Error rendering billboards");
    }
    if (bolFade || portal_naming || portal_menu || overview || building_naming || rest_dialog) {
      g2::texture_clear(0);
      // The veil starts opaque black and thins out: scene_time 0 gives alpha 255, and from 0.8 on
      // t stays at 0.4 and alpha at 153, so the world remains dimmed behind the overlay.
      const float t = std::min(static_cast<float>(scene_time) / 2.0f, 0.4f);
      const uint32_t a = static_cast<uint32_t>(round_even(255.0 * (1.0 - t)));
      g2::primitives2d::draw_rect(0, 0, float(g2::gfx::client_width()),
                                  float(g2::gfx::client_height()), a << 24);
    } else {
      render_gametexts();
    }
    // Drawn after the veil, so the overlay itself is not darkened.
    render_overlay(x, y, px, py);
    // Must be set before the weather block, which picks sand for 1, snow for 2 and rain for the
    // rest.
    landscape = get_landscape(round_even32(px));
    if (weather_on) {
      try {
        // A slower machine gets fewer particles: an average of 60 gives 8 rounds, an average of 0
        // still gives 1. The particle pass has already run, so what is spawned here can first
        // appear in the next frame.
        const int32_t rounds = fps_average / 8 + 1;
        for (int32_t i = 0; i < rounds; ++i) {
          const float r = static_cast<float>(Random(10)) / 5.0f;
          if (landscape == 1) {
            spawn_sand_particle(17, px, py, 0);
          } else if (landscape == 2) {
            spawn_snow_particle(16, px, py, r, r / 20);
          } else {
            spawn_rain_particle(15, px, py, r, r / 10);
            const int32_t cx = round_even32(px) - 10 + Random(20);
            // A splash lands only on open ground inside the grid.
            if (cx >= 0 && cx < LEVEL_COLS) {
              const int32_t sy = levelheight[cx];
              if (sy >= 0 && sy < LEVEL_ROWS && map_at(cx, sy + 1) == 0)
                spawn_rain_particle(15, float(cx), float(sy), r, -r / 5);
            }
          }
        }
      } catch (const std::exception&) {
        log_error("Error rendering weather");
      }
    }
  } catch (const std::exception& e) {
    log_error("Error in Render_Game " + exception_text(e));
  }
  const int32_t fps = current_fps();
  // The first frame's rate stands in until a full average exists.
  if (fps_average == 0) fps_average = fps;
  fps_sum += fps;
  fps_samples += 1;
  // A sampling window closes after more than 500 frames, after more than 200 when the rate is
  // below 35, and at once below 20. With 99 frames at 60 and one at 10, the integer average is
  // 5950 / 100 = 59.
  if (fps_samples > 500 || fps < 20 || (fps < 35 && fps_samples > 200)) {
    fps_average = fps_sum / fps_samples;
    fps_sum = fps_samples = 0;
  }
}

void set_actionCam(int32_t ndiv, float x, float y) {
  try {
    // Zoom 4 at distance 22 puts the camera at z = -16. It looks straight along z from 3 above the
    // view point, and capture_zoom shifts it unless it holds 666.
    float cz = zoom * 1.5f - camera_distance;
    if (capture_zoom != 666) cz += capture_zoom;
    const float d = ndiv == 0 ? 1.0f : static_cast<float>(ndiv);
    const float cx = x / d;
    float cy = y / d + 3;
    if (closeup_screen()) cy -= zoom / 5;
    place_camera({cx, cy, cz}, {cx, cy, cz + 16});
  } catch (const std::exception&) {
    log_error("Error setting actioncam");
  }
}

void compute_view_scale() {
  const int32_t w = g2::gfx::client_width(), h = std::max(g2::gfx::client_height(), 1);
  ui_scale_x = static_cast<float>(w) / 1024.0f;
  ui_scale_y = static_cast<float>(h) / 768.0f;
  // The aspect ratio in hundredths picks the cell ranges: 1024 x 768 gives 133, 1280 x 800 gives
  // 160 and 1920 x 1080 gives 178. Any other shape, such as 1280 x 1024 with 125, takes the last
  // branch.
  const int64_t a = round_even(100.0 * w / h);
  if (a == 133) {
    view_right = 19, view_left = 19, view_up = 16, view_down = 16;
  } else if (a >= 178 && a <= 182) {
    view_right = 24, view_left = 25, view_up = 16, view_down = 15;
  } else if (a == 160) {
    view_right = 21, view_left = 21, view_up = 16, view_down = 15;
  } else {
    view_right = 22, view_left = 22, view_up = 15, view_down = 14;
  }
}

void set_menucam() { place_camera({5.4f, 2.7f, -7.0f}, {5.4f, 2.7f, 9.0f}); }

// Repeats the initial values from the top of the namespace, so a changed default has to be changed
// in both places.
void reset_gameview() {
  view_right = view_left = 19;
  view_up = view_down = 16;
  ui_scale_x = ui_scale_y = 1.0f;
  billboard_count = 0;
  landscape = 0;
  game_camera = {};
  fps_sum = fps_samples = fps_average = 0;
  camera_distance = 22.0f;
  capture_zoom = 666.0f;
  camera_pan = camera_tilt = 0;
  zoom = 4.0f;
  camera_catchup = {};
  capture_mode = capture_started = capture_done = false;
  capture_x1 = capture_y1 = capture_x2 = capture_y2 = -1;
}

}  // namespace vdx
