// Stand-in: the billboard queue, the floating texts (only noted) and the indicator bar.
#include "world/billboards.h"

namespace vdx {

std::array<TGameText, 10> game_texts = {};

namespace probe {
std::vector<GameText> gametexts;
}

void add_gametext(const std::string& text, uint32_t colour, float, float, float) {
  probe::gametexts.push_back({text, colour});
}
void render_gametexts() {}
void render_billboards() {}
void render_grasbillboard(float, float, float, float, float, g2::Texture2D*) {}
void draw_indicatorbar(int32_t, int32_t, uint32_t) {}

void reset_billboards() {
  game_texts = {};
  probe::gametexts.clear();
}

}  // namespace vdx
