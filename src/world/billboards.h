#pragma once
// Billboards, floating texts and indicators.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/math.h"
#include "engine/gfx/texture.h"

namespace vdx {

struct TGameText {
  float x = 0, y = 0, z = 0;
  float timer = 0;  // free while <= 0
  std::string text;
  uint32_t colour = 0;
};
extern std::array<TGameText, 10> game_texts;

// One quad queued for this frame: centre, half width and height, colour, texture.
struct TBillboard {
  float x = 0, y = 0, z = 0;
  float sizex = 0, sizez = 0;
  uint32_t color = 0;
  g2::Texture2D* texture = nullptr;
};
extern std::array<TBillboard, 100> billboards;

// A floating text at a world position for 2.5 s.
void add_gametext(const std::string& text, uint32_t colour, float x, float y, float z);
void render_gametexts();
// Queues a camera-facing quad for this frame; requests past the 99th overwrite entry 99.
void add_billboard(float x, float y, float z, float sizex, float sizez, uint32_t color,
                   g2::Texture2D* billtexture);
void render_billboards();
// One camera-facing white quad at once, in the blend mode in force.
void render_billboard(float x, float y, float z, float nsize, float nrot, g2::Texture2D* tex);
// A grass tuft on an empty cell, with an occasional glint.
void render_grasbillboard(float x, float y, float z, float nsize, float nrot, g2::Texture2D* tex);
// A ring of `segments` pieces, `value` of them lit, in `color`, into the current picture.
void draw_indicatorbar(int32_t segments, int32_t value, uint32_t color);
// The bar of nmax segments, nfactor of them filled, drawn into `energy_rt`, which it returns;
// the number shown is nfactor rounded up. Without the bar pictures: a texture that draws nothing.
g2::Texture2D* draw_indicatorbar(uint8_t nmax, bool doDrawText, float nfactor, uint32_t col);
// The bar on `water_mesh` over a world point, turned a little towards the player.
void render_indicator(float x, float y, float z, float nfactor, uint8_t nmax, bool doDrawText,
                      uint32_t col, const std::string& sText);
// The world matrix the indicator quad gets.
g2::Mat4 indicator_transform(float x, float y, float z);

void reset_billboards();

namespace probe {
// Calls of render_indicator and the pieces and filling of the last one.
extern int32_t indicators;
extern int32_t indicator_pieces;
extern float indicator_filled;
}  // namespace probe

}  // namespace vdx
