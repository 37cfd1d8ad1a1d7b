/*
 * Draws item meshes as small 3D pictures inside the 2D interface and holds the camera and viewport
 * helpers that the head portraits share. For an icon, the item id selects camera distance, aim
 * height and turn from range tables; the mesh is then drawn into a viewport and scissor of its
 * own, and the whole window is restored. Projection, world matrix, lights and viewport are global
 * state, so each picture sets them anew before drawing.
 */
#include "shell/portraits.h"

#include <algorithm>
#include <exception>
#include <numbers>
#include <typeinfo>

#include "character/unique.h"
#include "engine/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "world/gameview.h"
#include "world/lights.h"
#include "world/particles.h"

namespace vdx {

g2::Camera portrait_camera;

void setup_portrait_camera(int32_t w, int32_t h) {
  // A window of height 0 would divide by zero, so 4:3 stands in.
  portrait_camera.set_perspective(1.0f, h > 0 ? float(w) / float(h) : 4.0f / 3.0f, 1.0f,
                                  500.0f);
}

// The window's aspect would squeeze a picture drawn into a square: the projection takes the
// shape of the rectangle it is drawn into.
void frame_portrait_camera(int32_t w, int32_t h) {
  portrait_camera.set_perspective(1.0f, w > 0 && h > 0 ? float(w) / float(h) : 1.0f, 1.0f,
                                  500.0f);
}

namespace {
// Both ends belong to the range.
bool in(int32_t a, int32_t lo, int32_t hi) { return a >= lo && a <= hi; }
}  // namespace

// The first match wins, so the order of the lines carries meaning: 1023 gets 5.5 because its line
// stands before 1017 to 1099, and 100 gets 20 before the 80 to 100 line could give it 13. A new
// special case has to go above the range that contains it.
float icon_camera_distance(int32_t a) {
  if (a > 3003) return 5;
  if (in(a, 2800, 3003)) return 15.5f;
  if (in(a, 2700, 2799)) return 6;
  if (in(a, 2605, 2699)) return 12;
  if (in(a, 2600, 2604)) return 9;
  if (in(a, 2500, 2599)) return 16;
  if (in(a, 2201, 2499)) return 10.5f;
  if (a == 1200) return 7;
  if (in(a, 2100, 2200)) return 6;
  if (in(a, 2051, 2099)) return 12;
  if (in(a, 2001, 2050) || in(a, 1022, 1025)) return 5.5f;
  if (in(a, 1120, 2000)) return 6;
  if (in(a, 1117, 1119)) return 14;
  if (in(a, 1114, 1116)) return 11.5f;
  if (in(a, 1100, 1113)) return 3;
  if (in(a, 1017, 1099)) return 8;
  if (in(a, 1010, 1016)) return 6.25f;
  if (in(a, 1001, 1009) || a == 112 || a == 128) return 9;
  if (in(a, 178, 183) || a == 202) return 10;
  if (a == 201) return 12;
  if (a == 200 || a == 205) return 5;
  if (a == 106 || a == 133) return 23;
  if (a == 100 || in(a, 102, 105)) return 20;
  if (a == 110) return 16;
  if (a == 109 || a == 118) return 19;
  if (in(a, 170, 177)) return 11;
  if (in(a, 90, 99) || a == 107 || a == 108 || in(a, 120, 127) || a == 131 || a == 132 ||
      a == 134)
    return 18.5f;
  if (a > 100) return 14;
  if (in(a, 80, 100)) return 13;
  if (in(a, 70, 79)) return 11;
  return 16;
}

// The height the camera looks at, not where the mesh stands: a larger value aims higher and so
// moves the mesh down in its picture. Here too the first match wins, and ids without a line get
// -0.25.
float icon_target_height(int32_t a) {
  if (a > 3003) return 0.25f;
  if (in(a, 2800, 2999)) return 3.75f;
  if (in(a, 2700, 2799)) return -1.75f;
  if (in(a, 2600, 2699)) return 1.8f;
  if (in(a, 2001, 2021)) return 0.5f;
  if (a == 104 || a == 110) return 1.0f;
  if (a == 111 || a == 200 || a == 205) return 3.0f;
  if (in(a, 2050, 2199)) return 9.0f;
  if (a == 1200) return 1.5f;
  if (in(a, 2500, 2599)) return 11.0f;
  if (in(a, 1100, 1102)) return -1.1f;
  if (a == 102 || in(a, 170, 189)) return 1.5f;
  return -0.25f;
}

float icon_turn(int32_t a, float t) {
  constexpr float pi = std::numbers::pi_v<float>;
  if (in(a, 2100, 2199)) return 0;
  if (a == 2050) return pi;
  if (a == 110 || a == 118 || a == 119 || a == 124 || in(a, 140, 149) || in(a, 170, 189) ||
      a == 200 || a == 205)
    return -pi / 2;
  // The clock is used directly as radians, so a full turn takes about 6.3 seconds.
  return t;
}

uint32_t icon_ambient(bool enabled, bool blinking, double t) {
  // Tested first, so a disabled icon stays dark even when it should blink.
  if (!enabled) return 0xFF222222u;
  // Green for tenths 6 to 9 of each second's count: t = 3.7 rounds to 37 and gives 7, green; t =
  // 3.2 gives 2, grey.
  if (blinking && round_even(10 * t) % 10 > 5) return 0xFF228822u;
  return 0xFF888888u;
}

namespace {

// The mesh must not be null; the callers below test it first.
void draw_at_frame(g2::MeshInst* m, float frame) {
  m->frame_set("NoName", frame);
  m->render();
}

bool has_diffuse(const g2::MeshInst* m) { return m && !m->materials.empty() && m->materials[0].diffuse; }

void set_diffuse(g2::MeshInst* m, g2::Texture2D* t) {
  if (m && !m->materials.empty()) m->materials[0].diffuse = t;
}

void apply_world(const g2::Mat4& w) {
  g2::transforms.W[0] = w;
  g2::transforms.apply_w(0);
}

}  // namespace

// A Direct3D viewport clips as well: the scissor goes with it.
void set_icon_rect(int32_t x, int32_t y, int32_t w, int32_t h) {
  g2::set_viewport(x, y, w, h);
  // A negative size becomes an empty scissor.
  const g2::Rect r{x, y, std::max(0, w), std::max(0, h)};
  g2::set_scissor(&r);
}

void whole_window() {
  g2::set_scissor(nullptr);
  g2::reset_viewport();
}

namespace {
// While set, render_2dMesh skips its own depth clear. It has to be ended after the grid, or later
// icons are tested against depth left by earlier drawing.
bool icon_batch = false;
}

void begin_icon_batch() {
  g2::gfx::clear(false, 0, true, 1.0f, true, 0);
  icon_batch = true;
}

void end_icon_batch() { icon_batch = false; }

// Runs in a fixed order: clear depth, frame the camera by id, set world, lights and viewport, draw
// the mesh and its extra parts, restore the window. A null mesh or id 0 returns after the clear,
// before any viewport is changed.
void render_2dMesh(int32_t x, int32_t y, float nScale, g2::MeshInst* Mesh, bool isEnabled,
                   bool isBlinking, int32_t nmesh) {
  g2::texture_clear(0);
  if (!icon_batch) g2::gfx::clear(false, 0, true, 1.0f, true, 0);
  g2::set_depth_test(true);
  if (!Mesh || nmesh == 0) return;
  try {
    int32_t a = nmesh;
    const bool unique = is_unique_id(nmesh);
    // Unique ids count from 4000 into their table. From here on the base id decides framing and
    // extra parts, while the unique entry still decides the holy or cursed texture.
    const TUniqueItem* u = unique ? &uniqueitems[size_t(nmesh - 4000)] : nullptr;
    if (u) a = u->base_id;
    const float c = icon_camera_distance(a), t = icon_target_height(a);
    // Width and height scale separately: nScale 0.5 with scales 2 and 1.5 gives 100 x 75, and the
    // projection takes that shape.
    const int32_t w = round_even32(100 * nScale * ui_scale_x),
                  h = round_even32(100 * nScale * ui_scale_y);
    frame_portrait_camera(w, h);
    // The camera stands c out and c up, looking down at the mesh's axis.
    portrait_camera.set_view({c, c, 0}, {0, t, 0}, {0, 1, 0});
    const g2::Mat4 turn = g2::Mat4::scaling(1, 1, 1) *
                          g2::Mat4::rotation_y(icon_turn(a, float(scene_time))) *
                          g2::Mat4::translation(0, 0, 0);
    apply_world(turn);
    clear_lights(true);
    g2::set_ambient(icon_ambient(isEnabled, isBlinking, scene_time));
    // A disabled icon gets ambient light only.
    if (isEnabled && cfg_lights >= 1) g2::enable_light(cfg_lights - 1, true);
    set_icon_rect(x, y, w, h);
    try {
      if (has_diffuse(Mesh))
        draw_at_frame(Mesh, 0);
      else
        log_error("Error Rendering 2d mesh: mesh or texture is null: " + std::to_string(a));
      // Some items consist of several meshes. Id 80 adds mesh 81 four units higher under the same
      // turn; 54 to 59 add mesh 92 with texture id + 90, so 56 uses 146; 2550 to 2599 add two
      // player meshes, where holy wins over cursed and a plain 2553 uses texture 78.
      if (a == 80 && object_meshes[81]) {
        apply_world(turn * g2::Mat4::translation(0, 4, 0));
        draw_at_frame(object_meshes[81], 0);
      } else if (in(a, 54, 59) && object_meshes[92]) {
        set_diffuse(object_meshes[92], object_textures[size_t(a + 90)]);
        draw_at_frame(object_meshes[92], 0);
      } else if (in(a, 2550, 2599)) {
        G2Texture* tex = (u && u->holy)     ? player_textures[170]
                         : (u && u->cursed) ? player_textures[171]
                                            : player_textures[size_t(75 + (a - 2550))];
        for (size_t k : {44u, 45u})
          if (player_meshes[k]) {
            set_diffuse(player_meshes[k], tex);
            draw_at_frame(player_meshes[k], 0);
          }
      }
    } catch (...) {
      // A failed draw is only logged here, so that the window is still restored below.
      log_error("Exception Rendering 2d mesh");
    }
    whole_window();
    // Drawn from the original id, after the viewport is back to the whole window: a particle with
    // one of textures 19 to 21, up to 31 pixels right of and below the icon's corner.
    if (unique && frame_chance(500, frametime))
      add_guiparticle(particle_textures[size_t(19 + Random(3))], float(x + Random(32)),
                      float(y + Random(32)));
  } catch (const std::exception& e) {
    log_error(std::string("Error in render_2DMesh: ") + exception_text(e));
    whole_window();
  }
}

}  // namespace vdx
