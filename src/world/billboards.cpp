// Floating texts, the billboard queue, single billboards and grass tufts, and the bars drawn
// into the shared render target.
#include "world/billboards.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "actors/player.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/random.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/particles.h"

namespace vdx {

std::array<TGameText, 10> game_texts = {};
std::array<TBillboard, 100> billboards = {};

namespace probe {
int32_t indicators = 0;
int32_t indicator_pieces = 0;
float indicator_filled = 0;
}  // namespace probe

void add_gametext(const std::string& text, uint32_t colour, float x, float y, float z) {
  for (TGameText& t : game_texts) {
    // Takes the first free slot; with all ten texts running, the new one is dropped.
    if (t.timer > 0) continue;
    t.x = x;
    t.y = y;
    t.z = z;
    t.timer = 2.5f;
    t.text = text.substr(0, 30);
    t.colour = colour;
    return;
  }
}

void render_gametexts() {
  if (!player) return;
  try {
    const float px = player->x, py = player->y;
    // Alpha lost per frame, at least 4: a frametime of 0.016 rounds to 2 and is raised to 4, while
    // 0.1 gives 10.
    const int32_t step = std::max<int32_t>(4, round_even32(100 * frametime));
    for (TGameText& t : game_texts) {
      if (t.timer <= 0) continue;
      set_actionCam(1, px, py);
      // The offsets are scaled here and again by the text routine: exact at 1024 x 768.
      set_colortext(t.text, false, 512 - 40 * (px - t.x) * ui_scale_x,
                    448 + 40 * (py - t.y) * ui_scale_y, 0.2f, t.colour);
      const int32_t a = int32_t(t.colour >> 24);
      // The test keeps the subtraction from wrapping below zero. A text at alpha 255 losing 4 a
      // frame stops at 3, and it is the timer that removes it.
      if (a > step) t.colour = (t.colour & 0x00FFFFFFu) | (uint32_t(a - step) << 24);
      t.timer -= float(frametime);
    }
  } catch (const std::exception&) {
    log_error("Error render Gametexts");
    g2::set_blend_mode(g2::BlendMode::Normal);
  }
}

void add_billboard(float x, float y, float z, float sizex, float sizez, uint32_t color,
                   g2::Texture2D* billtexture) {
  const int32_t i = std::clamp(billboard_count, 0, 99);
  billboards[size_t(i)] = {x, y, z, sizex, sizez, color, billtexture};
  // The count stops at 99, so entry 99 can be written but is not counted; render_billboards runs
  // up to and including the count to reach it.
  if (billboard_count < 99) ++billboard_count;
}

namespace {

// The view's rotation undone: a quad in the xy plane under it faces the camera.
g2::Mat4 camera_facing() {
  g2::Mat4 r = g2::transforms.applied_view();
  // The translation sits in the last row and has to go before the transpose; for the pure rotation
  // that is left, the transpose is the inverse.
  r.m[3][0] = r.m[3][1] = r.m[3][2] = 0;
  return r.transposed();
}

void apply_world(const g2::Mat4& w) {
  g2::transforms.W[0] = w;
  g2::transforms.apply_w(0);
}

void quad(float hx, float hy, uint32_t color, g2::Texture2D* tex) {
  const g2::Vec3 p[4] = {{-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}, {-hx, -hy, 0}};
  g2::render3d::draw_quad(p, color, tex);
}

}  // namespace

void render_billboards() {
  try {
    g2::set_blend_mode(g2::BlendMode::Additive);
    const g2::Mat4 facing = camera_facing();
    // The entry just past the last one queued is drawn too while it lasts.
    const int32_t last = std::min(billboard_count, 99);
    for (int32_t i = 0; i <= last; ++i) {
      TBillboard& b = billboards[size_t(i)];
      // Size and texture decide whether an entry is live, so zeroed entries draw nothing.
      if (b.sizex <= 0 || !b.texture) continue;
      // The width doubles as a lifetime: an entry of 0.5 that is not queued again lasts about 25
      // draws at a frametime of 0.02.
      b.sizex -= float(frametime);
      apply_world(facing * g2::Mat4::scaling(b.sizex, b.sizex, b.sizez) *
                  g2::Mat4::translation(b.x, b.y, b.z));
      quad(b.sizex, b.sizez, b.color, b.texture);
    }
    g2::set_blend_mode(g2::BlendMode::Normal);
  } catch (const std::exception&) {
    log_error("Error render Billboards");
    // An exception can leave the additive mode set, so it is put back here too.
    g2::set_blend_mode(g2::BlendMode::Normal);
  }
}

void render_billboard(float x, float y, float z, float nsize, float nrot, g2::Texture2D* tex) {
  if (!tex) {
    log_error("Billboard with Texture null");
    return;
  }
  // nsize enters twice, here and in the corners of the quad, so the drawn half size is its square:
  // 0.5 gives 0.25. The turns by nrot follow the camera rotation, so nrot = 0 leaves the quad
  // facing the camera.
  apply_world(camera_facing() * g2::Mat4::scaling(nsize, nsize, nsize) *
              g2::Mat4::rotation_z(nrot) * g2::Mat4::rotation_x(2 * nrot) *
              g2::Mat4::translation(x, y, z));
  quad(nsize, nsize, 0xFFFFFFFFu, tex);
}

void render_grasbillboard(float x, float y, float z, float nsize, float nrot, g2::Texture2D* tex) {
  if (map_at(round_even32(x), round_even32(y)) != 0) return;
  render_billboard(x, y, z, nsize, nrot, tex);
  // Glints need airoll below 12 and then come 1 time in 12; otherwise no further random numbers
  // are drawn.
  if (airoll >= 12 || Random(12) != 0) return;
  // The loop includes last, so a glint is three to five particles, each a quarter cell further
  // right and up.
  const int32_t last = 2 + Random(3);
  for (int32_t i = 0; i <= last; ++i) {
    const float scale = float(Random(3)) / 10 + 0.01f;
    const float d = float(i) / 4;
    spawn_glow_particle(true, x + d, y + 0.5f + d, z - 3, scale, 18,
                        g2::argb(187, 68, 255, 204));
  }
}

g2::Texture2D* draw_indicatorbar(uint8_t nmax, bool doDrawText, float nfactor, uint32_t col) {
  if (!indicator_texture) {
    log_error("Error in Indicator");
    // The empty target: a texture that draws nothing, made once at start-up.
    if (energy_rt) {
      g2::set_render_target(energy_rt);
      g2::gfx::clear(true, 0x00000000u, false);
      g2::restore_render_target();
    }
    return energy_rt;
  }
  g2::set_render_target(energy_rt);
  g2::gfx::clear(true, 0x00000000u, false);
  // Taken before the scaling below, so the number stays the real value: nmax 40 and nfactor 20
  // show 20 over 8 lit segments of 16.
  const int32_t shown = int32_t(std::ceil(nfactor));
  int32_t segments = nmax;
  if (segments > 16) {
    nfactor = std::min(16.0f, nfactor * 16 / float(segments));
    segments = 16;
  }
  // A missing segment picture is left out: without a texture the rectangle would fill the bar.
  auto segment = [](int32_t slot, uint32_t colour) {
    if (G2Texture* t = gui_textures[size_t(slot)]) g2::render2d::draw_rect(0, 0, 128, 128, colour, t);
  };
  for (int32_t i = 0; i < segments; ++i) segment(114 + i, g2::argb(136, 136, 136, 136));
  // Rounds to the nearest while the number rounds up, so 0.4 shows 1 with no segment lit.
  const int32_t filled = std::min(16, round_even32(nfactor));
  for (int32_t i = 0; i < filled; ++i) segment(131 + i, col);
  if (doDrawText && shown > 0) {
    // The text routine scales layout positions to the window; the target is not the window.
    const bool big = shown >= 100;
    set_text(std::to_string(shown), false, (big ? 26 : 30) / ui_scale_x, 54 / ui_scale_y,
             big ? 0.3f : 0.45f);
  }
  g2::restore_render_target();
  return energy_rt;
}

void draw_indicatorbar(int32_t segments, int32_t value, uint32_t color) {
  // Clamped before narrowing: 300 becomes 255, where a bare cast would give 44.
  draw_indicatorbar(uint8_t(std::clamp(segments, 0, 255)), false, float(value), color);
}

g2::Mat4 indicator_transform(float x, float y, float z) {
  g2::Mat4 w = g2::Mat4::scaling(0.135f, 0.135f, 0.135f);
  if (player) {
    const float dx = x - player->x;
    // Both turns come before the translation, so the quad turns about its own centre: 4 cells to
    // the player's right gives 0.5 rad about y and 0.33 about z.
    w = w * g2::Mat4::rotation_y(dx / 8) * g2::Mat4::rotation_z(dx / 12);
  }
  return w * g2::Mat4::translation(x, y + 0.25f, z);
}

void render_indicator(float x, float y, float z, float nfactor, uint8_t nmax, bool doDrawText,
                      uint32_t col, const std::string&) {
  ++probe::indicators;
  // Recorded before the early return, so the probe counts calls that draw nothing as well.
  probe::indicator_pieces = nmax;
  probe::indicator_filled = nfactor;
  g2::Texture2D* bar = draw_indicatorbar(nmax, doDrawText, nfactor, col);
  if (!water_mesh || !bar) return;
  // One target serves every bar, so the mesh has to be drawn before the next call repaints it.
  if (!water_mesh->materials.empty()) water_mesh->materials[0].diffuse = bar;
  apply_world(indicator_transform(x, y, z));
  water_mesh->render();
}

void reset_billboards() {
  // billboard_count is left as it is; the emptied entries have a width of 0, so render_billboards
  // skips them.
  game_texts = {};
  billboards = {};
  probe::indicators = probe::indicator_pieces = 0;
  probe::indicator_filled = 0;
}

}  // namespace vdx
