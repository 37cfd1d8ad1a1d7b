#pragma once
// Stand-ins for shell services the item rules call, until the shell's own land.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vdx {

// Plays sound effect k at a world position ((0, 0, 0): interface sound).
void play_sfx(int32_t k, float x, float y, float z);
// The translated texts of the open screen.
extern std::array<std::string, 506> screentexts;
// Enables or disables button `index` of the open screen.
void enable_button(int32_t index, bool enabled);

namespace stubs {
extern std::vector<int32_t> sfx_played;         // every play_sfx, in order
extern std::array<bool, 20> button_enabled;     // what enable_button set
void reset_shell_stubs();
}  // namespace stubs

}  // namespace vdx
