#pragma once
// The four movement tests: either bound key set, then the joystick. The game always asks for
// player 1; player 2 is configured but never asked.
#include <cstdint>

namespace vdx {

bool input_left(int32_t player = 1);
bool input_right(int32_t player = 1);
bool input_up(int32_t player = 1);
bool input_down(int32_t player = 1);

}  // namespace vdx
