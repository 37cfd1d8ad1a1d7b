// Stand-in: the billboard queue, the floating texts (only noted) and the indicator bar.
#include "world/billboards.h"

#include "world/gameview.h"

namespace vdx {

std::array<TGameText, 10> game_texts = {};

namespace probe {
std::vector<GameText> gametexts;
}

void add_gametext(const std::string& text, uint32_t colour, float, float, float) {
  probe::gametexts.push_back({text, colour});
}
void add_billboard(float, float, float, float, float, uint32_t, g2::Texture2D*) {
  if (billboard_count < 99) ++billboard_count;
}
void render_gametexts() {}
void render_billboards() {}
void draw_indicatorbar(int32_t, int32_t, uint32_t) {}

void reset_billboards() {
  game_texts = {};
  probe::gametexts.clear();
}

}  // namespace vdx
