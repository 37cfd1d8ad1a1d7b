#pragma once
// Billboards, floating texts and indicators.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vdx {

struct TGameText {
  float x = 0, y = 0, z = 0;
  float timer = 0;  // free while <= 0
  std::string text;
  uint32_t colour = 0;
};
extern std::array<TGameText, 10> game_texts;

// A floating text at a world position for 2.5 s.
void add_gametext(const std::string& text, uint32_t colour, float x, float y, float z);
void render_gametexts();
void render_billboards();
// A ring of `segments` pieces, `value` of them lit, in `color`, into the current picture.
void draw_indicatorbar(int32_t segments, int32_t value, uint32_t color);
// The bar of nmax pieces, nfactor of them filled, over a world point.
void render_indicator(float x, float y, float z, float nfactor, uint8_t nmax, bool doDrawText,
                      uint32_t col, const std::string& sText);

void reset_billboards();

namespace probe {
struct GameText {
  std::string text;
  uint32_t colour;
};
// Every floating text asked for, in order.
extern std::vector<GameText> gametexts;
// Calls of render_indicator and the pieces and filling of the last one.
extern int32_t indicators;
extern int32_t indicator_pieces;
extern float indicator_filled;
}  // namespace probe

}  // namespace vdx
