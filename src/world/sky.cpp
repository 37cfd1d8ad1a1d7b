/*
 * Draws the sky for one frame and keeps its sprites alive. render_sky draws the sprites first,
 * then moves them by the distance the view centre has travelled since the last frame, and lays the
 * backdrops over them. The sprites live in a fixed pool where a negative texture marks a free
 * record; the update frees a sprite that has left the window or faded out and spawns a new one at
 * once.
 */
#include "world/sky.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "actors/player.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/random.h"
#include "world/gameview.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/weather.h"

namespace vdx {

std::array<TSkySprite, kSkySprites> skysprites;
float sky_last_x = 0, sky_last_y = 0;

namespace {

// Clouds use textures 13 to 16 and stars start at 17; only textures below 21 twinkle.
constexpr int32_t kFirstCloud = 13, kFirstStar = 17, kFirstMediumStar = 21;

// Null for an index outside the table, including the -1 of a free record; the size helpers then
// give 0.
G2Texture* sprite_texture(int32_t t) {
  return t >= 0 && t < kBackTextures ? back_textures[size_t(t)] : nullptr;
}
float picture_width(const TSkySprite& s) {
  const G2Texture* t = sprite_texture(s.texture);
  return t ? float(t->width) : 0.0f;
}
float picture_height(const TSkySprite& s) {
  const G2Texture* t = sprite_texture(s.texture);
  return t ? float(t->height) : 0.0f;
}

// The grey the sprites are tinted with: darker within seconds of rain, lighter after it.
uint32_t sky_grey() {
  // The shift grows by 20 per unit of weather_time up to 55: at 1 the grey is 180 in rain and 220
  // after it, and the ends are 145 and 255.
  const int64_t k = round_even(std::min(20.0f * weather_time, 55.0f));
  return uint32_t(weather_on ? 200 - k : 200 + k);
}

void draw_backdrops(float x, float y) {
  // Covers 7 x 5 regions around the centre, cut at the level's edges: x = 7500 gives columns 72 to
  // 78.
  const int32_t cx = round_even32(x / 100), cy = round_even32(y / 100);
  const int32_t c_hi = std::min(cx + 3, SKY_COLS - 1), c_lo = std::max(cx - 3, 0);
  const int32_t r_hi = std::min(cy + 2, SKY_ROWS - 1), r_lo = std::max(cy - 2, 0);
  for (int32_t c = c_hi; c >= c_lo; --c) {
    for (int32_t r = r_hi; r >= r_lo; --r) {
      const int32_t code = levelsky[size_t(c * SKY_ROWS + r)];
      if (code == 3) continue;  // a hole: the frame's clear colour shows
      try {
        G2MeshInst* mesh;
        switch (code) {
          case 5: case 6: mesh = back_meshes[2]; break;
          case 1: case 2: case 7: case 8: case 9: case 10: case 12: case 26: case 28: case 31:
          case 32: case 33: mesh = block_meshes[0]; break;
          default: mesh = back_meshes[size_t(c % 2)];
        }
        G2Texture* tex = code < kBackTextures ? back_textures[size_t(code)] : nullptr;
        if (!mesh || !tex || mesh->materials.empty()) continue;
        // The meshes are shared between regions, so the texture has to be set before each render.
        mesh->materials[0].diffuse = tex;
        // Odd columns are turned by half a turn, so neighbours do not show the same side.
        g2::transforms.W[0] = g2::Mat4::world({14, 14, 14}, {0, float(c % 4) * std::numbers::pi_v<float>, 0},
                                              {100.0f * float(c), 100.0f * float(r) - 35, 200});
        g2::transforms.apply_w(0);
        mesh->render();
      } catch (const std::exception&) {
        // Caught per region, so one failing mesh does not cost the others.
        log_error("Exeption in Sky rendering mesh " + std::to_string(code));
      }
    }
  }
}

}  // namespace

bool is_day() { return playerdata.clock > 6 && playerdata.clock < 22; }

// Does nothing when the pool is full. The view row and the hour choose between cloud and star.
void add_skysprite(float y) {
  auto it = std::find_if(skysprites.begin(), skysprites.end(),
                         [](const TSkySprite& s) { return s.texture < 0; });
  if (it == skysprites.end()) return;
  TSkySprite& s = *it;
  const int32_t w = g2::gfx::client_width(), h = g2::gfx::client_height();
  s.cloud = is_day() && y < 2400;
  if (s.cloud) {
    // Half of the clouds start at the left edge, x -256 to -225, the others across the window.
    s.x = float(Random(2) == 0 ? Random(32) - 256 : Random(w) - 160);
  } else if (Random(2) != 0 || !player) {
    s.x = float(Random(w + 160) - 80);
  } else if (player->richt == TRicht::links) {
    // Half of the stars, if there is a player, enter from the side the player faces.
    s.x = float(Random(32) - 256);
  } else if (player->richt == TRicht::rechts) {
    s.x = float(w - Random(256));
  }  // any other facing keeps the x the record held
  s.y = float(Random(h + 32));
  s.rotation = float(Random(360));
  if (s.cloud) {
    s.texture = kFirstCloud + Random(4);
  } else {
    // Textures 17 to 19 can come from both draws, so they make up three quarters of the stars.
    s.texture = Random(2) == 0 ? kFirstStar + Random(3) : kFirstStar + Random(6);
    if (Random(400) == 0) s.texture = 23 + Random(2);
  }
  // Not 0, because the update recycles a sprite whose alpha is 0 or less.
  s.alpha = 1;
  s.scale = s.cloud ? 0.7f + float(Random(30)) / 100 : 1.0f + float(Random(40)) / 100;
  s.fading = true;
}

void update_skysprites(float dx, float dy, float y) {
  const float dt = float(frametime);
  const float w = float(g2::gfx::client_width()), h = float(g2::gfx::client_height());
  const bool day = is_day();
  for (int32_t i = 0; i < kSkySprites; ++i) {
    TSkySprite& s = skysprites[size_t(i)];
    if (s.texture < 0) continue;
    s.x += 4 * dx;
    s.y += 4 * dy;
    if (s.cloud && playerdata.clock > 22) s.alpha -= 200 * dt;
    if (!s.cloud && day) s.alpha -= 100 * dt;
    if (s.fading) {
      // Clouds in dry weather stop at 40, 80 or 120 by their index (record 4: 80); stars, and
      // clouds in rain, go up to 254.
      const float target = weather_on || !s.cloud ? 254.0f : float(i % 3 + 1) * 40;
      s.alpha += s.alpha < target ? 200 * dt : -200 * dt;
      if (s.alpha > target) {
        s.alpha = target;
        s.fading = false;
      }
    }
    if (s.cloud) {
      // The drift grows with index and opacity: record 50 at alpha 80 moves 5 pixels per unit of
      // frame time, record 0 not at all.
      s.x += float(i) / 10 * dt * (s.alpha / 80);
    } else if (airoll < 80 && Random(16) == 0 && s.texture < kFirstMediumStar) {
      s.fading = true;
      // Twinkling drops the star to 0 to 19 and lets it fade in again; a draw of 0 gets it
      // recycled just below.
      s.alpha = float(Random(20));
    }
    if (s.x < -picture_width(s) || s.x > w || s.y < -picture_height(s) || s.y > h ||
        s.alpha <= 0) {
      // Freed before the spawn, which looks for the first free record and so may also fill a lower
      // one.
      s.texture = -1;
      add_skysprite(y);
    }
  }
}

void draw_skysprites(float x, float y) {
  if (get_landscape(round_even32(x)) == 1 && y < 2400 && is_day()) return;  // the desert sky
  const uint32_t g = sky_grey();
  for (int32_t i = 0; i < kSkySprites; ++i) {
    TSkySprite& s = skysprites[size_t(i)];
    // This lasts beyond the drawing: the update treats the sprite as a star from then on, though
    // its texture stays.
    if (y > 2400) s.cloud = false;  // high up every sprite is a star
    if (s.texture < 0 || s.alpha < 0) continue;
    G2Texture* tex = sprite_texture(s.texture);
    if (!tex) continue;
    g2::render2d::Opts o;
    o.rotation = s.rotation * std::numbers::pi_v<float> / 180;
    // The index decides the mirroring, so a sprite keeps its look from frame to frame.
    o.mirror_x = i % 2 == 0;
    o.mirror_y = i % 3 == 0;
    const uint32_t a = uint32_t(std::clamp<int64_t>(round_even(s.alpha), 0, 255));
    g2::render2d::draw_rect(s.x, s.y, float(tex->width) * s.scale, float(tex->height) * s.scale,
                            a << 24 | g << 16 | g << 8 | g, tex, o);
  }
}

void init_skysprites(float y) {
  for (int32_t i = 0; i < kSkySprites; ++i) add_skysprite(y);
  const int32_t w = g2::gfx::client_width();
  // Replaces the edge positions of the spawns, so the first frame already has a filled sky.
  for (TSkySprite& s : skysprites) s.x = float(Random(w));
}

void clear_skysprites() {
  for (TSkySprite& s : skysprites) s.texture = -1;
}

void render_sky(float x, float y) {
  try {
    clear_lights(true);
    // 0 stands for no previous frame; taking the current centre makes the first movement zero.
    if (sky_last_x == 0) sky_last_x = x;
    if (sky_last_y == 0) sky_last_y = y;
    g2::set_depth_test(false);
    draw_skysprites(x, y);
    update_skysprites(sky_last_x - x, sky_last_y - y, y);
    g2::set_depth_test(true);
    sky_last_x = x, sky_last_y = y;
    // Ambient and camera are set before the backdrops, which are meshes in the world and not
    // window sprites.
    g2::set_ambient(daylight_color(scene_ambient, playerdata.clock));
    set_actionCam(1, x, y);
  } catch (const std::exception&) {
    log_error("Error rendering Sky top");
  }
  // A separate block, so the backdrops are still drawn when the sprite part fails.
  try {
    draw_backdrops(x, y);
  } catch (const std::exception&) {
    log_error("Error rendering Sky");
  }
}

void reset_sky() {
  skysprites.fill(TSkySprite{});
  sky_last_x = sky_last_y = 0;
}

}  // namespace vdx
