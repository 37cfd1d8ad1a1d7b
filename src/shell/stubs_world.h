#pragma once
// Stand-ins for the shell services the world uses, until the frame loop and loading screen land.
#include <array>
#include <cstdint>
#include <string>

namespace vdx {

extern uint8_t screen_state;
extern std::array<uint8_t, 4> screen_flags;  // [0] first frame done, [1], [2] attract cycle
extern double frametime;    // seconds of the last rendered frame
extern float framefactor;   // max(2 x frametime, 0.05)

extern std::string loading_text;
extern int32_t loadstep_count;
// Counts a loading step and draws one loading frame (none headless); draws no random numbers.
void do_loadstep();

// The movement tests of player 1 or 2: either key set, or the joystick.
bool input_left(int player_no);
bool input_right(int player_no);

void reset_shell_stubs();

}  // namespace vdx
