// Stand-in: the billboard queue, the floating texts (only noted) and the indicator bar.
#include "world/billboards.h"

namespace vdx {

std::array<TGameText, 10> game_texts = {};

namespace probe {
std::vector<GameText> gametexts;
int32_t indicators = 0;
int32_t indicator_pieces = 0;
float indicator_filled = 0;
}

void add_gametext(const std::string& text, uint32_t colour, float, float, float) {
  probe::gametexts.push_back({text, colour});
}
void render_gametexts() {}
void render_billboards() {}
void draw_indicatorbar(int32_t, int32_t, uint32_t) {}
void render_indicator(float, float, float, float nfactor, uint8_t nmax, bool, uint32_t,
                      const std::string&) {
  ++probe::indicators;
  probe::indicator_pieces = nmax;
  probe::indicator_filled = nfactor;
}

void reset_billboards() {
  game_texts = {};
  probe::gametexts.clear();
  probe::indicators = probe::indicator_pieces = 0;
  probe::indicator_filled = 0;
}

}  // namespace vdx
