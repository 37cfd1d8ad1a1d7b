/*
 * Records played sounds and button states in plain arrays, which reset_shell_stubs clears along
 * with the screen texts.
 */
#include "shell/stubs_items.h"

namespace vdx {

std::array<std::string, 506> screentexts;

namespace stubs {
std::vector<int32_t> sfx_played;
std::array<bool, 20> button_enabled{};
void reset_shell_stubs() {
  sfx_played.clear();
  button_enabled.fill(false);
  for (auto& s : screentexts) s.clear();
}
}  // namespace stubs

void play_sfx(int32_t k, float, float, float) { stubs::sfx_played.push_back(k); }

void enable_button(int32_t index, bool enabled) {
  // Indices outside 0 to 19 are ignored.
  if (index >= 0 && index < 20) stubs::button_enabled[static_cast<size_t>(index)] = enabled;
}

}  // namespace vdx
