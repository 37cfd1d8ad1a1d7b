#pragma once
// Stand-ins for the frame loop's screen state and clock, the engine timer switch and the
// button table, until their modules land. Each stand-in does the least its callers rely on
// and notes its call in `stub_calls`, so the event tests can see what was asked.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/frameloop.h"
#include "shell/buttons.h"
#include "shell/stubs_foundation.h"

namespace vdx {


// The engine timer on or off around blocking work.
void set_engine_timer(bool on);


// Calls of the stand-ins of every module, in order ("start_game(0)", "reset_scene_clock").
extern std::vector<std::string> stub_calls;
void note_stub_call(std::string call);
// The stand-ins' own state back to its start (screen 0, clock 0, no calls).
void reset_stubs();

}  // namespace vdx
